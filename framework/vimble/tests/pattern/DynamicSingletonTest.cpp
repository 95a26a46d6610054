#include "vimble/pattern/DynamicSingleton.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
class Ledger
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(Ledger);

public:
    // Destroys the instance as its owner does; the next access builds anew.
    static void Destroy()
    {
        VIMBLE_DELETE(m_singletonInstanceLedger);
        m_singletonInstanceLedger = nullptr;
    }

    int m_Entries = 0;
};

VIMBLE_DEFINE_DYNAMIC_SINGLETON(Ledger)
} // namespace

TEST(DynamicSingletonTest, TheFirstAccessBuildsTheInstanceWithTheSingletonTag)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    Ledger* const ledger = Ledger::Instance();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(Ledger::Instance(), ledger);

    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::Dynamic singleton");
    EXPECT_EQ(hook.Calls()[0].objectType, "Ledger");
    EXPECT_EQ(hook.Calls()[0].allocator, memory.Default());
    Ledger::Destroy();
}

TEST(DynamicSingletonTest, AfterTheOwnerDestroysItTheNextAccessBuildsAFreshInstance)
{
    MemorySystemScope memory;
    Ledger::Instance()->m_Entries = 3;
    Ledger::Destroy();
    EXPECT_EQ(Ledger::Instance()->m_Entries, 0);
    Ledger::Destroy();
}

TEST(DynamicSingletonTest, AnAccessWithoutAnyAllocatorIsReportedAndAnswersNull)
{
    RecordingAssertHandler recorder;
    EXPECT_EQ(Ledger::Instance(), nullptr);
    EXPECT_TRUE(recorder.Saw("allocator != 0"));
}
