#include "standalone/container/SacQueue.h"

#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/CountedElement.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vimble;
using VimbleTest::CountedElement;
using VimbleTest::ElementValuesOf;
using VimbleTest::LiveElements;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
using Queue = SacQueue<CountedElement, VimbleDefaultContainerInterface>;
} // namespace

TEST(SacQueueTest, ElementsLeaveInTheOrderTheyCame)
{
    const LiveElements live;
    {
        MemorySystemScope memory;
        Queue queue;
        EXPECT_TRUE(queue.IsEmpty());
        std::vector<int> popped;
        int next = 0;
        for (int round = 0; round < 3; ++round) // the ring wraps and grows between pops
        {
            for (int count = 0; count < 5; ++count)
                queue.Push(CountedElement(next++));
            for (int count = 0; count < 4; ++count)
            {
                popped.push_back(queue.Front().Value());
                queue.Pop();
            }
        }
        EXPECT_EQ(popped, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        EXPECT_EQ(ElementValuesOf(queue), (std::vector<int>{12, 13, 14}));
        EXPECT_EQ(queue.Size(), 3u);
        EXPECT_EQ(live.Count(), 3);
    }
    EXPECT_EQ(live.Count(), 0);
}

TEST(SacQueueTest, FrontAndPopOfAnEmptyQueueAreReported)
{
    MemorySystemScope memory;
    Queue queue;
    RecordingAssertHandler asserts;
    EXPECT_EQ(queue.Front().Value(), 0);
    queue.Pop();
    EXPECT_TRUE(queue.IsEmpty());
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].message, "Container is empty");
    EXPECT_EQ(asserts.Records()[1].message, "Container is empty");
}

TEST(SacQueueTest, ACopyKeepsTheSlotsAndAllocatesAsAQueueItem)
{
    MemorySystemScope memory;
    Queue source;
    for (int value = 0; value < 4; ++value)
        source.Push(CountedElement(value));
    source.Pop();

    RecordingMemoryHook hook;
    Queue copy(source);
    EXPECT_STREQ(copy.GetTag(), "Vimble::SacQueueItem");
    EXPECT_EQ(copy.Begin().GetSlot(), source.Begin().GetSlot());
    EXPECT_EQ(copy.GetCapacity(), source.GetCapacity());
    EXPECT_EQ(ElementValuesOf(copy), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::SacQueueItem");

    copy.Pop();
    EXPECT_EQ(ElementValuesOf(source), (std::vector<int>{1, 2, 3}));
    copy = copy;
    EXPECT_EQ(ElementValuesOf(copy), (std::vector<int>{2, 3}));
}

TEST(SacQueueTest, TheRingGrowsUnderTheVectorItemTag)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    Queue queue;
    queue.Push(CountedElement(1));
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::SacVectorItem");
}
