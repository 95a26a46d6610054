#include "vimble/container/SListNode.h"
#include "vimble/container/SList.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
struct Item : Vimble::SListNode<2>
{
    int value = 0;
};
using List1 = Vimble::SList<Item, 1>;
} // namespace

TEST(SListNodeTest, StartsUnlinkedInEverySlot)
{
    const Item item;
    EXPECT_FALSE(item.IsLinked(0));
    EXPECT_FALSE(item.IsLinked(1));
    EXPECT_FALSE(item.IsLinked());
}

TEST(SListNodeTest, SlotOutOfRangeIsReportedAndTouchesNothing)
{
    VimbleTest::RecordingAssertHandler recorder;
    List1 list;
    Item first;
    Item second;
    first.value = 42;
    list.PushBack(&first);
    list.PushBack(&second);

    EXPECT_FALSE(first.IsLinked(2));
    first.Init(2);

    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Records()[0].condition, "ListNb < NBLIST");
    EXPECT_EQ(recorder.Records()[1].condition, "ListNb < NBLIST");
    EXPECT_EQ(first.value, 42);
    EXPECT_EQ(List1::GetNext(&first), &second);
    while (list.PopFront())
    {
    }
}

TEST(SListNodeTest, DestroyingALinkedElementIsReported)
{
    VimbleTest::RecordingAssertHandler recorder;
    List1 list;
    std::optional<Item> doomed(std::in_place);
    Item tail;
    list.PushBack(&*doomed);
    list.PushBack(&tail);

    doomed.reset();

    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "!IsLinked()");
}

TEST(SListNodeTest, ACopyStartsUnlinked)
{
    List1 list;
    Item first;
    Item second;
    list.PushBack(&first);
    list.PushBack(&second);

    const Item copy(first);
    EXPECT_FALSE(copy.IsLinked());
    first = copy;
    EXPECT_EQ(List1::GetNext(&first), &second);
    while (list.PopFront())
    {
    }
}
