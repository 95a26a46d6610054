#include "rulekeep/typesdef/IntOperator.h"

#include "rulekeep/log/GameplayLogger.h"

#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using Vimble::F32;
using Vimble::S32;

namespace
{
constexpr S32 IntMax = std::numeric_limits<S32>::max();
constexpr S32 IntMin = std::numeric_limits<S32>::min();
constexpr F32 LargestFloat = std::numeric_limits<F32>::max();
} // namespace

TEST(IntOperatorTest, BuiltOperatorsStartAsAddWithoutRounding)
{
    const IntOperator none;
    EXPECT_EQ(none.GetValue(), 0.0f);
    EXPECT_TRUE(none.IsAdd());
    EXPECT_FALSE(none.IsRoundDown());

    const IntOperator seven(7);
    EXPECT_EQ(seven.GetValue(), 7.0f);
    EXPECT_TRUE(seven.IsAdd());
    EXPECT_EQ(seven.GetIntValue(), 7);

    const IntOperator half(0.5f, IntOperator::Multiply);
    EXPECT_TRUE(half.IsMultiply());
    EXPECT_FALSE(half.IsRoundDown());
    EXPECT_TRUE(IntOperator(0.5f, IntOperator::Multiply, true).IsRoundDown());
}

TEST(IntOperatorTest, TextGivesValueOperationAndRounding)
{
    struct Case
    {
        const char* text;
        IntOperator::Type defaultType;
        F32 value;
        IntOperator::Type type;
        bool roundDown;
    };
    const Case cases[] = {
        {"2", IntOperator::Add, 2.0f, IntOperator::Add, false},
        {"-1", IntOperator::Add, -1.0f, IntOperator::Add, false},
        {"12.5", IntOperator::Add, 12.5f, IntOperator::Add, false},
        {"1.2.3", IntOperator::Add, 1.23f, IntOperator::Add, false},
        {"+2", IntOperator::Add, 0.0f, IntOperator::Add, false},
        {"12abc", IntOperator::Add, 12.0f, IntOperator::Add, false},
        {"0.5x", IntOperator::Add, 0.5f, IntOperator::Multiply, false},
        {"0.5xd", IntOperator::Add, 0.5f, IntOperator::Multiply, true},
        {"0.5XD", IntOperator::Add, 0.5f, IntOperator::Multiply, true},
        {"0.5xu", IntOperator::Add, 0.5f, IntOperator::Multiply, false},
        {"0.5dx", IntOperator::Add, 0.5f, IntOperator::Multiply, true},
        {"-1.0x", IntOperator::Add, -1.0f, IntOperator::Multiply, false},
        {"3ma", IntOperator::Add, 3.0f, IntOperator::Max, false},
        {"3MA", IntOperator::Add, 3.0f, IntOperator::Max, false},
        {"5mi", IntOperator::Add, 5.0f, IntOperator::Min, false},
        {"2d", IntOperator::Add, 2.0f, IntOperator::Add, true},
        {"2u", IntOperator::Add, 2.0f, IntOperator::Add, false},
        {"2", IntOperator::Max, 2.0f, IntOperator::Max, false},
        {"x", IntOperator::Add, 0.0f, IntOperator::Multiply, false},
        {"INFINITE", IntOperator::Add, LargestFloat, IntOperator::Add, false},
        {"Infinite", IntOperator::Min, LargestFloat, IntOperator::Min, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const IntOperator op(c.text, c.defaultType);
        EXPECT_EQ(op.GetValue(), c.value);
        EXPECT_EQ(op.GetType(), c.type);
        EXPECT_EQ(op.IsRoundDown(), c.roundDown);
    }
}

TEST(IntOperatorTest, EmptyTextWarnsAndNullTextDoesNot)
{
    RulekeepTest::RecordingLog log;
    const RulekeepTest::RulesLibraryScope rules;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);

    const IntOperator fromNull(nullptr, IntOperator::Add);
    EXPECT_EQ(fromNull.GetValue(), 0.0f);
    EXPECT_TRUE(fromNull.IsAdd());
    EXPECT_TRUE(log.Lines().empty());

    const IntOperator fromEmpty("", IntOperator::Add);
    EXPECT_EQ(fromEmpty.GetValue(), 0.0f);
    EXPECT_TRUE(fromEmpty.IsAdd());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"GameplayWarning: Invalid IntOperator \n"});
}

TEST(IntOperatorTest, ApplyChangesTheIntegerAsTheTextSays)
{
    struct Case
    {
        const char* text;
        S32 before;
        S32 after;
    };
    const Case cases[] = {
        {"2", 3, 5},
        {"-1", 3, 2},
        {"infinite", 3, IntMax},
        {"INFINITE", -40, IntMax},
        {"0.5x", 5, 3},
        {"0.5xd", 5, 2},
        {"0.5xd", -5, -3},
        {"0.5x", -5, -2},
        {"0.5xu", 5, 3},
        {"-1.0x", 4, -4},
        {"0.0x", 7, 0},
        {"0.0xd", -7, 0},
        {"2x", 10000000, 16777215},
        {"2x", 8388608, 16777215},
        {"2x", 8388607, 16777214},
        {"3ma", 1, 3},
        {"3ma", 5, 5},
        {"5mi", 9, 5},
        {"5mi", 2, 2},
        {"2d", 1, 3},
        {"1.5", 1, 2},
        {"-1.5", 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " on " + std::to_string(c.before));
        S32 value = c.before;
        IntOperator(c.text, IntOperator::Add).Apply(value);
        EXPECT_EQ(value, c.after);
    }
}

TEST(IntOperatorTest, ApplyStaysInsideTheIntegerRange)
{
    struct Case
    {
        IntOperator op;
        S32 before;
        S32 after;
    };
    const Case cases[] = {
        {IntOperator(2), IntMax - 1, IntMax},
        {IntOperator(-1), IntMin, IntMin},
        {IntOperator(3e9f, IntOperator::Add), 5, IntMax},
        {IntOperator(-3e9f, IntOperator::Add), 5, IntMin + 5},
        {IntOperator(-3.0f, IntOperator::Multiply), 1000000000, IntMin},
        {IntOperator(LargestFloat, IntOperator::Multiply), -2, IntMin},
        {IntOperator(LargestFloat, IntOperator::Multiply), 2, 16777215},
        {IntOperator(-3e9f, IntOperator::Max), 7, 7},
        {IntOperator(3e9f, IntOperator::Min), 7, 7},
        {IntOperator(std::nanf(""), IntOperator::Multiply), 7, 7},
        {IntOperator(4.0f, static_cast<IntOperator::Type>(9)), 7, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.op.GetValue()) + " on " + std::to_string(c.before));
        S32 value = c.before;
        c.op.Apply(value);
        EXPECT_EQ(value, c.after);
    }
}

TEST(IntOperatorTest, IntValueTruncatesTowardZeroAndReadsInfiniteAsIntMax)
{
    struct Case
    {
        F32 value;
        S32 expected;
    };
    const Case cases[] = {
        {7.0f, 7},
        {2.7f, 2},
        {-2.7f, -2},
        {LargestFloat, IntMax},
        {3e9f, IntMax},
        {-3e9f, IntMin},
        {-LargestFloat, IntMin},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IntOperator(c.value, IntOperator::Add).GetIntValue(), c.expected);
    }
}

TEST(IntOperatorTest, HasEffectIsFalseOnlyForOperatorsThatChangeNothing)
{
    struct Case
    {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"0", false}, {"1x", false}, {"0ma", true}, {"0mi", true},
        {"0x", true}, {"1", true},   {"2x", true},  {"-1", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IntOperator(c.text, IntOperator::Add).HasEffect(), c.expected);
    }
}

TEST(IntOperatorTest, EqualityComparesAllFieldsButInequalityOnlyValues)
{
    struct Case
    {
        const char* lhs;
        const char* rhs;
        bool equal;
        bool unequal;
    };
    const Case cases[] = {
        {"2", "2", true, false},      {"2", "2x", false, false}, {"2", "2d", false, false},
        {"3ma", "3mi", false, false}, {"2", "3", false, true},   {"2x", "3x", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.lhs) + " vs " + c.rhs);
        const IntOperator lhs(c.lhs, IntOperator::Add);
        const IntOperator rhs(c.rhs, IntOperator::Add);
        EXPECT_EQ(lhs == rhs, c.equal);
        EXPECT_EQ(lhs != rhs, c.unequal);
    }
}

TEST(IntOperatorTest, ComparisonsWithNumbersLookAtTheValue)
{
    const IntOperator twoTimes("2x", IntOperator::Add);
    EXPECT_TRUE(twoTimes == 2);
    EXPECT_TRUE(2 == twoTimes);
    EXPECT_TRUE(twoTimes == 2.0f);
    EXPECT_TRUE(2.0f == twoTimes);
    EXPECT_FALSE(twoTimes != 2);
    EXPECT_FALSE(2 != twoTimes);
    EXPECT_FALSE(twoTimes != 2.0f);
    EXPECT_FALSE(2.0f != twoTimes);
    EXPECT_TRUE(twoTimes != 3);
    EXPECT_TRUE(3.5f != twoTimes);

    const IntOperator three(3);
    EXPECT_TRUE(three > twoTimes);
    EXPECT_TRUE(three > 2);
    EXPECT_TRUE(4 > three);
    EXPECT_TRUE(three > 2.5f);
    EXPECT_TRUE(3.5f > three);
    EXPECT_TRUE(three >= IntOperator("3x", IntOperator::Add));
    EXPECT_TRUE(three >= 3);
    EXPECT_TRUE(3 >= three);
    EXPECT_TRUE(three >= 3.0f);
    EXPECT_TRUE(3.0f >= three);
    EXPECT_TRUE(twoTimes < three);
    EXPECT_TRUE(three < 4);
    EXPECT_TRUE(2 < three);
    EXPECT_TRUE(three < 3.5f);
    EXPECT_TRUE(2.5f < three);
    EXPECT_FALSE(three < 3);
    EXPECT_FALSE(three > 3.0f);
}

TEST(IntOperatorTest, SumsAreAddOperatorsAndNegationKeepsTheOperation)
{
    const IntOperator halfDown(0.5f, IntOperator::Multiply, true);
    const IntOperator atLeastThree(3.0f, IntOperator::Max);

    const IntOperator sums[] = {halfDown + atLeastThree, halfDown + 3.0f, 3.0f + halfDown, halfDown + 3, 3 + halfDown};
    for (const IntOperator& sum : sums)
    {
        EXPECT_EQ(sum.GetValue(), 3.5f);
        EXPECT_TRUE(sum.IsAdd());
        EXPECT_FALSE(sum.IsRoundDown());
    }

    const IntOperator negated = -halfDown;
    EXPECT_EQ(negated.GetValue(), -0.5f);
    EXPECT_TRUE(negated.IsMultiply());
    EXPECT_FALSE(negated.IsRoundDown());
}
