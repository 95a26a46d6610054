#include "standalone/container/SacDeque.h"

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
using Deque = SacDeque<CountedElement, VimbleDefaultContainerInterface>;

// 0..count-1, pushed so that the ring wraps: the first half at the front.
void FillWrapped(Deque& deque, int count)
{
    for (int value = count / 2; value < count; ++value)
        deque.PushBack(CountedElement(value));
    for (int value = count / 2 - 1; value >= 0; --value)
        deque.PushFront(CountedElement(value));
}
} // namespace

TEST(SacDequeTest, TheFirstElementGetsARingOfThreeSlots)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    Deque deque;
    deque.PushBack(CountedElement(1));
    EXPECT_EQ(deque.GetCapacity(), 3u);
    deque.Reserve(2);
    EXPECT_EQ(deque.GetCapacity(), 3u);
    ASSERT_EQ(hook.Calls().size(), 1u);
    EXPECT_EQ(hook.Calls()[0].tag, "Vimble::SacDequeItem");
    EXPECT_EQ(hook.Calls()[0].size, 3 * sizeof(CountedElement));
}

TEST(SacDequeTest, PushFrontOnHeadZeroUsesTheLastSlot)
{
    MemorySystemScope memory;
    Deque deque;
    CountedElement* const first = deque.PushFront(CountedElement(7));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Value(), 7);
    EXPECT_EQ(deque.Begin().GetSlot(), 2u);
    EXPECT_EQ(&deque[0], first);
}

TEST(SacDequeTest, AFullRingGrowsAndKeepsTheOrder)
{
    const LiveElements live;
    {
        MemorySystemScope memory;
        Deque deque;
        deque.PushBack(CountedElement(1));
        deque.PushFront(CountedElement(0)); // 2 elements: capacity - 1
        ASSERT_EQ(deque.GetCapacity(), 3u);
        deque.PushBack(CountedElement(2));
        EXPECT_EQ(deque.GetCapacity(), 6u);
        EXPECT_EQ(ElementValuesOf(deque), (std::vector<int>{0, 1, 2}));
        for (int value = 3; value < 40; ++value)
        {
            if (value % 2)
                deque.PushBack(CountedElement(value));
            else
                deque.PushFront(CountedElement(-value));
        }
        EXPECT_EQ(deque.Size(), 40u);
        EXPECT_EQ(deque[0].Value(), -38);
        EXPECT_EQ(deque[39].Value(), 39);
        EXPECT_EQ(live.Count(), 40);
    }
    EXPECT_EQ(live.Count(), 0);
}

TEST(SacDequeTest, EraseClosesTheGapAndAnswersTheFollowingElement)
{
    struct Case
    {
        const char* name;
        U32 index;
        U32 count;
        std::vector<int> expected;
        int following; // -1: End
    };
    const Case cases[] = {
        {"one at the front", 0, 1, {1, 2, 3, 4, 5}, 1},
        {"two at the front", 0, 2, {2, 3, 4, 5}, 2},
        {"one inside across the wrap", 2, 1, {0, 1, 3, 4, 5}, 3},
        {"two inside", 1, 2, {0, 3, 4, 5}, 3},
        {"a count past the end stops there", 4, 9, {0, 1, 2, 3}, -1},
        {"nothing at End", 6, 1, {0, 1, 2, 3, 4, 5}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const LiveElements live;
        MemorySystemScope memory;
        Deque deque;
        FillWrapped(deque, 6);
        ASSERT_EQ(ElementValuesOf(deque), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        Deque::Iterator position = deque.Begin();
        for (U32 step = 0; step < c.index; ++step)
            ++position;
        const Deque::Iterator following = deque.Erase(position, c.count);
        EXPECT_EQ(ElementValuesOf(deque), c.expected);
        if (c.following < 0)
            EXPECT_EQ(following, deque.End());
        else
            EXPECT_EQ(following->Value(), c.following);
        EXPECT_EQ(live.Count(), static_cast<int>(c.expected.size()));
    }
}

TEST(SacDequeTest, AnIndexPastTheSizeIsReported)
{
    MemorySystemScope memory;
    Deque deque;
    deque.PushBack(CountedElement(3));
    RecordingAssertHandler asserts;
    EXPECT_EQ(deque[1].Value(), 0);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "Index is out of bound");
    EXPECT_EQ(deque[0].Value(), 3);
}

TEST(SacDequeTest, PushingItsOwnElementCopiesItBeforeTheRingGrows)
{
    MemorySystemScope memory;
    Deque deque;
    deque.PushBack(CountedElement(1));
    deque.PushBack(CountedElement(2));
    deque.PushBack(deque[0]);
    deque.PushFront(deque[2]);
    EXPECT_EQ(ElementValuesOf(deque), (std::vector<int>{1, 1, 2, 1}));
}
