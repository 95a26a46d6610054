#include "rulekeep/quill/Quill.h"

#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"

#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

using RulekeepTest::RulesLibraryScope;

namespace
{
class ViewHandler : public QuillCallbackHandler
{
public:
    bool DrawCardEnabled() override { return false; }
};
} // namespace

TEST(QuillTest, WithoutARegisteredHandlerTheRulesReachTheDefaultOnes)
{
    RulesLibraryScope rules;
    const Quill* const controller = Quill::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetCallbackHandler(), Quill::GetDefaultCallbackHandler());
    EXPECT_EQ(controller->GetServerCallbackHandler(), Quill::GetDefaultServerCallbackHandler());
    EXPECT_TRUE(controller->GetCallbackHandler()->DrawCardEnabled());
    EXPECT_FALSE(controller->HasCallbackHandler());
    EXPECT_FALSE(controller->IsServerSide());
}

TEST(QuillTest, ARegisteredHandlerServesUntilItIsWithdrawn)
{
    RulesLibraryScope rules;
    ViewHandler view;
    Quill* const controller = Quill::Instance();
    controller->SetCallbackHandler(&view);
    EXPECT_EQ(controller->GetCallbackHandler(), &view);
    EXPECT_FALSE(controller->GetCallbackHandler()->DrawCardEnabled());
    controller->SetCallbackHandler(nullptr);
    EXPECT_EQ(controller->GetCallbackHandler(), Quill::GetDefaultCallbackHandler());
}

TEST(QuillTest, TheControllerIsServerSideExactlyWhileAServerHandlerIsRegistered)
{
    RulesLibraryScope rules;
    QuillServerCallbackHandler server;
    Quill* const controller = Quill::Instance();
    controller->SetServerCallbackHandler(&server);
    EXPECT_TRUE(controller->IsServerSide());
    EXPECT_EQ(controller->GetServerCallbackHandler(), &server);
    controller->SetServerCallbackHandler(nullptr);
    EXPECT_FALSE(controller->IsServerSide());
}

TEST(QuillTest, TheRegistrationsEndWithTheController)
{
    RulesLibraryScope rules;
    ViewHandler view;
    Quill::Instance()->SetCallbackHandler(&view);
    Quill::ShutDown();
    EXPECT_EQ(Quill::GetExisting(), nullptr);
    EXPECT_EQ(Quill::Instance()->GetCallbackHandler(), Quill::GetDefaultCallbackHandler());
}
