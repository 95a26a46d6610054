#include "vimble/container/BinaryTreeNodeList.h"

#include "vimble/container/BinaryTree.h"

#include "support/BinaryTreeRecord.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

using Vimble::U32;
using VimbleTest::BinaryTreeRecord;

namespace
{
using NodeList = Vimble::BinaryTreeNodeList<BinaryTreeRecord>;
} // namespace

TEST(BinaryTreeNodeListTest, PopFrontOfAnEmptyListIsNull)
{
    NodeList list;
    EXPECT_EQ(list.PopFront(), nullptr);
    EXPECT_TRUE(list.Empty());
}

TEST(BinaryTreeNodeListTest, ElementsComeOutInArrivalOrderWithClearedLinks)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    NodeList list;
    BinaryTreeRecord& first = pool.Make(3);
    BinaryTreeRecord& second = pool.Make(1);
    BinaryTreeRecord& third = pool.Make(2);
    list.PushBack(first);
    list.PushBack(second);
    list.PushBack(third);

    EXPECT_EQ(list.PopFront(), &first);
    EXPECT_TRUE(first.IsDetached<0>());
    EXPECT_EQ(list.PopFront(), &second);
    EXPECT_EQ(list.PopFront(), &third);
    EXPECT_EQ(list.PopFront(), nullptr);

    // A popped element can come back; the list works from empty again.
    list.PushBack(second);
    EXPECT_EQ(list.GetHead(), &second);
    EXPECT_EQ(list.PopFront(), &second);
    EXPECT_TRUE(list.Empty());
}

TEST(BinaryTreeNodeListTest, RemoveAllClearsEveryElement)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    NodeList list;
    BinaryTreeRecord* records[] = {&pool.Make(1), &pool.Make(2), &pool.Make(3)};
    for (BinaryTreeRecord* record : records)
        list.PushBack(*record);

    list.RemoveAll();

    EXPECT_TRUE(list.Empty());
    for (BinaryTreeRecord* record : records)
        EXPECT_TRUE(record->IsDetached<0>());
}

TEST(BinaryTreeNodeListTest, RecordsMoveBetweenListAndTree)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    NodeList spare;
    for (U32 key = 1; key <= 3; ++key)
        spare.PushBack(pool.Make(key));
    Vimble::BinaryTree<BinaryTreeRecord> tree;

    while (BinaryTreeRecord* record = spare.PopFront())
        tree.Insert(*record);
    EXPECT_EQ(VimbleTest::Shape(tree), "1(-,2(-,3))");

    BinaryTreeRecord* removed = tree.Find(2).Get();
    ASSERT_TRUE(tree.Remove(2, false));
    spare.PushBack(*removed);
    EXPECT_EQ(spare.GetHead(), removed);
    EXPECT_EQ(VimbleTest::Shape(tree), "1(-,3)");
}

TEST(BinaryTreeNodeListTest, PushingALinkedElementIsReportedAndChangesNothing)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    Vimble::BinaryTree<BinaryTreeRecord> tree;
    for (const U32 key : {2u, 1u, 3u, 4u})
        tree.Insert(pool.Make(key));
    NodeList list;
    BinaryTreeRecord& tail = pool.Make(9);
    list.PushBack(tail);

    struct Case
    {
        BinaryTreeRecord* node;
        const char* condition;
    };
    const Case cases[] = {
        {tree.GetRoot(), "!IsLinked(NewNode, LISTNB)"},                     // both links set
        {tree.Find(3).Get(), "IsDetached(NewNode) && &NewNode != m_pTail"}, // one child in the tree
        {&tail, "IsDetached(NewNode) && &NewNode != m_pTail"},              // the tail again would close a loop
    };
    for (const Case& c : cases)
    {
        VimbleTest::RecordingAssertHandler recorder;
        list.PushBack(*c.node);
        ASSERT_EQ(recorder.Count(), 1u) << c.node->GetKey();
        EXPECT_EQ(recorder.Records()[0].condition, c.condition);
    }
    EXPECT_EQ(VimbleTest::Shape(tree), "2(1,3(-,4))");
    EXPECT_EQ(list.PopFront(), &tail);
    EXPECT_EQ(list.PopFront(), nullptr);
}
