#include "vimble/input/ControllerSchemeRepository.h"

#include "support/FrameworkScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

using namespace Vimble;

TEST(ControllerSchemeRepositoryTest, StartUpGivesEveryButtonItsHeldTranslator)
{
    VimbleTest::FrameworkScope framework;
    ControllerSchemeRepository& repository = *ControllerSchemeRepository::GetInstance();
    for (U32 button = 0; button < ControllerSchemeRepository::NbButtonTranslators; ++button)
    {
        SCOPED_TRACE(button);
        const ControllerSchemeRepository::ButtonTranslator* const pTranslator = repository.GetButtonTranslator(button);
        ASSERT_NE(pTranslator, nullptr);
        EXPECT_EQ(pTranslator->GetButton(), static_cast<S32>(button));
        EXPECT_EQ(pTranslator->GetRefCount(), 1);
    }
    EXPECT_EQ(repository.GetCurrentScheme(), nullptr);

    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(repository.GetButtonTranslator(27), nullptr);
    EXPECT_TRUE(asserts.Saw("idx < GamePadInterface::NbButtons"));
}

TEST(ControllerSchemeRepositoryTest, AButtonTranslatorStartsWithoutAButton)
{
    const ConfigurableControllerScheme::ButtonTranslator translator;
    EXPECT_EQ(translator.GetButton(), 255);
    EXPECT_EQ(translator.GetRefCount(), 0);
}
