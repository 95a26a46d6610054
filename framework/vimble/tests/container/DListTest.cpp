#include "vimble/container/DList.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace
{
// The link block sits after a polymorphic base, not at the element's start.
struct Shape
{
    virtual ~Shape() = default;
    int id = 0;
};

struct Item : Shape, Vimble::DListNode<2>
{
    int value = 0;
};

using List0 = Vimble::DList<Item, 0>;
using List1 = Vimble::DList<Item, 1>;

// Values from head to tail; checks on the way that the backward links mirror
// the forward ones and that the ends are consistent.
template <class List> std::vector<int> Values(const List& list)
{
    std::vector<int> values;
    const Item* previous = nullptr;
    for (const Item* item = list.GetHead(); item; item = List::GetNext(item))
    {
        EXPECT_EQ(List::GetPrev(item), previous) << "at " << item->value;
        values.push_back(item->value);
        previous = item;
    }
    EXPECT_EQ(list.GetTail(), previous);
    EXPECT_EQ(list.Empty(), values.empty());
    return values;
}

struct Items
{
    Items()
    {
        for (int i = 0; i < static_cast<int>(item.size()); ++i)
            item[i].value = i + 1;
    }
    Item& operator[](int value) { return item[value - 1]; }

    std::array<Item, 8> item;
};

enum class Op
{
    PushBack,
    PushFront,
    InsertBefore,
    InsertAfter,
    Remove,
    MoveToBack,
    PopFront
};

struct Step
{
    Op op;
    int node; // element value (unused by PopFront)
    int position = 0;
};
} // namespace

TEST(DListTest, OperationsKeepTheOrder)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> expected;
    };
    const std::vector<Step> three = {{Op::PushBack, 1}, {Op::PushBack, 2}, {Op::PushBack, 3}};
    auto then = [&](std::vector<Step> more)
    {
        std::vector<Step> steps = three;
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    const Case cases[] = {
        {"push back", three, {1, 2, 3}},
        {"push front", {{Op::PushFront, 1}, {Op::PushFront, 2}, {Op::PushFront, 3}}, {3, 2, 1}},
        {"push front then back", {{Op::PushFront, 1}, {Op::PushBack, 2}, {Op::PushFront, 3}}, {3, 1, 2}},
        {"insert before head", then({{Op::InsertBefore, 4, 1}}), {4, 1, 2, 3}},
        {"insert before middle", then({{Op::InsertBefore, 4, 2}}), {1, 4, 2, 3}},
        {"insert before tail", then({{Op::InsertBefore, 4, 3}}), {1, 2, 4, 3}},
        {"insert after head", then({{Op::InsertAfter, 4, 1}}), {1, 4, 2, 3}},
        {"insert after tail", then({{Op::InsertAfter, 4, 3}}), {1, 2, 3, 4}},
        {"remove head", then({{Op::Remove, 1}}), {2, 3}},
        {"remove middle", then({{Op::Remove, 2}}), {1, 3}},
        {"remove tail", then({{Op::Remove, 3}}), {1, 2}},
        {"remove all three", then({{Op::Remove, 2}, {Op::Remove, 3}, {Op::Remove, 1}}), {}},
        {"pop front", then({{Op::PopFront, 0}}), {2, 3}},
        {"move head to back", then({{Op::MoveToBack, 1}}), {2, 3, 1}},
        {"move middle to back", then({{Op::MoveToBack, 2}}), {1, 3, 2}},
        {"move tail to back", then({{Op::MoveToBack, 3}}), {1, 2, 3}},
        {"move only element to back", {{Op::PushBack, 1}, {Op::MoveToBack, 1}}, {1}},
        {"reinsert a removed element", then({{Op::Remove, 2}, {Op::PushFront, 2}}), {2, 1, 3}},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Items items;
        List0 list;
        for (const Step& step : c.steps)
        {
            Item* node = step.node ? &items[step.node] : nullptr;
            switch (step.op)
            {
            case Op::PushBack:
                list.PushBack(node);
                break;
            case Op::PushFront:
                list.PushFront(node);
                break;
            case Op::InsertBefore:
                list.InsertBefore(&items[step.position], node);
                break;
            case Op::InsertAfter:
                list.InsertAfter(&items[step.position], node);
                break;
            case Op::Remove:
                list.Remove(node);
                break;
            case Op::MoveToBack:
                list.MoveToBack(node);
                break;
            case Op::PopFront:
                list.PopFront();
                break;
            }
        }
        EXPECT_EQ(Values(list), c.expected);
        for (Item& item : items.item)
            EXPECT_EQ(item.IsLinked(0) || list.GetHead() == &item, list.Contains(&item)) << item.value;
        list.RemoveAll();
    }
}

TEST(DListTest, EmptyListAndSingleElement)
{
    Items items;
    List0 list;
    EXPECT_EQ(list.PopFront(), nullptr);
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);

    list.PushBack(&items[1]);
    EXPECT_EQ(list.GetHead(), &items[1]);
    EXPECT_EQ(list.GetTail(), &items[1]);
    EXPECT_FALSE(items[1].IsLinked(0)); // the only element has no neighbours

    list.Remove(&items[1]);
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_EQ(List0::GetNext(&items[1]), nullptr);
    EXPECT_EQ(List0::GetPrev(&items[1]), nullptr);
}

TEST(DListTest, PopFrontReturnsTheHeadUnlinked)
{
    Items items;
    List0 list;
    list.PushBack(&items[1]);
    list.PushBack(&items[2]);

    EXPECT_EQ(list.PopFront(), &items[1]);
    EXPECT_FALSE(items[1].IsLinked(0));
    EXPECT_EQ(List0::GetPrev(&items[2]), nullptr);
    EXPECT_EQ(list.PopFront(), &items[2]);
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_EQ(list.PopFront(), nullptr);
}

TEST(DListTest, EachSlotHoldsAnIndependentList)
{
    Items items;
    List0 byValue;
    List1 reversed;
    for (int value = 1; value <= 4; ++value)
    {
        byValue.PushBack(&items[value]);
        reversed.PushFront(&items[value]);
    }
    // Links point at the element itself, not at its link block.
    ASSERT_NE(static_cast<void*>(&items[2]), static_cast<void*>(static_cast<Vimble::DListNode<2>*>(&items[2])));
    EXPECT_EQ(List0::GetNext(&items[1]), &items[2]);
    EXPECT_EQ(List1::GetNext(&items[2]), &items[1]);

    byValue.Remove(&items[2]);
    byValue.MoveToBack(&items[1]);

    EXPECT_EQ(Values(byValue), (std::vector<int>{3, 4, 1}));
    EXPECT_EQ(Values(reversed), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_FALSE(items[2].IsLinked(0));
    EXPECT_TRUE(items[2].IsLinked(1));

    byValue.RemoveAll();
    EXPECT_TRUE(byValue.Empty());
    for (int value = 1; value <= 4; ++value)
    {
        EXPECT_FALSE(items[value].IsLinked(0)) << value;
        EXPECT_TRUE(reversed.Contains(&items[value])) << value;
    }
    EXPECT_EQ(Values(reversed), (std::vector<int>{4, 3, 2, 1}));
    reversed.RemoveAll();
}

TEST(DListTest, ContainsSearchesThisListOnly)
{
    Items items;
    List0 list;
    List0 other;
    list.PushBack(&items[1]);
    list.PushBack(&items[2]);
    other.PushBack(&items[3]);

    EXPECT_TRUE(list.Contains(&items[1]));
    EXPECT_TRUE(list.Contains(&items[2]));
    EXPECT_FALSE(list.Contains(&items[3]));
    EXPECT_FALSE(list.Contains(&items[4]));
    EXPECT_FALSE(list.Contains(nullptr));
    list.RemoveAll();
    other.RemoveAll();
}

TEST(DListTest, BadInputIsReportedAndChangesNothing)
{
    // Lists of slot 0: main {1, 2, 3}, other {4, 5}, single {6}; 7 and 8 on no list.
    struct Lists
    {
        Items items;
        List0 main;
        List0 other;
        List0 single;

        Lists()
        {
            for (int value : {1, 2, 3})
                main.PushBack(&items[value]);
            other.PushBack(&items[4]);
            other.PushBack(&items[5]);
            single.PushBack(&items[6]);
        }
        ~Lists()
        {
            main.RemoveAll();
            other.RemoveAll();
            single.RemoveAll();
        }
    };
    struct Case
    {
        const char* name;
        std::function<void(Lists&)> call;
        const char* condition;
    };
    const Case cases[] = {
        {"push back an element of the list", [](Lists& l) { l.main.PushBack(&l.items[2]); },
         "!IsLinked(NewNode, LISTNB)"},
        {"push front the head of another list", [](Lists& l) { l.main.PushFront(&l.items[4]); },
         "!IsLinked(NewNode, LISTNB)"},
        {"insert the tail of another list", [](Lists& l) { l.main.InsertAfter(&l.items[1], &l.items[5]); },
         "!IsLinked(NewNode, LISTNB)"},
        {"push back the only element again", [](Lists& l) { l.single.PushBack(&l.items[6]); }, "NewNode != m_pHead"},
        {"push front the only element again", [](Lists& l) { l.single.PushFront(&l.items[6]); }, "NewNode != m_pHead"},
        {"push back null", [](Lists& l) { l.main.PushBack(nullptr); }, "NewNode"},
        {"insert before an unlinked element", [](Lists& l) { l.main.InsertBefore(&l.items[7], &l.items[8]); },
         "IsListMember(Position)"},
        {"insert after the head of another list", [](Lists& l) { l.main.InsertAfter(&l.items[4], &l.items[8]); },
         "IsListMember(Position)"},
        {"insert before null", [](Lists& l) { l.main.InsertBefore(nullptr, &l.items[8]); }, "IsListMember(Position)"},
        {"remove an unlinked element", [](Lists& l) { l.main.Remove(&l.items[7]); }, "IsListMember(Node)"},
        {"remove the head of another list", [](Lists& l) { l.main.Remove(&l.items[4]); }, "IsListMember(Node)"},
        {"remove the tail of another list", [](Lists& l) { l.main.Remove(&l.items[5]); }, "IsListMember(Node)"},
        {"remove another list's only element", [](Lists& l) { l.main.Remove(&l.items[6]); }, "IsListMember(Node)"},
        {"move the head of another list", [](Lists& l) { l.main.MoveToBack(&l.items[4]); }, "IsListMember(Node)"},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Lists lists;
        VimbleTest::RecordingAssertHandler recorder;

        c.call(lists);

        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
        EXPECT_EQ(Values(lists.main), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(Values(lists.other), (std::vector<int>{4, 5}));
        EXPECT_EQ(Values(lists.single), (std::vector<int>{6}));
        EXPECT_FALSE(lists.items[7].IsLinked());
        EXPECT_FALSE(lists.items[8].IsLinked());
    }
}
