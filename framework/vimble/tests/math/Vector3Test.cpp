#include "vimble/math/Vector3.h"

#include "vimble/math/Vector4.h"

#include "support/MathExpectations.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Vimble;
using Vec3 = Vector3<f32>;

TEST(Vector3Test, ConstantsAndConversions)
{
    EXPECT_EQ(Vec3::GetZero(), Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vec3::GetOne(), Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Vec3::GetUnitX(), Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vec3::GetUnitY(), Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vec3::GetUnitZ(), Vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Vec3(Vector2<f32>(1.0f, 2.0f)), Vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vec3(Vector4<f32>(1.0f, 2.0f, 3.0f, 4.0f)), Vec3(1.0f, 2.0f, 3.0f));
}

TEST(Vector3Test, ReadingIndexThreeReportsAndReadsZ)
{
    const Vec3 v(1.0f, 2.0f, 3.0f);
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(v[0] + v[1] + v[2], 6.0f);
    EXPECT_EQ(recorder.Count(), 0u);

    EXPECT_EQ(v[3], 3.0f);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "i < 3");
    EXPECT_EQ(recorder.Records()[0].message, "");
}

TEST(Vector3Test, NullWithEpsilonTestsEveryComponent)
{
    struct Case
    {
        Vec3 v;
        bool expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 1e-6f}, true},
        {{0.0f, 2e-6f, 0.0f}, false},
        {{-1e-6f, 1e-6f, -1e-6f}, true},
        {{1.5e-6f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.v.NullWithEpsilon(), c.expected) << c.v.x << ", " << c.v.y << ", " << c.v.z;
}

TEST(Vector3Test, FreeFormsDoubleTheTolerance)
{
    struct Case
    {
        f32 offset;
        bool member;
        bool free;
    };
    // Offsets from zero, where a float holds them without rounding to a coarse grid.
    const Case cases[] = {
        {0.9e-6f, true, true},
        {1.5e-6f, false, true},
        {2e-6f, false, true},
        {2.5e-6f, false, false},
    };
    for (const Case& c : cases)
    {
        const Vec3 offset(0.0f, c.offset, 0.0f);
        EXPECT_EQ(offset.NullWithEpsilon(), c.member) << c.offset;
        EXPECT_EQ(IsNullWithEpsilon(offset), c.free) << c.offset;
        EXPECT_EQ(offset.EqualWithEpsilon(Vec3::GetZero()), c.member) << c.offset;
        EXPECT_EQ(IsEqualWithEpsilon(offset, Vec3::GetZero()), c.free) << c.offset;
    }
}

TEST(Vector3Test, IsNormalizedAllowsTwoRootThreeTimesTheTolerance)
{
    struct Case
    {
        Vec3 v;
        bool expected;
    };
    // y * y = 3e-6 and 4e-6: squared lengths 1 + 3e-6 and 1 + 4e-6.
    const Case cases[] = {
        {{1.0f, std::sqrt(3e-6f), 0.0f}, true},
        {{1.0f, std::sqrt(4e-6f), 0.0f}, false},
        {{0.0f, 0.0f, -1.0f}, true},
        {{0.6f, 0.8f, 0.0f}, true},
        {{1.0f, 1.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.v.IsNormalized(), c.expected) << c.v.GetSquareLength() - 1.0f;
}

TEST(Vector3Test, CrossAndDot)
{
    EXPECT_EQ(Cross(Vec3::GetUnitX(), Vec3::GetUnitY()), Vec3::GetUnitZ());
    EXPECT_EQ(Vec3::GetUnitY().Cross(Vec3::GetUnitZ()), Vec3::GetUnitX());
    EXPECT_EQ(Cross(Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 5.0f, 6.0f)), Vec3(-3.0f, 6.0f, -3.0f));
    EXPECT_EQ(Dot(Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 5.0f, 6.0f)), 32.0f);
    EXPECT_EQ(Vec3::MultiplyComponents(Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 5.0f, 6.0f)), Vec3(4.0f, 10.0f, 18.0f));
}

TEST(Vector3Test, NormalizeScalesToUnitLengthAndLeavesZeroNonFinite)
{
    Vec3 v(0.0f, 3.0f, -4.0f);
    v.Normalize();
    EXPECT_EQ(v, Vec3(0.0f, 0.6f, -0.8f));
    EXPECT_TRUE(v.IsNormalized());

    Vec3 zero = Vec3::GetZero();
    zero.Normalize();
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(zero.z));
}

TEST(Vector3Test, AnglesBetweenUnitVectors)
{
    struct Case
    {
        Vec3 v0;
        Vec3 v1;
        Vec3 axis;
        f32 sine;
        f32 angle;
    };
    const f32 halfPi = GetPi() / 2;
    const Vec3 diagonal(std::sqrt(0.5f), std::sqrt(0.5f), 0.0f);
    const Case cases[] = {
        {Vec3::GetUnitX(), Vec3::GetUnitY(), Vec3::GetUnitZ(), 1.0f, halfPi},
        {Vec3::GetUnitY(), Vec3::GetUnitX(), Vec3::GetUnitZ(), -1.0f, -halfPi},
        {Vec3::GetUnitX(), Vec3::GetUnitY(), -Vec3::GetUnitZ(), -1.0f, -halfPi},
        {Vec3::GetUnitX(), diagonal, Vec3::GetUnitZ(), std::sqrt(0.5f), GetPi() / 4},
        {Vec3::GetUnitX(), Vec3::GetUnitX(), Vec3::GetUnitZ(), 0.0f, 0.0f},
        {Vec3::GetUnitX(), -Vec3::GetUnitX(), Vec3::GetUnitZ(), 0.0f, GetPi()},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Vec3::CosAngle(c.v0, c.v1), Dot(c.v0, c.v1), 0.0f);
        EXPECT_NEAR(Vec3::SignedSine(c.v0, c.v1, c.axis), c.sine, 1e-6f);
        EXPECT_NEAR(Vec3::SignedAngle(c.v0, c.v1, c.axis), c.angle, 1e-6f);
    }
}

TEST(Vector3Test, AnglesReportInputsNotOfUnitLength)
{
    struct Case
    {
        Vec3 v0;
        Vec3 v1;
        Vec3 axis;
        std::vector<std::string> expected;
    };
    const Vec3 x = Vec3::GetUnitX();
    const Vec3 y = Vec3::GetUnitY();
    const Vec3 z = Vec3::GetUnitZ();
    const Case cases[] = {
        {x * 2.0f, y, z, {"IsEqualWithEpsilon(v0.GetLength(), T(1))"}},
        {x, y * 0.5f, z, {"IsEqualWithEpsilon(v1.GetLength(), T(1))"}},
        {x, y, z * 3.0f, {"IsEqualWithEpsilon(axis.GetLength(), T(1))"}},
        {x * 2.0f,
         y * 2.0f,
         z,
         {"IsEqualWithEpsilon(v0.GetLength(), T(1))", "IsEqualWithEpsilon(v1.GetLength(), T(1))"}},
    };
    for (const Case& c : cases)
    {
        VimbleTest::RecordingAssertHandler recorder;
        const f32 angle = Vec3::SignedAngle(c.v0, c.v1, c.axis);
        EXPECT_EQ(recorder.Conditions(), c.expected);
        EXPECT_TRUE(std::isfinite(angle));
    }
}
