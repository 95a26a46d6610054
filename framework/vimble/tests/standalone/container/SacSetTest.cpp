#include "standalone/container/SacSet.h"

#include "vimble/container/VimbleDefaultContainerInterface.h"

#include "support/MemorySystemScope.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vimble;
using VimbleTest::MemorySystemScope;

namespace
{
// Orders by tens: 12 and 15 count as the same key.
struct ByTens
{
    bool operator()(int lhs, int rhs) const { return lhs / 10 < rhs / 10; }
};

template <class Set> std::vector<typename Set::ValueType> ElementsOf(const Set& set)
{
    std::vector<typename Set::ValueType> elements;
    for (auto it = set.Begin(); it != set.End(); ++it)
        elements.push_back(*it);
    return elements;
}
} // namespace

TEST(SacSetTest, AKeyIsRefusedOnlyWhenItsFunctorFindsItEquivalentToOneThere)
{
    struct Case
    {
        int key;
        bool inserted;
        int answered; // the element the insertion answers
    };
    const Case cases[] = {
        {15, false, 12}, // same ten as 12
        {10, false, 12}, //
        {9, true, 9},    // before the first ten
        {41, true, 41},  // between 37 and 50
        {55, false, 50}, //
        {60, true, 60},  // after the last
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        MemorySystemScope memory;
        SacSet<int, ByTens, VimbleDefaultContainerInterface> set;
        for (int key : {37, 12, 50})
            set.Insert(key);
        const auto result = set.Insert(c.key);
        EXPECT_EQ(result.m_Second, c.inserted);
        EXPECT_EQ(*result.m_First, c.answered);
        EXPECT_EQ(set.Size(), c.inserted ? 4u : 3u);
    }
}

TEST(SacSetTest, PointersRunInAddressOrder)
{
    MemorySystemScope memory;
    int cells[5] = {};
    SacSet<int*, IsLessThanFunctor<int*>, VimbleDefaultContainerInterface> set;
    EXPECT_STREQ(set.GetTag(), "Vimble::SacSetItem");
    for (int index : {3, 0, 4, 1, 3, 2})
        set.Insert(&cells[index]);
    EXPECT_EQ(ElementsOf(set), (std::vector<int*>{&cells[0], &cells[1], &cells[2], &cells[3], &cells[4]}));
    EXPECT_EQ(set.Erase(&cells[2]), 1u);
    EXPECT_EQ(set.Find(&cells[2]), set.End());
    EXPECT_EQ(*set.Find(&cells[4]), &cells[4]);
}
