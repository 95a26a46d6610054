#include "vimble/container/BinaryTree.h"

#include "vimble/container/BinaryTreeAutoBalancing.h"
#include "vimble/container/BinaryTreeStackIterator.h"

#include "support/BinaryTreeRecord.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

using Vimble::U32;
using VimbleTest::BinaryTreeRecord;
using VimbleTest::Shape;

namespace
{
using PlainTree = Vimble::BinaryTree<BinaryTreeRecord>;
using BalancedTree = Vimble::BinaryTree<BinaryTreeRecord, Vimble::BinaryTreeAutoBalancing>;

template <typename Tree>
void InsertKeys(Tree& tree, VimbleTest::RecordPool<BinaryTreeRecord>& pool, const std::vector<U32>& keys)
{
    for (const U32 key : keys)
        tree.Insert(pool.Make(key));
}

// Height of the subtree, or -2 once some node's subtrees differ by more than one.
template <typename Tree> int CheckedHeight(const BinaryTreeRecord* node)
{
    if (node == nullptr)
        return -1;
    const int left = CheckedHeight<Tree>(Tree::GetLeft(*node));
    const int right = CheckedHeight<Tree>(Tree::GetRight(*node));
    if (left == -2 || right == -2 || left - right > 1 || right - left > 1)
        return -2;
    return 1 + std::max(left, right);
}

template <typename Tree> std::vector<U32> InOrder(const Tree& tree)
{
    std::vector<U32> keys;
    Vimble::BinaryTreeStackIterator<Tree> it(tree);
    while (const BinaryTreeRecord* record = it.Next())
        keys.push_back(record->GetKey());
    return keys;
}
} // namespace

TEST(BinaryTreeTest, InsertionShapesFollowThePolicy)
{
    struct Case
    {
        std::vector<U32> keys;
        bool balanced;
        std::string shape;
    };
    const Case cases[] = {
        {{1, 2, 3}, false, "1(-,2(-,3))"}, {{3, 2, 1}, false, "3(2(1,-),-)"},
        {{2, 1, 3}, false, "2(1,3)"},      {{1, 2, 3}, true, "2(1,3)"},
        {{3, 2, 1}, true, "2(1,3)"},       {{1, 3, 2}, true, "2(1,3)"}, // double rotation, two rounds
        {{3, 1, 2}, true, "2(1,3)"},       {{1, 2, 3, 4, 5, 6, 7}, true, "4(2(1,3),6(5,7))"},
    };
    for (const Case& c : cases)
    {
        VimbleTest::RecordPool<BinaryTreeRecord> pool;
        std::string shape;
        if (c.balanced)
        {
            BalancedTree tree;
            InsertKeys(tree, pool, c.keys);
            shape = Shape(tree);
        }
        else
        {
            PlainTree tree;
            InsertKeys(tree, pool, c.keys);
            shape = Shape(tree);
        }
        EXPECT_EQ(shape, c.shape) << "balanced " << c.balanced << ", " << c.keys.size() << " keys";
    }
}

TEST(BinaryTreeTest, FindGivesTheNodeAndItsParentOrThePlaceOfTheKey)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    PlainTree tree;
    InsertKeys(tree, pool, {50, 30, 70, 20, 40});

    const PlainTree::Iterator found = tree.Find(40);
    ASSERT_FALSE(found.Empty());
    EXPECT_EQ(found.Get()->GetKey(), 40u);
    EXPECT_EQ(found.GetParent()->GetKey(), 30u);

    const PlainTree::Iterator root = tree.Find(50);
    EXPECT_EQ(root.Get(), tree.GetRoot());
    EXPECT_EQ(root.GetParent(), nullptr);

    const PlainTree::Iterator missing = tree.Find(45);
    EXPECT_TRUE(missing.Empty());
    EXPECT_EQ(missing.GetParent()->GetKey(), 40u);

    PlainTree empty;
    EXPECT_TRUE(empty.Find(1).Empty());
}

TEST(BinaryTreeTest, RemoveReplacesANodeAsTheAlgorithmSays)
{
    struct Case
    {
        std::vector<U32> keys;
        U32 removed;
        std::string shape;
    };
    const Case cases[] = {
        // Two children: the greatest key of the left subtree takes the place,
        // its own left child takes the predecessor's place.
        {{50, 30, 70, 20, 40, 35}, 50, "40(30(20,35),70)"},
        // The predecessor is the left child itself.
        {{50, 30, 70, 20, 40}, 30, "50(20(-,40),70)"},
        // One child takes the place; a leaf just goes.
        {{50, 30, 70, 60}, 70, "50(30,60)"},
        {{50, 30, 70, 20}, 30, "50(20,70)"},
        {{50, 30, 70}, 70, "50(30,-)"},
        {{50}, 50, "-"},
    };
    for (const Case& c : cases)
    {
        VimbleTest::RecordPool<BinaryTreeRecord> pool;
        PlainTree tree;
        InsertKeys(tree, pool, c.keys);
        BinaryTreeRecord* removed = tree.Find(c.removed).Get();

        EXPECT_TRUE(tree.Remove(c.removed, false));
        EXPECT_EQ(Shape(tree), c.shape) << "removing " << c.removed;
        EXPECT_TRUE(removed->IsDetached<0>());
    }
}

TEST(BinaryTreeTest, RemoveOfAnAbsentKeyChangesNothing)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    PlainTree tree;
    InsertKeys(tree, pool, {2, 1, 3});

    EXPECT_FALSE(tree.Remove(4, true));
    EXPECT_EQ(Shape(tree), "2(1,3)");
    PlainTree empty;
    EXPECT_FALSE(empty.Remove(4, true));
}

TEST(BinaryTreeTest, RemovingTheLastElementSkipsBalancing)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    BalancedTree tree;
    tree.Insert(pool.Make(7));

    // Balance on an empty tree would report "!Empty()"; the test handler fails on it.
    EXPECT_TRUE(tree.Remove(7, true));
    EXPECT_TRUE(tree.Empty());
}

TEST(BinaryTreeTest, RemoveWithBalanceRebalances)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    PlainTree tree;
    InsertKeys(tree, pool, {1, 2, 3, 4});

    EXPECT_TRUE(tree.Remove(4, true));
    EXPECT_EQ(Shape(tree), "2(1,3)");
}

TEST(BinaryTreeTest, InsertingAPresentKeyIsReportedAndLinksNothing)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    PlainTree tree;
    InsertKeys(tree, pool, {2, 1, 3});
    BinaryTreeRecord& duplicate = pool.Make(3);

    VimbleTest::RecordingAssertHandler recorder;
    tree.Insert(duplicate);

    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "(Find(NewNode.GetKey())).Empty()");
    EXPECT_EQ(recorder.Records()[0].message, "Cannot add the same node twice!\n");
    EXPECT_EQ(Shape(tree), "2(1,3)");
    EXPECT_EQ(tree.Find(3).Get(), tree.GetRight(*tree.GetRoot()));
    EXPECT_TRUE(duplicate.IsDetached<0>());
}

TEST(BinaryTreeTest, InsertingANodeOfAnotherTreeIsReportedAndLeavesBothTrees)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    PlainTree first;
    InsertKeys(first, pool, {2, 1, 3});
    PlainTree second;
    InsertKeys(second, pool, {10});

    VimbleTest::RecordingAssertHandler recorder;
    second.Insert(*first.GetRoot());

    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "IsDetached(NewNode)");
    EXPECT_EQ(Shape(first), "2(1,3)");
    EXPECT_EQ(Shape(second), "10");
}

TEST(BinaryTreeTest, BalanceOfAnEmptyTreeIsReported)
{
    PlainTree tree;
    VimbleTest::RecordingAssertHandler recorder;
    tree.Balance();

    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "!Empty()");
    EXPECT_TRUE(tree.Empty());
}

TEST(BinaryTreeTest, SearchIteratorReportsStepsFromNowhere)
{
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    PlainTree tree;
    InsertKeys(tree, pool, {2});
    PlainTree::Iterator it = tree.Find(5);
    ASSERT_TRUE(it.Empty());

    VimbleTest::RecordingAssertHandler recorder;
    it.GoLeft();
    it.GoRight();

    ASSERT_EQ(recorder.Count(), 2u);
    EXPECT_EQ(recorder.Records()[0].condition, "this->m_pIndex");
    EXPECT_EQ(recorder.Records()[1].condition, "this->m_pIndex");
    EXPECT_TRUE(it.Empty());
    EXPECT_EQ(it.GetParent()->GetKey(), 2u);
}

TEST(BinaryTreeTest, RandomInsertionsAndRemovalsKeepOrderAndBalance)
{
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<U32> keys(0, 299);
    VimbleTest::RecordPool<BinaryTreeRecord> pool;
    BalancedTree tree;
    std::set<U32> expected;

    for (int step = 0; step < 3000; ++step)
    {
        const U32 key = keys(random);
        if (random() % 3 != 0)
        {
            if (expected.insert(key).second)
                tree.Insert(pool.Make(key));
        }
        else
        {
            EXPECT_EQ(tree.Remove(key, true), expected.erase(key) == 1);
        }
        ASSERT_NE(CheckedHeight<BalancedTree>(tree.GetRoot()), -2) << "step " << step;
        ASSERT_EQ(InOrder(tree), std::vector<U32>(expected.begin(), expected.end())) << "step " << step;
    }
}
