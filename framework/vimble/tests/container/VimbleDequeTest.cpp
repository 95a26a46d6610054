#include "vimble/container/VimbleDeque.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingMemoryHook;

TEST(VimbleDequeTest, ADefaultDequeAllocatesNothingAndItsRingCarriesTheDequeTag)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    VimbleDeque<int> deque;
    EXPECT_TRUE(deque.IsEmpty());
    EXPECT_STREQ(deque.GetTag(), "Vimble::VimbleDequeItem");
    EXPECT_TRUE(hook.Calls().empty());
    deque.PushFront(5);
    ASSERT_FALSE(hook.Calls().empty());
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::VimbleDequeItem");
}
