#include "standalone/container/SacList.h"

#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/CountedElement.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAllocator.h"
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
using List = SacList<CountedElement, VimbleDefaultContainerInterface>;

std::vector<int> BackwardsOf(const List& list)
{
    std::vector<int> values;
    for (List::ConstIterator it = list.End(); it != list.Begin();)
        values.push_back((--it)->Value());
    return values;
}
} // namespace

TEST(SacListTest, AnEmptyListBeginsAtItsEnd)
{
    MemorySystemScope memory;
    List list;
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Begin(), list.End());
    EXPECT_FALSE(list.PopBack());

    const List::Iterator only = list.Insert(list.End(), CountedElement(4));
    EXPECT_EQ(only, list.Begin());
    EXPECT_EQ(++List::Iterator(only), list.End());
    EXPECT_EQ(--List::Iterator(list.End()), only);
    EXPECT_EQ(list.Size(), 1u);
}

TEST(SacListTest, InsertAndEraseKeepTheChainInOrderBothWays)
{
    const LiveElements live;
    {
        MemorySystemScope memory;
        List list;
        for (int value : {1, 3, 5})
            list.PushBack(CountedElement(value));
        List::Iterator third = list.Begin();
        ++third;
        ++third;
        const List::Iterator inserted = list.Insert(third, CountedElement(4));
        EXPECT_EQ(inserted->Value(), 4);
        list.Insert(list.Begin(), CountedElement(0));
        EXPECT_EQ(ElementValuesOf(list), (std::vector<int>{0, 1, 3, 4, 5}));
        EXPECT_EQ(BackwardsOf(list), (std::vector<int>{5, 4, 3, 1, 0}));

        const List::Iterator next = list.Erase(inserted);
        EXPECT_EQ(next->Value(), 5);
        EXPECT_EQ(list.Erase(next), list.End());
        EXPECT_TRUE(list.PopBack());
        EXPECT_EQ(ElementValuesOf(list), (std::vector<int>{0, 1}));
        EXPECT_EQ(BackwardsOf(list), (std::vector<int>{1, 0}));
        EXPECT_EQ(list.Size(), 2u);
        EXPECT_EQ(live.Count(), 2);
    }
    EXPECT_EQ(live.Count(), 0);
}

TEST(SacListTest, ResizeAppendsCopiesOrPopsFromTheBack)
{
    struct Case
    {
        U32 size;
        std::vector<int> expected;
    };
    const Case cases[] = {{2, {0, 1}}, {5, {0, 1, 9, 9, 9}}, {0, {}}};
    for (const Case& c : cases)
    {
        MemorySystemScope memory;
        List list;
        list.PushBack(CountedElement(0));
        list.PushBack(CountedElement(1));
        list.Resize(c.size, CountedElement(9));
        EXPECT_EQ(ElementValuesOf(list), c.expected);
        EXPECT_EQ(list.Size(), c.size);
    }
}

TEST(SacListTest, EachNodeIsAllocatedAndFreedWithTheListTag)
{
    struct Case
    {
        const char* tag;
        const char* expected;
    };
    const Case cases[] = {{nullptr, "Vimble::SacListItem"}, {"Vimble::VimbleListItem", "Vimble::VimbleListItem"}};
    for (const Case& c : cases)
    {
        MemorySystemScope memory;
        RecordingMemoryHook hook;
        {
            List list(c.tag);
            list.PushBack(CountedElement(1));
            list.PushBack(CountedElement(2));
            list.Clear();
            EXPECT_TRUE(list.Empty());
            EXPECT_EQ(list.Begin(), list.End());
        }
        ASSERT_EQ(hook.Calls().size(), 4u);
        for (int index : {0, 1})
        {
            EXPECT_EQ(hook.Calls()[index].slot, "Alloc");
            EXPECT_EQ(hook.Calls()[index].tag, c.expected);
            EXPECT_EQ(hook.Calls()[index].size, 2 * sizeof(void*) + sizeof(CountedElement));
        }
        EXPECT_EQ(hook.Calls()[2].slot, "Free");
        EXPECT_EQ(hook.Calls()[3].slot, "Free");
    }
}

TEST(SacListTest, AFailedNodeOrTheEndPositionLeavesTheListUnchanged)
{
    MemorySystemScope memory;
    VimbleTest::RecordingAllocator failing;
    List list;
    list.PushBack(CountedElement(1));
    list.GetInterface().SetAllocator(&failing);
    failing.FailNext(1);
    RecordingAssertHandler asserts;
    EXPECT_EQ(list.Insert(list.Begin(), CountedElement(0)), list.End());
    EXPECT_EQ(list.Erase(list.End()), list.End());
    EXPECT_EQ(ElementValuesOf(list), (std::vector<int>{1}));
    EXPECT_EQ(list.Size(), 1u);
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].message, "Allocation failed");
    EXPECT_EQ(asserts.Records()[1].message, "Invalid iterator");
}

TEST(SacListTest, ACopyHoldsItsOwnNodes)
{
    MemorySystemScope memory;
    List source("Test::Source");
    for (int value : {1, 2, 3})
        source.PushBack(CountedElement(value));
    List copy(source);
    EXPECT_STREQ(copy.GetTag(), "Vimble::SacListItem");
    copy.PopBack();
    EXPECT_EQ(ElementValuesOf(source), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ElementValuesOf(copy), (std::vector<int>{1, 2}));
    copy = source;
    EXPECT_EQ(ElementValuesOf(copy), (std::vector<int>{1, 2, 3}));
}
