#include "standalone/container/BaseSacRBTree.h"

#include "standalone/container/Less.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/CountedElement.h"
#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"
#include "support/RedBlackShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::CountedElement;
using VimbleTest::LiveElements;
using VimbleTest::MemorySystemScope;
using VimbleTest::RecordingAssertHandler;
using VimbleTest::RecordingMemoryHook;

namespace
{
// The default interface with a budget of allocations shared by every tree over
// it: once the budget is spent, requests answer null. -1 is no limit.
class RationedInterface : public VimbleDefaultContainerInterface
{
public:
    static inline int ms_Budget = -1;

    template <class T> T* Allocate(U32 n, const void* parent, const char* tag)
    {
        if (ms_Budget == 0)
            return nullptr;
        if (ms_Budget > 0)
            --ms_Budget;
        return VimbleDefaultContainerInterface::Allocate<T>(n, parent, tag);
    }
};

class BudgetScope
{
public:
    explicit BudgetScope(int budget) { RationedInterface::ms_Budget = budget; }
    ~BudgetScope() { RationedInterface::ms_Budget = -1; }
};

// A set of counted elements that opens both insertions.
template <class Interface>
class ElementTree : public BaseSacRBTree<CountedElement, SacIdentityKey, Less<CountedElement>, Interface>
{
    using Base = BaseSacRBTree<CountedElement, SacIdentityKey, Less<CountedElement>, Interface>;

public:
    using Base::Base;
    using Base::InsertMulti;
    using Base::InsertUnique;

    void Add(std::initializer_list<int> values)
    {
        for (int value : values)
            InsertMulti(CountedElement(value));
    }
};

using Tree = ElementTree<VimbleDefaultContainerInterface>;
using RationedTree = ElementTree<RationedInterface>;

template <class T> std::vector<int> ValuesOf(const T& tree)
{
    std::vector<int> values;
    for (auto it = tree.Begin(); it != tree.End() && values.size() <= tree.Size(); ++it)
        values.push_back(it->Value());
    return values;
}

template <class T> std::string CheckTree(const T& tree)
{
    return VimbleTest::CheckRedBlack(tree.End().GetNode(), tree.Size());
}

template <class T> Tree::ConstIterator PositionOf(const T& tree, int value)
{
    return tree.Find(CountedElement(value));
}

std::vector<int> ShuffledRange(int count, unsigned seed)
{
    std::vector<int> values(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
        values[static_cast<size_t>(index)] = index;
    std::mt19937 random(seed);
    for (size_t index = values.size(); index > 1; --index)
        std::swap(values[index - 1], values[random() % index]);
    return values;
}
} // namespace

TEST(BaseSacRBTreeTest, AnEmptyTreeAllocatesNothingAndBeginsAtItsEnd)
{
    MemorySystemScope memory;
    RecordingMemoryHook hook;
    Tree tree;
    EXPECT_TRUE(tree.Empty());
    EXPECT_EQ(tree.Size(), 0u);
    EXPECT_EQ(tree.Begin(), tree.End());
    EXPECT_EQ(PositionOf(tree, 1), tree.End());
    EXPECT_EQ(tree.Erase(tree.End()), tree.End());
    tree.Clear();
    EXPECT_EQ(CheckTree(tree), "");
    EXPECT_TRUE(hook.Calls().empty());
}

TEST(BaseSacRBTreeTest, NodesCarryTheHeldTagOrTheTreeNodeFallback)
{
    struct Case
    {
        const char* held;
        const char* expected;
    };
    const Case cases[] = {{"Test::Tree", "Test::Tree"}, {nullptr, "Vimble::SacTreeNode"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        MemorySystemScope memory;
        Tree tree(c.held);
        RecordingMemoryHook hook;
        tree.InsertUnique(CountedElement(1));
        tree.Clear();
        ASSERT_EQ(hook.Calls().size(), 2u);
        EXPECT_EQ(hook.Calls()[0].tag, c.expected);
        EXPECT_EQ(hook.Calls()[0].parent, &tree);
        EXPECT_EQ(hook.Calls()[1].slot, "Free");
    }
}

TEST(BaseSacRBTreeTest, AUniqueInsertionOfAPresentKeyAnswersTheElementThere)
{
    MemorySystemScope memory;
    Tree tree;
    const Tree::InsertResult first = tree.InsertUnique(CountedElement(7));
    EXPECT_TRUE(first.m_Second);
    RecordingMemoryHook hook;
    const Tree::InsertResult again = tree.InsertUnique(CountedElement(7));
    EXPECT_FALSE(again.m_Second);
    EXPECT_EQ(again.m_First, first.m_First);
    EXPECT_EQ(tree.Size(), 1u);
    EXPECT_TRUE(hook.Calls().empty());
}

TEST(BaseSacRBTreeTest, EraseAnswersTheElementAfterTheErasedOne)
{
    struct Case
    {
        std::vector<int> erased; // in this order
        std::vector<int> next;   // answered by each erase; -1 is End
        std::vector<int> remaining;
    };
    const Case cases[] = {
        {{1}, {2}, {2, 3, 4, 5}},                // the leftmost: its successor becomes Begin
        {{3}, {4}, {1, 2, 4, 5}},                // a middle element
        {{5}, {-1}, {1, 2, 3, 4}},               // the rightmost answers End
        {{2, 4}, {3, 5}, {1, 3, 5}},             //
        {{1, 2, 3, 4, 5}, {2, 3, 4, 5, -1}, {}}, // down to the empty tree
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.erased));
        MemorySystemScope memory;
        const LiveElements live;
        {
            Tree tree;
            tree.Add({4, 2, 5, 1, 3});
            for (size_t index = 0; index < c.erased.size(); ++index)
            {
                const Tree::Iterator next = tree.Erase(PositionOf(tree, c.erased[index]));
                EXPECT_EQ(next == tree.End() ? -1 : next->Value(), c.next[index]);
                EXPECT_EQ(CheckTree(tree), "");
            }
            EXPECT_EQ(ValuesOf(tree), c.remaining);
            EXPECT_EQ(tree.Size(), c.remaining.size());
            if (c.remaining.empty())
                EXPECT_EQ(tree.Begin(), tree.End());
            else
                EXPECT_EQ(tree.Begin()->Value(), c.remaining.front());
            EXPECT_EQ(live.Count(), static_cast<int>(c.remaining.size()));
        }
        EXPECT_EQ(live.Count(), 0);
    }
}

TEST(BaseSacRBTreeTest, AllElementsOfAKeyCanBeErasedAtOnce)
{
    MemorySystemScope memory;
    Tree tree;
    tree.Add({3, 1, 3, 5, 3});
    EXPECT_EQ(tree.Erase(CountedElement(3)), 3u);
    EXPECT_EQ(tree.Erase(CountedElement(4)), 0u);
    EXPECT_EQ(ValuesOf(tree), (std::vector<int>{1, 5}));
    EXPECT_EQ(CheckTree(tree), "");
}

TEST(BaseSacRBTreeTest, ErasingAPositionOfNoElementOfTheTreeIsReported)
{
    MemorySystemScope memory;
    Tree tree;
    Tree other;
    tree.Add({1, 2});
    other.Add({1});
    struct Case
    {
        const char* what;
        Tree::Iterator position;
    };
    const Case cases[] = {
        {"an element of another tree", other.Begin()},
        {"the end of another tree", other.End()},
        {"no node", Tree::Iterator()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingAssertHandler asserts;
        EXPECT_EQ(tree.Erase(c.position), tree.End());
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].condition, "cond");
        EXPECT_EQ(asserts.Records()[0].message, "Invalid node");
        EXPECT_EQ(ValuesOf(tree), (std::vector<int>{1, 2}));
        EXPECT_EQ(ValuesOf(other), (std::vector<int>{1}));
    }
}

TEST(BaseSacRBTreeTest, IteratorsStepBothWaysAndStopAtTheEnd)
{
    MemorySystemScope memory;
    Tree tree;
    tree.Add({2, 3, 1});
    std::vector<int> backwards;
    for (Tree::Iterator it = tree.End(); it != tree.Begin();)
        backwards.push_back((--it)->Value());
    EXPECT_EQ(backwards, (std::vector<int>{3, 2, 1}));

    Tree::Iterator before = tree.Begin();
    EXPECT_EQ(--before, tree.End()); // back from the first element
    Tree::Iterator last = tree.End();
    EXPECT_EQ((--last)->Value(), 3);
    EXPECT_EQ(++last, tree.End());
    const Tree::ConstIterator constant = tree.Begin();
    EXPECT_EQ(constant, tree.Begin());
}

TEST(BaseSacRBTreeTest, IteratorsWithoutAnElementReportInvalidNode)
{
    MemorySystemScope memory;
    Tree tree;
    tree.Add({1});
    Tree empty;
    struct Case
    {
        const char* what;
        Tree::Iterator position;
        std::function<void(Tree::Iterator&)> use;
        bool movesToEnd; // else it stays where it was
    };
    const auto dereference = [](Tree::Iterator& it) { EXPECT_EQ(it->Value(), 0); };
    const auto increment = [](Tree::Iterator& it) { ++it; };
    const auto decrement = [](Tree::Iterator& it) { --it; };
    const Case cases[] = {
        {"dereferencing no node", Tree::Iterator(), dereference, false},
        {"stepping forward from no node", Tree::Iterator(), increment, false},
        {"stepping back from no node", Tree::Iterator(), decrement, false},
        {"dereferencing the end", tree.End(), dereference, true},
        {"stepping past the end", tree.End(), increment, true},
        {"dereferencing the end of an empty tree", empty.End(), dereference, false},
        {"stepping past the end of an empty tree", empty.End(), increment, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RecordingAssertHandler asserts;
        Tree::Iterator it = c.position;
        c.use(it);
        EXPECT_EQ(it, c.position);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].message, "Invalid node");
    }
}

TEST(BaseSacRBTreeTest, ACopyHasTheSameElementsShapeAndColours)
{
    MemorySystemScope memory;
    Tree source("Test::Source");
    for (int value : ShuffledRange(200, 11))
        source.InsertUnique(CountedElement(value));
    for (int value : ShuffledRange(200, 12))
    {
        if (value % 3 == 0)
            source.Erase(PositionOf(source, value));
    }

    RecordingMemoryHook hook;
    Tree copy(source);
    EXPECT_EQ(ValuesOf(copy), ValuesOf(source));
    EXPECT_EQ(copy.Size(), source.Size());
    EXPECT_EQ(VimbleTest::ShapeOf(copy.End().GetNode()), VimbleTest::ShapeOf(source.End().GetNode()));
    EXPECT_EQ(CheckTree(copy), "");
    EXPECT_STREQ(copy.GetTag(), "Vimble::SacRBTreeItem");
    ASSERT_EQ(hook.Calls().size(), copy.Size());
    for (const VimbleTest::HookCall& call : hook.Calls())
        EXPECT_EQ(call.tag, "Vimble::SacRBTreeItem");

    copy.Erase(copy.Begin());
    EXPECT_EQ(source.Begin()->Value(), 1);
}

TEST(BaseSacRBTreeTest, AssignmentReplacesTheElements)
{
    MemorySystemScope memory;
    const LiveElements live;
    {
        Tree target("Test::Target");
        Tree source;
        target.Add({9, 8});
        source.Add({1, 2, 3});
        target = source;
        EXPECT_EQ(ValuesOf(target), (std::vector<int>{1, 2, 3}));
        EXPECT_STREQ(target.GetTag(), "Test::Target");
        EXPECT_EQ(CheckTree(target), "");

        Tree& alias = target;
        target = alias;
        EXPECT_EQ(ValuesOf(target), (std::vector<int>{1, 2, 3}));

        target = Tree();
        EXPECT_TRUE(target.Empty());
        EXPECT_EQ(CheckTree(target), "");
        EXPECT_EQ(live.Count(), 3);
    }
    EXPECT_EQ(live.Count(), 0);
}

TEST(BaseSacRBTreeTest, ANodeThatCannotBeAllocatedLeavesTheTreeUnchanged)
{
    MemorySystemScope memory;
    const LiveElements live;
    RationedTree tree;
    tree.Add({1, 3});
    const BudgetScope budget(0);
    RecordingAssertHandler asserts;
    const RationedTree::InsertResult unique = tree.InsertUnique(CountedElement(2));
    EXPECT_EQ(unique.m_First, tree.End());
    EXPECT_FALSE(unique.m_Second);
    EXPECT_EQ(tree.InsertMulti(CountedElement(3)), tree.End());
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Records()[0].message, "Allocation failed");
    EXPECT_EQ(asserts.Records()[1].message, "Allocation failed");
    EXPECT_EQ(ValuesOf(tree), (std::vector<int>{1, 3}));
    EXPECT_EQ(CheckTree(tree), "");
    EXPECT_EQ(live.Count(), 2);
}

TEST(BaseSacRBTreeTest, ACopyThatRunsOutOfNodesFreesWhatItBuiltAndLeavesTheTargetUnchanged)
{
    MemorySystemScope memory;
    const LiveElements live;
    RationedTree source;
    for (int value : ShuffledRange(40, 5))
        source.InsertUnique(CountedElement(value));
    RationedTree target;
    target.Add({100, 101});
    for (int budget : {0, 1, 7, 20, 39})
    {
        SCOPED_TRACE(budget);
        RecordingAssertHandler asserts;
        {
            const BudgetScope scope(budget);
            target = source;
        }
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].message, "Allocation failed");
        EXPECT_EQ(ValuesOf(target), (std::vector<int>{100, 101}));
        EXPECT_EQ(CheckTree(target), "");
        EXPECT_EQ(live.Count(), 42);
    }
    target = source;
    EXPECT_EQ(ValuesOf(target), ValuesOf(source));
}
