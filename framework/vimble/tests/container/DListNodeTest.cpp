#include "vimble/container/DListNode.h"
#include "vimble/container/DList.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
struct Item : Vimble::DListNode<2>
{
    int value = 0;
};
using List0 = Vimble::DList<Item, 0>;
} // namespace

TEST(DListNodeTest, StartsUnlinkedInEverySlot)
{
    const Item item;
    EXPECT_FALSE(item.IsLinked(0));
    EXPECT_FALSE(item.IsLinked(1));
    EXPECT_FALSE(item.IsLinked());
}

TEST(DListNodeTest, SlotOutOfRangeIsReportedAndTouchesNothing)
{
    VimbleTest::RecordingAssertHandler recorder;
    List0 list;
    Item first;
    Item second;
    second.value = 42;
    list.PushBack(&first);
    list.PushBack(&second);

    EXPECT_FALSE(second.IsLinked(2));
    second.Init(2);

    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Records()[0].condition, "ListNb < NBLIST");
    EXPECT_EQ(recorder.Records()[1].condition, "ListNb < NBLIST");
    EXPECT_EQ(second.value, 42);
    EXPECT_TRUE(second.IsLinked(0));
    EXPECT_EQ(List0::GetPrev(&second), &first);
    list.RemoveAll();
}

TEST(DListNodeTest, DestroyingALinkedElementIsReported)
{
    VimbleTest::RecordingAssertHandler recorder;
    List0 list;
    Item survivor;
    std::optional<Item> doomed(std::in_place);
    list.PushBack(&survivor);
    list.PushBack(&*doomed);

    doomed.reset();

    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "!IsLinked()");
    survivor.Init(0); // the list now ends in a dangling link; drop it by hand
}

TEST(DListNodeTest, ACopyStartsUnlinkedAndAssignmentKeepsTheLinks)
{
    List0 list;
    Item first;
    Item second;
    list.PushBack(&first);
    list.PushBack(&second);

    Item copy(first);
    EXPECT_FALSE(copy.IsLinked());

    second = copy;
    EXPECT_EQ(List0::GetPrev(&second), &first);
    EXPECT_EQ(list.GetTail(), &second);
    list.RemoveAll();
}
