#include "vimble/math/Scalar.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Vimble;

TEST(ScalarTest, ConstantsAreTheNearestFloats)
{
    EXPECT_EQ(GetEpsilon(), 1e-6f);
    EXPECT_EQ(2 * GetEpsilon(), 2e-6f);
    EXPECT_EQ(GetPi(), 3.1415927f);
    EXPECT_EQ(GetTwoPi(), 6.2831855f);
}

TEST(ScalarTest, IsEqualWithEpsilonRoundsTheDifferenceToSinglePrecision)
{
    struct Case
    {
        f64 a;
        f64 b;
        f32 epsilon;
        bool expected;
    };
    const Case cases[] = {
        {1.0, 1.000002, 2e-6f, true}, // the difference rounds to exactly 2e-6f
        {1.0, 1.0000021, 2e-6f, false}, {-3.0, -3.0, 0.0f, true},   {0.0, 1e-6, 1e-6f, true},
        {5.0, 5.5, 0.5f, true},         {5.0, 5.5001, 0.5f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsEqualWithEpsilon(c.a, c.b, c.epsilon), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(IsEqualWithEpsilon(c.b, c.a, c.epsilon), c.expected) << c.b << " vs " << c.a;
    }

    EXPECT_TRUE(IsEqualWithEpsilon(1.0, 1.000002));
    // In single precision 1.000002f lies 17 ulps (2.03e-6) above 1.
    EXPECT_FALSE(IsEqualWithEpsilon(1.0f, 1.000002f));
}

TEST(ScalarTest, IsNullWithEpsilonIncludesTheBound)
{
    struct Case
    {
        f32 x;
        f32 epsilon;
        bool expected;
    };
    const Case cases[] = {
        {0.0f, 1e-6f, true},     {1e-6f, 1e-6f, true},   {-1e-6f, 1e-6f, true},
        {1.5e-6f, 1e-6f, false}, {1.5e-6f, 2e-6f, true}, {std::numeric_limits<f32>::quiet_NaN(), 1e-6f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNullWithEpsilon(c.x, c.epsilon), c.expected) << c.x;

    EXPECT_FALSE(IsNullWithEpsilon(1.5e-6));
    EXPECT_TRUE(IsNullWithEpsilon(1e-6f));
}

TEST(ScalarTest, InRangeIncludesBothBounds)
{
    struct Case
    {
        f32 value;
        bool expected;
    };
    const Case cases[] = {{0.0f, true}, {1.0f, true}, {0.5f, true}, {-1e-7f, false}, {1.0000001f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(InRange(c.value, Float32(0), Float32(1)), c.expected) << c.value;

    const u8 multiplicity = 4;
    EXPECT_TRUE(Vimble::InRange<u8>(multiplicity, 1, 4));
    EXPECT_FALSE(Vimble::InRange<u8>(0, 1, 4));
}

TEST(ScalarTest, ClampAndSign)
{
    EXPECT_EQ(Clamp(-2.0f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Clamp(2.0f, -1.0f, 1.0f), 1.0f);
    EXPECT_EQ(Clamp(0.25f, -1.0f, 1.0f), 0.25f);
    EXPECT_EQ(Clamp<s32>(7, 0, 5), 5);

    EXPECT_EQ(Sign(0.0f), 0.0f);
    EXPECT_EQ(Sign(-0.0f), 0.0f);
    EXPECT_EQ(Sign(1e-30f), 1.0f);
    EXPECT_EQ(Sign(-3.0f), -1.0f);
    EXPECT_EQ(Sign<s32>(-7), -1);
}

TEST(ScalarTest, FloorLog2CountsShiftsDownToOne)
{
    struct Case
    {
        U32 value;
        U32 expected;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {4095, 11}, {4096, 12}, {0xFFFFFFFFu, 31}};
    for (const Case& c : cases)
        EXPECT_EQ(FloorLog2(c.value), c.expected) << c.value;
}

TEST(ScalarTest, IsAlignedWorksInTheValuesWidth)
{
    EXPECT_TRUE(IsAligned(4096u, 4096u));
    EXPECT_FALSE(IsAligned(4100u, 4096u));
    EXPECT_TRUE(IsAligned(U64(0x100000000ull), U64(4096)));
    EXPECT_FALSE(IsAligned(U64(0x100000200ull), U64(4096)));
    EXPECT_TRUE(IsAligned(U64(0x100000200ull), U64(512)));
}

TEST(ScalarTest, RangesOverlapOnlyWhenTheyShareAPosition)
{
    struct Case
    {
        U64 start1;
        U64 end1;
        U64 start2;
        U64 end2;
        bool expected;
    };
    const Case cases[] = {
        {0, 10, 5, 15, true},   // overlapping
        {5, 15, 0, 10, true},   //
        {0, 10, 2, 3, true},    // nested
        {0, 10, 10, 20, false}, // touching at 10
        {10, 20, 0, 10, false}, //
        {0, 10, 11, 20, false}, // apart
        {20, 11, 10, 0, false}, // both given end first, apart
        {15, 5, 10, 0, true},   // both given end first, overlapping
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangesOverlap(c.start1, c.end1, c.start2, c.end2), c.expected)
            << c.start1 << ".." << c.end1 << " and " << c.start2 << ".." << c.end2;
}

TEST(ScalarTest, SaturateToS32TruncatesAndSaturates)
{
    struct Case
    {
        f64 value;
        S32 expected;
    };
    const Case cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {2147483647.0, 2147483647},
        {2147483647.5, 2147483647},
        {3e9, 2147483647},
        {-2147483648.0, std::numeric_limits<S32>::min()},
        {-2147483648.5, std::numeric_limits<S32>::min()},
        {-3e9, std::numeric_limits<S32>::min()},
        {std::numeric_limits<f64>::infinity(), 2147483647},
        {std::numeric_limits<f64>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaturateToS32(c.value), c.expected) << c.value;
}
