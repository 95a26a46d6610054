#include "standalone/container/Algorithm.h"

#include "standalone/container/ContainerInterface.h"
#include "standalone/container/SacVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Vimble;

namespace
{
struct Keyed
{
    int m_Key;
    int m_Index;
};

bool ByKey(const Keyed& lhs, const Keyed& rhs)
{
    return lhs.m_Key < rhs.m_Key;
}

// Sorts (key, original index) pairs by key and answers the indices in their new order.
std::vector<int> SortedIndices(const std::vector<int>& keys)
{
    SacVector<Keyed, ContainerInterface> pairs;
    for (int index = 0; index < static_cast<int>(keys.size()); ++index)
        pairs.PushBack({keys[static_cast<size_t>(index)], index});
    Sort(pairs.Begin(), pairs.End(), ByKey);
    std::vector<int> order;
    for (const Keyed* pair = pairs.Begin(); pair != pairs.End(); ++pair)
        order.push_back(pair->m_Index);
    return order;
}
} // namespace

// The expected orders come from sort_golden.py beside this file, an independent
// model of the sort. Both peers of a duel sort alike only while these hold: a
// change here is a protocol change.
TEST(AlgorithmTest, EqualKeysEndInTheGoldenOrder)
{
    struct Case
    {
        const char* name;
        std::vector<int> keys;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"sixteen: insertion sort only, which keeps equal keys in order",
         {1, 2, 2, 0, 2, 2, 0, 2, 2, 2, 2, 1, 2, 2, 2, 1},
         {3, 6, 0, 11, 15, 1, 2, 4, 5, 7, 8, 9, 10, 12, 13, 14}},
        {"seventeen: one partition first",
         {1, 2, 2, 0, 2, 2, 0, 2, 2, 2, 2, 1, 2, 2, 2, 1, 1},
         {3, 6, 16, 15, 11, 0, 5, 4, 7, 8, 9, 10, 2, 12, 13, 14, 1}},
        {"hundred: five keys",
         {2, 3, 1, 0, 0, 1, 1, 1, 2, 2, 4, 4, 0, 1, 0, 4, 4, 3, 0, 1, 0, 0, 3, 3, 3, 3, 1, 2, 1, 3, 3, 2, 1, 0,
          3, 4, 3, 4, 1, 2, 4, 1, 3, 4, 4, 4, 3, 3, 3, 3, 1, 1, 1, 0, 0, 0, 2, 1, 0, 3, 2, 1, 3, 2, 1, 0, 0, 1,
          2, 2, 3, 2, 4, 0, 0, 0, 2, 0, 0, 2, 0, 3, 0, 3, 0, 1, 1, 3, 3, 3, 1, 0, 3, 0, 1, 1, 0, 0, 4, 3},
         {18, 20, 21, 84, 82, 80, 78, 77, 75, 33, 74, 73, 66, 65, 58, 53, 54, 55, 4,  93, 3,  91, 12, 14, 96,
          97, 51, 50, 57, 52, 2,  61, 64, 5,  41, 67, 38, 85, 19, 86, 6,  7,  95, 32, 94, 90, 13, 28, 26, 79,
          60, 76, 63, 68, 71, 69, 0,  8,  9,  27, 31, 39, 56, 99, 1,  49, 48, 92, 89, 88, 87, 17, 22, 83, 23,
          81, 24, 25, 62, 42, 46, 70, 36, 59, 34, 47, 30, 29, 98, 45, 44, 43, 10, 40, 11, 15, 37, 16, 72, 35}},
        {"adversary: the depth limit runs out and the heap sort orders forty equal keys",
         {0,  60, 2,  60, 4,  60, 6,  60, 8,  60, 10, 60, 12, 60, 14, 60, 16, 60, 18, 60,
          60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 1,  3,  5,  7,  9,  11, 13, 15, 17, 19,
          60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60},
         {0,  30, 2,  31, 4,  32, 6,  33, 8,  34, 10, 35, 12, 36, 14, 37, 16, 38, 18, 39,
          41, 49, 55, 43, 47, 51, 40, 58, 48, 54, 44, 46, 52, 42, 56, 50, 59, 57, 53, 45,
          21, 29, 11, 23, 27, 3,  20, 17, 28, 9,  24, 26, 5,  22, 13, 1,  19, 15, 7,  25}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortedIndices(c.keys), c.expected) << c.name;
}

TEST(AlgorithmTest, DepthLimitIsTwiceTheSinglePrecisionLogarithm)
{
    struct Case
    {
        U64 n;
        S32 expected;
    };
    // 8192 and 32768 fall just short of their exact limits 26 and 30 in single precision.
    const Case cases[] = {{1, 0}, {2, 2}, {16, 8}, {17, 8}, {1000, 19}, {1024, 20}, {8192, 25}, {32768, 29}};
    for (const Case& c : cases)
        EXPECT_EQ(SortInternal::DepthLimit(c.n), c.expected) << c.n;
}

TEST(AlgorithmTest, SortsRangesOfEveryShape)
{
    struct Case
    {
        const char* name;
        std::vector<int> input;
    };
    std::vector<int> descending(1000);
    for (int index = 0; index < 1000; ++index)
        descending[static_cast<size_t>(index)] = 1000 - index;
    std::vector<int> organ(301);
    for (int index = 0; index < 301; ++index)
        organ[static_cast<size_t>(index)] = index < 150 ? index : 300 - index;
    const Case cases[] = {
        {"empty", {}},         {"one", {5}}, {"equal", std::vector<int>(100, 7)}, {"descending", descending},
        {"organ pipe", organ},
    };
    for (const Case& c : cases)
    {
        std::vector<int> values = c.input;
        Sort(values.data(), values.data() + values.size());
        std::vector<int> expected = c.input;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(values, expected) << c.name;
    }
}

TEST(AlgorithmTest, AComparatorThatIsNoStrictOrderNeverLeavesTheRange)
{
    struct Case
    {
        const char* name;
        bool (*less)(int, int);
    };
    const Case cases[] = {
        {"less or equal", [](int lhs, int rhs) { return lhs <= rhs; }},
        {"always", [](int, int) { return true; }},
        {"erratic",
         [](int lhs, int rhs)
         {
             static unsigned state = 1;
             state = state * 1103515245u + 12345u;
             return ((state >> 16) & 1u) != 0 || lhs < rhs;
         }},
    };
    std::vector<int> mixed(500);
    for (int index = 0; index < 500; ++index)
        mixed[static_cast<size_t>(index)] = (index * 7919) % 13;
    for (const Case& c : cases)
    {
        for (const std::vector<int>& input : {std::vector<int>(200, 3), mixed})
        {
            // Exactly sized storage: a step outside the range is a heap overflow.
            SacVector<int, ContainerInterface> values;
            values.Reserve(static_cast<U32>(input.size()), true);
            for (int value : input)
                values.PushBack(value);
            Sort(values.Begin(), values.End(), c.less);
            std::vector<int> result(values.Begin(), values.End());
            EXPECT_TRUE(std::is_permutation(result.begin(), result.end(), input.begin())) << c.name;
        }
    }
}

TEST(AlgorithmTest, LowerBoundAnswersTheFirstElementNotLessThanTheValue)
{
    const int sorted[] = {1, 3, 3, 3, 7, 9};
    struct Case
    {
        int value;
        std::ptrdiff_t expected;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {8, 5}, {9, 5}, {10, 6}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(LowerBound(sorted, sorted + 6, c.value) - sorted, c.expected) << c.value;
        EXPECT_EQ(LowerBound(sorted, sorted + 6, c.value, Less<int>()) - sorted, c.expected) << c.value;
    }
    EXPECT_EQ(LowerBound(sorted, sorted, 4), sorted);
}

TEST(AlgorithmTest, FindAndFindIfAnswerTheFirstHitOrLast)
{
    const int values[] = {4, 8, 15, 16, 23, 42, 16};
    const int* const last = values + 7;
    EXPECT_EQ(Find(values, last, 16), values + 3);
    EXPECT_EQ(Find(values, last, 5), last);
    EXPECT_EQ(FindIf(values, last, [](int value) { return value > 20; }), values + 4);
    EXPECT_EQ(FindIf(values, last, [](int value) { return value < 0; }), last);
}
