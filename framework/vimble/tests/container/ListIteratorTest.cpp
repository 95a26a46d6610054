#include "vimble/container/ListIterator.h"

#include "vimble/container/DList.h"
#include "vimble/container/SList.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
// One element type on a double list and a single list at once.
struct Entry : Vimble::DListNode<1>, Vimble::SListNode<1>
{
    int value = 0;
};
using Double = Vimble::DList<Entry, 0>;
using Single = Vimble::SList<Entry, 0>;

struct Lists
{
    Lists()
    {
        for (int i = 0; i < 3; ++i)
        {
            entries[i].value = i + 1;
            byValue.PushBack(&entries[i]);
            reversed.PushBack(&entries[2 - i]);
        }
    }
    ~Lists()
    {
        byValue.RemoveAll();
        while (reversed.PopFront())
        {
        }
    }

    std::array<Entry, 3> entries;
    Double byValue;
    Single reversed;
};

template <class List> std::vector<int> Walk(const List& list)
{
    std::vector<int> values;
    for (Vimble::ListIterator it(list); !it.Empty(); ++it)
        values.push_back(it.Get()->value);
    return values;
}
} // namespace

TEST(ListIteratorTest, WalksDoubleAndSingleListsInOrder)
{
    Lists lists;
    EXPECT_EQ(Walk(lists.byValue), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Walk(lists.reversed), (std::vector<int>{3, 2, 1}));
}

TEST(ListIteratorTest, IsEmptyAtOnceOnAnEmptyList)
{
    const Double empty;
    const Vimble::ListIterator it(empty);
    EXPECT_TRUE(it.Empty());
    EXPECT_EQ(it.Get(), nullptr);
}

TEST(ListIteratorTest, EndsAfterThreeIncrementsAndResets)
{
    Lists lists;
    Vimble::ListIterator it(lists.reversed);
    const Vimble::ListIterator before = it++;
    EXPECT_EQ(before.Get()->value, 3);
    EXPECT_EQ(it.Get()->value, 2);
    ++it;
    EXPECT_FALSE(it.Empty());
    ++it;
    EXPECT_TRUE(it.Empty());

    it.Reset();
    EXPECT_EQ(it.Get(), lists.reversed.GetHead());
}

TEST(ListIteratorTest, AdvanceMovesByTheAbsoluteCountAndStopsAtTheEnd)
{
    struct Case
    {
        int count;
        int expected; // 0: past the end
    };
    const Case cases[] = {{0, 1}, {1, 2}, {2, 3}, {-2, 3}, {3, 0}, {-100, 0}, {INT32_MIN, 0}};
    Lists lists;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        Vimble::ListIterator it(lists.byValue);
        it.Advance(c.count);
        EXPECT_EQ(it.Empty() ? 0 : it.Get()->value, c.expected);
    }
}

TEST(ListIteratorTest, MovingPastTheEndIsReportedAndStaysAtTheEnd)
{
    Lists lists;
    Vimble::ListIterator it(lists.byValue);
    it.Advance(3);
    ASSERT_TRUE(it.Empty());
    VimbleTest::RecordingAssertHandler recorder;

    ++it;
    const Vimble::ListIterator copy = it++;
    it.Advance(1);

    ASSERT_EQ(recorder.Count(), 3u);
    for (const VimbleTest::AssertRecord& record : recorder.Records())
        EXPECT_EQ(record.condition, "this->m_pIndex");
    EXPECT_TRUE(it.Empty());
    EXPECT_TRUE(copy.Empty());
}
