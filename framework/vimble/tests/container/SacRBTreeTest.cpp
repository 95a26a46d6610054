#include "vimble/container/SacRBTree.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using Vimble::SacRBTree;
using Vimble::U32;
using NodeBase = SacRBTree::NodeBase;

namespace
{
struct Entry
{
    int m_Key;
    int m_Serial; // order of insertion

    bool operator==(const Entry&) const = default;
};

struct KeyOfEntry
{
    const int& operator()(const Entry& entry) const { return entry.m_Key; }
};

using EntryNode = SacRBTree::Node<Entry>;

const Entry& EntryOf(const NodeBase* node)
{
    return EntryNode::ValueOf(node);
}

// The least a container adds to the tree: nodes from new and delete, ordered
// by the entry's key.
class EntryTree : public SacRBTree
{
public:
    EntryTree() = default;
    EntryTree(const EntryTree&) = delete;
    EntryTree& operator=(const EntryTree&) = delete;
    ~EntryTree() { Clear(&Destroy); }

    static void Destroy(NodeBase* node) { delete static_cast<EntryNode*>(node); }
    static NodeBase* Clone(const NodeBase& node) { return new EntryNode(static_cast<const EntryNode&>(node)); }

    NodeBase* InsertMulti(const Entry& entry)
    {
        const InsertPosition position = GetInsertMultiPosition<Entry>(entry.m_Key, KeyOfEntry(), std::less<int>());
        EntryNode* node = new EntryNode(entry);
        InsertAndRebalance(node, position.m_pParent, position.m_InsertLeft);
        return node;
    }

    std::pair<NodeBase*, bool> InsertUnique(const Entry& entry)
    {
        const InsertPosition position = GetInsertUniquePosition<Entry>(entry.m_Key, KeyOfEntry(), std::less<int>());
        if (position.m_pExisting != nullptr)
            return {position.m_pExisting, false};
        EntryNode* node = new EntryNode(entry);
        InsertAndRebalance(node, position.m_pParent, position.m_InsertLeft);
        return {node, true};
    }

    NodeBase* Erase(NodeBase* node)
    {
        if (node == GetHeader())
            return node;
        const bool isElement = Contains(node);
        NodeBase* next = Unlink(node);
        if (isElement)
            Destroy(node);
        return next;
    }

    NodeBase* Find(int key) const { return SacRBTree::Find<Entry>(key, KeyOfEntry(), std::less<int>()); }
    NodeBase* LowerBound(int key) const { return SacRBTree::LowerBound<Entry>(key, KeyOfEntry(), std::less<int>()); }
    NodeBase* UpperBound(int key) const { return SacRBTree::UpperBound<Entry>(key, KeyOfEntry(), std::less<int>()); }

    // Stops one past the count, so a broken tree fails instead of hanging.
    std::vector<Entry> Sequence() const
    {
        std::vector<Entry> entries;
        for (NodeBase* node = GetLeftmost(); node != GetHeader() && entries.size() <= Size(); node = Increment(node))
            entries.push_back(EntryOf(node));
        return entries;
    }
};

// Checks the red-black rules and everything the header and the count promise.
// Returns the first broken rule, or an empty text.
class RedBlackChecker
{
public:
    static std::string Check(const EntryTree& tree)
    {
        const NodeBase* header = tree.GetHeader();
        const NodeBase* root = tree.GetRoot();
        if (header->m_Colour != SacRBTree::Red)
            return "header is not red";
        if (root == nullptr)
        {
            if (tree.GetLeftmost() != header || tree.GetRightmost() != header || tree.Size() != 0)
                return "empty tree with a stale header or count";
            return "";
        }
        if (root->m_pParent != header)
            return "root's parent is not the header";
        if (root->m_Colour != SacRBTree::Black)
            return "root is red";

        RedBlackChecker checker(tree.Size());
        checker.BlackHeight(root, header);
        if (!checker.m_Error.empty())
            return checker.m_Error;
        if (checker.m_Nodes != tree.Size())
            return "count " + std::to_string(tree.Size()) + " for " + std::to_string(checker.m_Nodes) + " nodes";
        if (tree.GetLeftmost() != SacRBTree::Minimum(tree.GetRoot()))
            return "leftmost is not the minimum";
        if (tree.GetRightmost() != SacRBTree::Maximum(tree.GetRoot()))
            return "rightmost is not the maximum";
        return CheckSteps(tree);
    }

private:
    explicit RedBlackChecker(U32 count) : m_Limit(count + 1) {}

    // Black nodes on every path from node down to a missing child, counting
    // the missing child; records the first broken rule.
    int BlackHeight(const NodeBase* node, const NodeBase* parent)
    {
        if (node == nullptr)
            return 1;
        if (++m_Nodes > m_Limit)
        {
            Fail("more nodes than counted (or a cycle) at key ", node);
            return 1;
        }
        if (node->m_pParent != parent)
            Fail("wrong parent link at key ", node);
        if (node->m_Colour != SacRBTree::Red && node->m_Colour != SacRBTree::Black)
            Fail("colour out of range at key ", node);
        if (node->m_Colour == SacRBTree::Red && (IsRed(node->m_pLeft) || IsRed(node->m_pRight)))
            Fail("red node with a red child at key ", node);
        if (node->m_pLeft != nullptr && EntryOf(node).m_Key < EntryOf(node->m_pLeft).m_Key)
            Fail("left child above its parent at key ", node);
        if (node->m_pRight != nullptr && EntryOf(node->m_pRight).m_Key < EntryOf(node).m_Key)
            Fail("right child below its parent at key ", node);
        const int left = BlackHeight(node->m_pLeft, node);
        const int right = BlackHeight(node->m_pRight, node);
        if (left != right)
            Fail("black heights differ below key ", node);
        return left + (node->m_Colour == SacRBTree::Black ? 1 : 0);
    }

    // Increment from the leftmost and Decrement from the header each visit
    // every node once, in order, and end on the header.
    static std::string CheckSteps(const EntryTree& tree)
    {
        NodeBase* header = const_cast<NodeBase*>(tree.GetHeader());
        U32 forward = 0;
        for (NodeBase* node = tree.GetLeftmost(); node != header && forward <= tree.Size();
             node = SacRBTree::Increment(node))
            ++forward;
        U32 backward = 0;
        for (NodeBase* node = SacRBTree::Decrement(header); node != header && backward <= tree.Size();
             node = SacRBTree::Decrement(node))
            ++backward;
        if (forward != tree.Size() || backward != tree.Size())
            return "steps do not walk the tree once";
        return "";
    }

    static bool IsRed(const NodeBase* node) { return node != nullptr && node->m_Colour == SacRBTree::Red; }

    void Fail(const char* what, const NodeBase* node)
    {
        if (m_Error.empty())
            m_Error = what + std::to_string(EntryOf(node).m_Key);
    }

    U32 m_Limit;
    U32 m_Nodes = 0;
    std::string m_Error;
};

// Same shape, colours and entries, node by node; parents inside each tree.
bool SameStructure(const NodeBase* a, const NodeBase* b, const NodeBase* parentA, const NodeBase* parentB)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->m_Colour == b->m_Colour && EntryOf(a) == EntryOf(b) && a->m_pParent == parentA &&
           b->m_pParent == parentB && SameStructure(a->m_pLeft, b->m_pLeft, a, b) &&
           SameStructure(a->m_pRight, b->m_pRight, a, b);
}

std::vector<int> Keys(const EntryTree& tree)
{
    std::vector<int> keys;
    for (const Entry& entry : tree.Sequence())
        keys.push_back(entry.m_Key);
    return keys;
}
} // namespace

TEST(SacRBTreeTest, NewNodeBaseIsBlackAndUnlinked)
{
    const NodeBase node;
    EXPECT_EQ(node.m_pLeft, nullptr);
    EXPECT_EQ(node.m_pRight, nullptr);
    EXPECT_EQ(node.m_pParent, nullptr);
    EXPECT_EQ(node.m_Colour, 1u);
}

TEST(SacRBTreeTest, EmptyTreeHeaderStepsToItself)
{
    EntryTree tree;
    NodeBase* header = tree.GetHeader();

    EXPECT_EQ(header->m_pParent, nullptr);
    EXPECT_EQ(header->m_pLeft, header);
    EXPECT_EQ(header->m_pRight, header);
    EXPECT_EQ(header->m_Colour, 0u);
    EXPECT_EQ(tree.Size(), 0u);
    EXPECT_EQ(SacRBTree::Increment(header), header);
    EXPECT_EQ(SacRBTree::Decrement(header), header);
    EXPECT_EQ(SacRBTree::Minimum(nullptr), nullptr);
    EXPECT_EQ(SacRBTree::Maximum(nullptr), nullptr);
    EXPECT_EQ(tree.Find(1), header);
}

TEST(SacRBTreeTest, FirstNodeIsRootLeftmostRightmostAndBlack)
{
    EntryTree tree;
    NodeBase* node = tree.InsertMulti({4, 0});

    EXPECT_EQ(tree.GetRoot(), node);
    EXPECT_EQ(tree.GetLeftmost(), node);
    EXPECT_EQ(tree.GetRightmost(), node);
    EXPECT_EQ(node->m_pParent, tree.GetHeader());
    EXPECT_EQ(node->m_Colour, SacRBTree::Black);
    EXPECT_EQ(tree.Size(), 1u);
}

TEST(SacRBTreeTest, StepsAtTheEndsMeetTheHeader)
{
    EntryTree tree;
    for (const int key : {5, 2, 8, 1, 9, 7})
        tree.InsertMulti({key, 0});
    NodeBase* header = tree.GetHeader();

    EXPECT_EQ(SacRBTree::Decrement(header), tree.GetRightmost());
    EXPECT_EQ(EntryOf(tree.GetRightmost()).m_Key, 9);
    EXPECT_EQ(SacRBTree::Increment(tree.GetRightmost()), header);
    EXPECT_EQ(SacRBTree::Decrement(tree.GetLeftmost()), header);
    EXPECT_EQ(EntryOf(tree.GetLeftmost()).m_Key, 1);
    EXPECT_EQ(RedBlackChecker::Check(tree), "");
}

TEST(SacRBTreeTest, EqualKeysKeepInsertionOrder)
{
    EntryTree tree;
    const Entry entries[] = {{5, 0}, {3, 1}, {5, 2}, {7, 3}, {5, 4}, {3, 5}};
    for (const Entry& entry : entries)
        tree.InsertMulti(entry);

    EXPECT_EQ(tree.Sequence(), (std::vector<Entry>{{3, 1}, {3, 5}, {5, 0}, {5, 2}, {5, 4}, {7, 3}}));
    EXPECT_EQ(EntryOf(tree.Find(5)), (Entry{5, 0}));
    EXPECT_EQ(EntryOf(tree.LowerBound(5)), (Entry{5, 0}));
    EXPECT_EQ(EntryOf(tree.UpperBound(5)), (Entry{7, 3}));
    EXPECT_EQ(tree.UpperBound(7), tree.GetHeader());
}

TEST(SacRBTreeTest, UniqueInsertionOfAPresentKeyInsertsNothing)
{
    struct Case
    {
        Entry entry;
        bool inserted;
        Entry atPosition; // the new entry, or the one already there
    };
    const Case cases[] = {
        {{5, 0}, true, {5, 0}},  {{3, 1}, true, {3, 1}}, {{8, 2}, true, {8, 2}},  {{3, 3}, false, {3, 1}},
        {{5, 4}, false, {5, 0}}, {{1, 5}, true, {1, 5}}, {{8, 6}, false, {8, 2}}, {{9, 7}, true, {9, 7}},
        {{1, 8}, false, {1, 5}}, {{4, 9}, true, {4, 9}},
    };
    EntryTree tree;
    for (const Case& c : cases)
    {
        const std::pair<NodeBase*, bool> result = tree.InsertUnique(c.entry);
        EXPECT_EQ(result.second, c.inserted) << "serial " << c.entry.m_Serial;
        EXPECT_EQ(EntryOf(result.first), c.atPosition) << "serial " << c.entry.m_Serial;
    }
    EXPECT_EQ(Keys(tree), (std::vector<int>{1, 3, 4, 5, 8, 9}));
    EXPECT_EQ(tree.Size(), 6u);
    EXPECT_EQ(RedBlackChecker::Check(tree), "");
}

TEST(SacRBTreeTest, UnlinkKeepsTheEndsAndReturnsTheSuccessor)
{
    EntryTree tree;
    for (const int key : {4, 2, 6, 1, 3, 5, 7})
        tree.InsertMulti({key, 0});
    NodeBase* header = tree.GetHeader();

    // The end position has nothing to take out.
    EXPECT_EQ(tree.Unlink(header), header);
    EXPECT_EQ(tree.Size(), 7u);

    NodeBase* next = tree.Erase(tree.GetLeftmost());
    EXPECT_EQ(next, tree.GetLeftmost());
    EXPECT_EQ(EntryOf(next).m_Key, 2);

    EXPECT_EQ(tree.Erase(tree.GetRightmost()), header);
    EXPECT_EQ(EntryOf(tree.GetRightmost()).m_Key, 6);

    next = tree.Erase(tree.Find(4)); // two children: relinked with its successor
    EXPECT_EQ(EntryOf(next).m_Key, 5);
    EXPECT_EQ(Keys(tree), (std::vector<int>{2, 3, 5, 6}));
    EXPECT_EQ(RedBlackChecker::Check(tree), "");

    for (U32 left = tree.Size(); left > 0; --left)
        tree.Erase(tree.GetLeftmost());
    EXPECT_EQ(tree.GetLeftmost(), header);
    EXPECT_EQ(tree.GetRightmost(), header);
    EXPECT_EQ(tree.Size(), 0u);
    EXPECT_EQ(RedBlackChecker::Check(tree), "");
}

TEST(SacRBTreeTest, ClearHandsOverEveryNodeInOrder)
{
    EntryTree tree;
    for (const int key : {4, 2, 6, 1, 3, 5, 7, 4})
        tree.InsertMulti({key, 0});

    std::vector<int> destroyed;
    tree.Clear(
        [&destroyed](NodeBase* node)
        {
            destroyed.push_back(EntryOf(node).m_Key);
            EntryTree::Destroy(node);
        });

    EXPECT_EQ(destroyed, (std::vector<int>{1, 2, 3, 4, 4, 5, 6, 7}));
    EXPECT_EQ(RedBlackChecker::Check(tree), "");
    EXPECT_EQ(tree.GetLeftmost(), tree.GetHeader());
}

TEST(SacRBTreeTest, RandomOperationsMatchStdMultimap)
{
    std::mt19937 random(0x5AC7EEu);
    std::uniform_int_distribution<int> keys(0, 499);
    EntryTree tree;
    std::multimap<int, int> expected;
    int serial = 0;

    for (int step = 0; step < 10000; ++step)
    {
        const int key = keys(random);
        const U32 operation = random() % 10;
        if (operation < 6)
        {
            tree.InsertMulti({key, serial});
            expected.emplace(key, serial);
            ++serial;
        }
        else if (operation < 8)
        {
            // The first element with the key, if any.
            const auto it = expected.lower_bound(key);
            NodeBase* node = tree.LowerBound(key);
            if (it == expected.end())
            {
                ASSERT_EQ(node, tree.GetHeader());
                continue;
            }
            ASSERT_EQ(EntryOf(node), (Entry{it->first, it->second}));
            const auto next = expected.erase(it);
            NodeBase* treeNext = tree.Erase(node);
            if (next == expected.end())
            {
                ASSERT_EQ(treeNext, tree.GetHeader());
            }
            else
            {
                ASSERT_EQ(EntryOf(treeNext), (Entry{next->first, next->second}));
            }
        }
        else if (!expected.empty())
        {
            // Any element, by position.
            const U32 index = random() % expected.size();
            NodeBase* node = tree.GetLeftmost();
            for (U32 i = 0; i < index; ++i)
                node = SacRBTree::Increment(node);
            expected.erase(std::next(expected.begin(), index));
            tree.Erase(node);
        }

        ASSERT_EQ(RedBlackChecker::Check(tree), "") << "step " << step;
        std::vector<Entry> sequence;
        for (const auto& [k, s] : expected)
            sequence.push_back({k, s});
        ASSERT_EQ(tree.Sequence(), sequence) << "step " << step;

        const int probe = keys(random);
        const auto lower = expected.lower_bound(probe);
        const auto upper = expected.upper_bound(probe);
        const NodeBase* treeLower = tree.LowerBound(probe);
        const NodeBase* treeUpper = tree.UpperBound(probe);
        ASSERT_EQ(treeLower == tree.GetHeader(), lower == expected.end());
        ASSERT_EQ(treeUpper == tree.GetHeader(), upper == expected.end());
        if (lower != expected.end())
        {
            ASSERT_EQ(EntryOf(treeLower).m_Serial, lower->second);
        }
        if (upper != expected.end())
        {
            ASSERT_EQ(EntryOf(treeUpper).m_Serial, upper->second);
        }
        ASSERT_EQ(tree.Find(probe) != tree.GetHeader(), expected.count(probe) != 0);
    }
    EXPECT_GT(tree.Size(), 1000u);
}

TEST(SacRBTreeTest, CopyKeepsShapeAndColoursNodeByNode)
{
    std::mt19937 random(77u);
    EntryTree source;
    for (int serial = 0; serial < 2000; ++serial)
    {
        source.InsertMulti({static_cast<int>(random() % 300), serial});
        if (serial % 3 == 0)
            source.Erase(source.Find(static_cast<int>(random() % 300)));
    }
    ASSERT_EQ(RedBlackChecker::Check(source), "");

    EntryTree copy;
    copy.InsertMulti({1000, -1}); // replaced by the copy
    ASSERT_TRUE(copy.Assign(source, &EntryTree::Clone, &EntryTree::Destroy));

    EXPECT_TRUE(SameStructure(source.GetRoot(), copy.GetRoot(), source.GetHeader(), copy.GetHeader()));
    EXPECT_EQ(copy.Size(), source.Size());
    EXPECT_EQ(copy.Sequence(), source.Sequence());
    EXPECT_EQ(RedBlackChecker::Check(copy), "");

    // Assigning a tree to itself and copying an empty tree.
    ASSERT_TRUE(copy.Assign(copy, &EntryTree::Clone, &EntryTree::Destroy));
    EXPECT_EQ(copy.Sequence(), source.Sequence());
    const EntryTree empty;
    ASSERT_TRUE(copy.Assign(empty, &EntryTree::Clone, &EntryTree::Destroy));
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(RedBlackChecker::Check(copy), "");
}

TEST(SacRBTreeTest, FailedCopyFreesWhatItMadeAndLeavesAnEmptyTree)
{
    EntryTree source;
    for (int serial = 0; serial < 200; ++serial)
        source.InsertMulti({serial * 7 % 50, serial});

    for (const int failAt : {0, 1, 57, 199})
    {
        int made = 0;
        int destroyed = 0;
        EntryTree copy;
        const bool copied = copy.Assign(
            source,
            [&](const NodeBase& node) -> NodeBase*
            {
                if (made == failAt)
                    return nullptr;
                ++made;
                return EntryTree::Clone(node);
            },
            [&](NodeBase* node)
            {
                ++destroyed;
                EntryTree::Destroy(node);
            });

        EXPECT_FALSE(copied) << "failing at " << failAt;
        EXPECT_EQ(destroyed, made) << "failing at " << failAt;
        EXPECT_TRUE(copy.Empty());
        EXPECT_EQ(RedBlackChecker::Check(copy), "");
    }
    EXPECT_EQ(source.Size(), 200u);
    EXPECT_EQ(RedBlackChecker::Check(source), "");
}

TEST(SacRBTreeTest, UnlinkingANodeOfNoTreeOrAnotherTreeIsReported)
{
    EntryTree tree;
    EntryTree other;
    for (const int key : {4, 2, 6, 1, 3})
    {
        tree.InsertMulti({key, 0});
        other.InsertMulti({key, 1});
    }
    EntryNode loose({9, 2});
    NodeBase* alreadyOut = tree.Find(2);
    tree.Unlink(alreadyOut); // kept alive to be unlinked again

    struct Case
    {
        const char* what;
        NodeBase* node;
    };
    const Case cases[] = {
        {"a node of no tree", &loose},
        {"a node already taken out", alreadyOut},
        {"the root of another tree", other.GetRoot()},
        {"a leaf of another tree", other.GetLeftmost()},
        {"the header of another tree", other.GetHeader()},
        {"no node", nullptr},
    };
    const std::vector<Entry> before = tree.Sequence();
    for (const Case& c : cases)
    {
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_EQ(tree.Unlink(c.node), tree.GetHeader()) << c.what;
        ASSERT_EQ(recorder.Count(), 1u) << c.what;
        EXPECT_EQ(recorder.Records()[0].condition, "Contains(node)") << c.what;
        EXPECT_EQ(recorder.Records()[0].message, "Erasing a node that is not in this tree") << c.what;
        EXPECT_EQ(tree.Sequence(), before) << c.what;
    }
    EXPECT_EQ(RedBlackChecker::Check(tree), "");
    EXPECT_EQ(RedBlackChecker::Check(other), "");
    EXPECT_EQ(Keys(other), (std::vector<int>{1, 2, 3, 4, 6}));
    EntryTree::Destroy(alreadyOut);
}

TEST(SacRBTreeTest, LinkingALinkedNodeOrATakenPlaceIsReported)
{
    EntryTree tree;
    for (const int key : {4, 2, 6})
        tree.InsertMulti({key, 0});
    EntryNode loose({9, 0});

    struct Case
    {
        const char* what;
        NodeBase* node;
        NodeBase* parent;
        bool left;
        const char* condition;
    };
    const Case cases[] = {
        {"a linked node", tree.Find(2), tree.Find(6), false, "node != nullptr && IsDetached(node)"},
        {"no node", nullptr, tree.Find(6), false, "node != nullptr && IsDetached(node)"},
        {"no parent", &loose, nullptr, false, "parent != nullptr"},
        {"a taken link", &loose, tree.GetRoot(), true, "placeIsFree"},
        {"the header of a full tree", &loose, tree.GetHeader(), true, "placeIsFree"},
    };
    const std::vector<Entry> before = tree.Sequence();
    for (const Case& c : cases)
    {
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_FALSE(tree.InsertAndRebalance(c.node, c.parent, c.left)) << c.what;
        ASSERT_EQ(recorder.Count(), 1u) << c.what;
        EXPECT_EQ(recorder.Records()[0].condition, c.condition) << c.what;
        EXPECT_EQ(tree.Sequence(), before) << c.what;
    }
    EXPECT_EQ(tree.Size(), 3u);
    EXPECT_EQ(RedBlackChecker::Check(tree), "");
    EXPECT_EQ(loose.m_pParent, nullptr);
}
