#include "vimble/container/BinaryTreeNode.h"

#include "vimble/container/BinaryTree.h"

#include "support/BinaryTreeRecord.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <memory>

using Vimble::U32;
using VimbleTest::BinaryTreeRecord;
using VimbleTest::KeyedRecord;

TEST(BinaryTreeNodeTest, SlotNumbersBeyondTheNodeAreReportedAndTouchNothing)
{
    BinaryTreeRecord record(1);
    VimbleTest::RecordingAssertHandler recorder;
    record.Init(1);
    EXPECT_FALSE(record.IsLinked(3));

    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Records()[0].condition, "ListNb < NBLIST");
    EXPECT_EQ(recorder.Records()[1].condition, "ListNb < NBLIST");
    EXPECT_EQ(record.m_Key, 1u);
}

TEST(BinaryTreeNodeTest, OnlyANodeWithBothLinksCountsAsLinked)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    Vimble::BinaryTree<BinaryTreeRecord> tree;
    for (const U32 key : {2u, 1u, 3u, 4u})
        tree.Insert(pool.Make(key));

    EXPECT_TRUE(tree.Find(2).Get()->IsLinked());
    EXPECT_FALSE(tree.Find(3).Get()->IsLinked()); // one child
    EXPECT_FALSE(tree.Find(1).Get()->IsLinked()); // leaf
}

TEST(BinaryTreeNodeTest, DestroyingALinkedNodeIsReported)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    auto root = std::make_unique<BinaryTreeRecord>(2);
    Vimble::BinaryTree<BinaryTreeRecord> tree;
    tree.Insert(*root);
    tree.Insert(pool.Make(1));
    tree.Insert(pool.Make(3));

    VimbleTest::RecordingAssertHandler recorder;
    root.reset();
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "!IsLinked()");
}

TEST(BinaryTreeNodeTest, SlotsAreIndependentTrees)
{
    using Record = KeyedRecord<2>;
    VimbleTest::RecordPool<Record> pool;
    Vimble::BinaryTree<Record, Vimble::BinaryTreeNoBalancing, 0> first;
    Vimble::BinaryTree<Record, Vimble::BinaryTreeNoBalancing, 1> second;
    Record* records[] = {&pool.Make(2), &pool.Make(1), &pool.Make(3)};
    for (Record* record : records)
    {
        first.Insert(*record);
        second.Insert(*record);
    }

    ASSERT_TRUE(first.Remove(2, false));

    EXPECT_EQ(VimbleTest::Shape(first), "1(-,3)");
    EXPECT_EQ(VimbleTest::Shape(second), "2(1,3)");
    EXPECT_TRUE(records[0]->IsDetached<0>());
    EXPECT_TRUE(records[0]->IsLinked(1));
}

TEST(BinaryTreeNodeTest, ACopyStartsUnlinked)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    Vimble::BinaryTree<BinaryTreeRecord> tree;
    for (const U32 key : {2u, 1u, 3u})
        tree.Insert(pool.Make(key));

    const BinaryTreeRecord copy(*tree.GetRoot());
    EXPECT_EQ(copy.m_Key, 2u);
    EXPECT_TRUE(copy.IsDetached<0>());
}
