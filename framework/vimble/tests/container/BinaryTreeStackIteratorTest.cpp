#include "vimble/container/BinaryTreeStackIterator.h"

#include "vimble/container/BinaryTree.h"

#include "support/BinaryTreeRecord.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <vector>

using Vimble::U32;
using VimbleTest::BinaryTreeRecord;

namespace
{
using Tree = Vimble::BinaryTree<BinaryTreeRecord>;
using StackIterator = Vimble::BinaryTreeStackIterator<Tree>;

const char* const g_TooDeepMessage = "Too much level in binary tree, the tree must be balance or auto-balanced before "
                                     "calling this method, this will reduce greatly the number or level in the binary "
                                     "tree.";
} // namespace

TEST(BinaryTreeStackIteratorTest, EmptyTreeGivesNullAtOnce)
{
    Tree tree;
    StackIterator it(tree);
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(it.Next(), nullptr);
}

TEST(BinaryTreeStackIteratorTest, YieldsAscendingKeysWithTheirParentsThenNull)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    Tree tree;
    const std::vector<U32> keys = {50, 30, 70, 20, 40, 60, 80, 35, 45, 65, 10};
    for (const U32 key : keys)
        tree.Insert(pool.Make(key));

    StackIterator it(tree);
    std::vector<U32> walked;
    while (BinaryTreeRecord* record = it.Next())
    {
        walked.push_back(record->GetKey());
        EXPECT_EQ(it.Get(), record);
        EXPECT_EQ(it.GetParent(), tree.Find(record->GetKey()).GetParent()) << "key " << record->GetKey();
    }
    EXPECT_EQ(walked, (std::vector<U32>{10, 20, 30, 35, 40, 45, 50, 60, 65, 70, 80}));
    EXPECT_TRUE(it.Empty());
}

TEST(BinaryTreeStackIteratorTest, NextAfterTheEndIsReported)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    Tree tree;
    tree.Insert(pool.Make(1));
    StackIterator it(tree);
    ASSERT_EQ(it.Next()->GetKey(), 1u);
    ASSERT_EQ(it.Next(), nullptr);

    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(it.Next(), nullptr);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "this->m_pIndex != 0");
}

TEST(BinaryTreeStackIteratorTest, TreesDeeperThanTheStackAreReportedWithoutOverrun)
{
    struct Case
    {
        bool ascending;     // right links only: the stack fills step by step
        U32 keysBeforeStop; // keys yielded before the report
    };
    const Case cases[] = {{true, 32}, {false, 0}};
    for (const Case& c : cases)
    {
        VimbleTest::RecordPool<BinaryTreeRecord> pool;
        Tree tree;
        for (U32 i = 0; i < 40; ++i)
            tree.Insert(pool.Make(c.ascending ? i : 40 - i));

        VimbleTest::RecordingAssertHandler recorder;
        StackIterator it(tree);
        U32 yielded = 0;
        while (it.Next() != nullptr)
            ++yielded;

        EXPECT_EQ(yielded, c.keysBeforeStop) << "ascending " << c.ascending;
        ASSERT_EQ(recorder.Count(), 1u) << "ascending " << c.ascending;
        EXPECT_EQ(recorder.Records()[0].condition, "this->m_CurrentStackLevel < BINARYTREELEVEL");
        EXPECT_EQ(recorder.Records()[0].message, g_TooDeepMessage);
        EXPECT_TRUE(it.Empty());
    }
}

TEST(BinaryTreeStackIteratorTest, FirstWithoutACurrentNodeIsReported)
{
    Tree tree;
    StackIterator it(tree);
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(it.First(), nullptr);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "this->m_pIndex != 0");
}
