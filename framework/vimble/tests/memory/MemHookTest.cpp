#include "vimble/memory/MemHook.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;

TEST(MemHookTest, HooksStackOnTopAndLeaveFromAnywhere)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    Vimble::MemHook& hooks = memory.Hooks();
    Vimble::MemoryHook* const bottom = hooks.GetTopHook();
    EXPECT_EQ(Vimble::MemHook::GetHook(), bottom);

    Vimble::MemoryHook first;
    Vimble::MemoryHook second;
    hooks.Register(first);
    hooks.Register(second);
    EXPECT_EQ(hooks.GetTopHook(), &second);
    EXPECT_EQ(second.GetNextHook(), &first);
    EXPECT_EQ(first.GetNextHook(), bottom);

    hooks.Unregister(first);
    EXPECT_EQ(second.GetNextHook(), bottom);
    EXPECT_FALSE(first.IsHooked());
    hooks.Unregister(second);
    EXPECT_EQ(hooks.GetTopHook(), bottom);
}

TEST(MemHookTest, HookingAHookTwiceIsReported)
{
    MemorySystemScope memory(MemorySystemScope::DefaultAllocator::Without);
    Vimble::MemoryHook hook;
    memory.Hooks().Register(hook);
    {
        RecordingAssertHandler recorder;
        memory.Hooks().Register(hook);
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].message, "Can't hook an already connected hook!");
    }
    memory.Hooks().Unregister(hook);
}

TEST(MemHookTest, BottomHookMarksTheAllocatorReadyToDestroy)
{
    MemorySystemScope memory;
    // The default allocator announces its end itself; here only the flag is looked at.
    EXPECT_FALSE(memory.Default()->IsReadyToDestroy());
    Vimble::MemHook::GetHook()->OnAllocatorDestroy(*memory.Default());
    EXPECT_TRUE(memory.Default()->IsReadyToDestroy());
}
