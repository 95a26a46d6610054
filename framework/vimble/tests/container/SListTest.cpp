#include "vimble/container/SList.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
struct Item : Vimble::SListNode<1>
{
    int value = 0;
};
using List = Vimble::SList<Item, 0>;

struct Items
{
    Items()
    {
        for (int i = 0; i < static_cast<int>(item.size()); ++i)
            item[i].value = i + 1;
    }
    Item& operator[](int value) { return item[value - 1]; }

    std::array<Item, 5> item;
};

// Values from head to tail; checks that the walk ends at the tail.
std::vector<int> Values(const List& list)
{
    std::vector<int> values;
    const Item* last = nullptr;
    for (const Item* item = list.GetHead(); item; item = List::GetNext(item))
    {
        values.push_back(item->value);
        last = item;
    }
    EXPECT_EQ(list.GetTail(), last);
    return values;
}

void Clear(List& list)
{
    while (list.PopFront())
    {
    }
}
} // namespace

TEST(SListTest, EmptyListYieldsNothing)
{
    List list;
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.PopFront(), nullptr);
    EXPECT_EQ(list.RemoveNext(nullptr), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
}

TEST(SListTest, PushBackAndPopFrontKeepFifoOrder)
{
    Items items;
    List list;
    for (int value : {1, 2, 3})
        list.PushBack(&items[value]);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));

    EXPECT_EQ(list.PopFront(), &items[1]);
    EXPECT_FALSE(items[1].IsLinked(0));
    EXPECT_EQ(list.PopFront(), &items[2]);
    EXPECT_EQ(list.PopFront(), &items[3]);
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_EQ(list.PopFront(), nullptr);
}

TEST(SListTest, RemoveNextUnlinksTheSuccessor)
{
    struct Case
    {
        int previous; // 0: none
        int removed;  // 0: null result
        std::vector<int> expected;
    };
    const Case cases[] = {
        {0, 1, {2, 3}},
        {1, 2, {1, 3}},
        {2, 3, {1, 2}}, // the tail goes, its predecessor becomes the tail
        {3, 0, {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.previous);
        Items items;
        List list;
        for (int value : {1, 2, 3})
            list.PushBack(&items[value]);

        Item* const removed = list.RemoveNext(c.previous ? &items[c.previous] : nullptr);

        EXPECT_EQ(removed, c.removed ? &items[c.removed] : nullptr);
        if (removed)
        {
            EXPECT_FALSE(removed->IsLinked(0));
        }
        EXPECT_EQ(Values(list), c.expected);
        list.PushBack(&items[4]); // the tail is right after the removal
        std::vector<int> expected = c.expected;
        expected.push_back(4);
        EXPECT_EQ(Values(list), expected);
        Clear(list);
    }
}

TEST(SListTest, AnElementCanBePushedAgainAfterItsPop)
{
    Items items;
    List list;
    list.PushBack(&items[1]);
    list.PushBack(&items[2]);
    ASSERT_EQ(list.PopFront(), &items[1]);
    list.PushBack(&items[1]);
    EXPECT_EQ(Values(list), (std::vector<int>{2, 1}));
    Clear(list);
}

TEST(SListTest, BadInputIsReportedAndChangesNothing)
{
    struct Case
    {
        const char* name;
        void (*call)(List&, Items&);
        const char* condition;
    };
    const Case cases[] = {
        {"push back the head", [](List& l, Items& i) { l.PushBack(&i[1]); }, "!IsLinked(NewNode, LISTNB)"},
        {"push back the tail", [](List& l, Items& i) { l.PushBack(&i[3]); }, "NewNode != m_pTail"},
        {"push back null", [](List& l, Items&) { l.PushBack(nullptr); }, "NewNode"},
        {"remove after an unlinked element", [](List& l, Items& i) { EXPECT_EQ(l.RemoveNext(&i[5]), nullptr); },
         "pResult"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Items items;
        List list;
        for (int value : {1, 2, 3})
            list.PushBack(&items[value]);
        VimbleTest::RecordingAssertHandler recorder;

        c.call(list, items);

        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
        EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(items[5].IsLinked());
        Clear(list);
    }
}
