#include "vimble/container/VimbleQueue.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

using namespace Vimble;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingMemoryHook;

TEST(VimbleQueueTest, ADefaultQueueAllocatesNothingAndItsRingCarriesTheQueueTag)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    VimbleQueue<int> queue;
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_STREQ(queue.GetTag(), "Vimble::VimbleQueueItem");
    EXPECT_TRUE(hook.Calls().empty());
    queue.Push(5);
    ASSERT_FALSE(hook.Calls().empty());
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::VimbleQueueItem");
    EXPECT_EQ(queue.Front(), 5);
}
