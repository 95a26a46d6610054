#include "vimble/math/Quaternion4.h"

#include "support/MathExpectations.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace Vimble;
using Vec3 = Vector3<f32>;

namespace
{
Quaternion AxisAngle(const Vec3& axis, f32 angle)
{
    Quaternion q;
    q.SetAxisAngle(axis, angle);
    return q;
}

// q and -q are the same rotation.
::testing::AssertionResult IsSameRotation(const Quaternion& actual, const Quaternion& expected, double tolerance)
{
    if (VimbleTest::IsNear(actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    const Quaternion negated(-expected.x, -expected.y, -expected.z, -expected.w);
    return VimbleTest::IsNear(actual, negated, tolerance);
}
} // namespace

TEST(Quaternion4Test, LayoutAndIdentity)
{
    static_assert(alignof(Quaternion) == 16);
    EXPECT_EQ(Quaternion::GetIdentity(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    const Quaternion q(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(q.GetData()[0], 1.0f);
    EXPECT_EQ(q.GetData()[3], 4.0f);
}

TEST(Quaternion4Test, SetAxisAngle)
{
    struct Case
    {
        Vec3 axis;
        f32 angle;
        Quaternion expected;
    };
    const f32 pi = GetPi();
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 1.25f, {0.0f, 0.0f, 0.0f, 1.0f}},
        {{1e-6f, 0.0f, 0.0f}, pi, {0.0f, 0.0f, 0.0f, 1.0f}}, // no longer than the tolerance
        {{0.0f, 0.0f, 2.0f}, pi, {0.0f, 0.0f, 1.0f, std::cos(pi / 2)}},
        {{3.0f, 0.0f, 0.0f}, pi / 2, {std::sin(pi / 4), 0.0f, 0.0f, std::cos(pi / 4)}},
        {{0.0f, -1.0f, 0.0f}, pi / 3, {0.0f, -0.5f, 0.0f, std::cos(pi / 6)}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(VimbleTest::IsNear(AxisAngle(c.axis, c.angle), c.expected, 1e-7)) << c.axis.x << c.axis.z;

    Quaternion q;
    q.SetRotationY(pi / 3);
    EXPECT_EQ(q, AxisAngle(Vec3::GetUnitY(), pi / 3));
}

TEST(Quaternion4Test, ProductAppliesTheRightOperandFirst)
{
    const Quaternion aboutZ = AxisAngle(Vec3::GetUnitZ(), GetPi() / 2);
    const Quaternion aboutX = AxisAngle(Vec3::GetUnitX(), GetPi() / 2);
    // X about Z gives Y; Y about X gives Z.
    EXPECT_TRUE(VimbleTest::IsNear((aboutX * aboutZ).Rotate(Vec3::GetUnitX()), Vec3::GetUnitZ(), 1e-6));
    // X about X stays X; X about Z gives Y.
    EXPECT_TRUE(VimbleTest::IsNear((aboutZ * aboutX).Rotate(Vec3::GetUnitX()), Vec3::GetUnitY(), 1e-6));

    Quaternion inPlace = aboutX;
    inPlace *= aboutZ;
    EXPECT_EQ(inPlace, aboutX * aboutZ);
    EXPECT_EQ(Quaternion::GetIdentity() * aboutZ, aboutZ);
}

TEST(Quaternion4Test, RotateClearsTheWLane)
{
    const Quaternion q = AxisAngle(Vec3::GetUnitZ(), GetPi() / 2);
    const Vector4<f32> rotated = q.Rotate(Vector4<f32>(1.0f, 0.0f, 5.0f, 7.0f));
    EXPECT_TRUE(VimbleTest::IsNear(rotated, Vector4<f32>(0.0f, 1.0f, 5.0f, 0.0f), 1e-6));
    EXPECT_EQ(rotated.w, 0.0f);
}

TEST(Quaternion4Test, EulerAnglesAreYawThenPitchThenRoll)
{
    const f32 yaw = 0.3f;
    const f32 pitch = -0.7f;
    const f32 roll = 1.1f;
    Quaternion fromAngles;
    fromAngles.SetEulerAngles(yaw, pitch, roll);
    const Quaternion product =
        AxisAngle(Vec3::GetUnitY(), yaw) * AxisAngle(Vec3::GetUnitX(), pitch) * AxisAngle(Vec3::GetUnitZ(), roll);
    EXPECT_TRUE(VimbleTest::IsNear(fromAngles, product, 1e-6));
}

TEST(Quaternion4Test, EulerRoundTripForPitchInsideTheOpenHalfTurn)
{
    struct Case
    {
        Vec3 angles; // yaw, pitch, roll
        f64 tolerance;
    };
    // Yaw and roll lose precision as the pitch nears pi/2.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0},     {{0.5f, 0.0f, 0.0f}, 1e-6},      {{0.0f, 0.5f, 0.0f}, 1e-6},
        {{0.0f, 0.0f, 0.5f}, 1e-6},    {{0.3f, -0.7f, 1.1f}, 1e-6},     {{-2.5f, 1.2f, -3.0f}, 1e-6},
        {{3.0f, -1.5f, 2.0f}, 1e-6},   {{2.0f, 0.001f, -0.001f}, 1e-6}, {{-3.1f, -0.4f, 3.1f}, 1e-6},
        {{-1.0f, 1.55f, 0.25f}, 1e-5},
    };
    for (const Case& c : cases)
    {
        Quaternion q;
        q.SetEulerAngles(c.angles.x, c.angles.y, c.angles.z);
        EXPECT_TRUE(VimbleTest::IsNear(q.GetEulerAngles(), c.angles, c.tolerance))
            << c.angles.x << ", " << c.angles.y << ", " << c.angles.z;
    }
}

TEST(Quaternion4Test, EulerAnglesAtPitchHalfPiPutTheTurnIntoRoll)
{
    // X(pi/2) Z(-pi/2): at pitch pi/2 yaw and roll turn about the same axis,
    // and the conversion gives the whole turn to roll.
    const Quaternion q(0.5f, 0.5f, -0.5f, 0.5f);
    const Vec3 angles = q.GetEulerAngles();
    EXPECT_EQ(angles, Vec3(0.0f, GetPi() / 2, -GetPi() / 2));

    Quaternion back;
    back.SetEulerAngles(angles.x, angles.y, angles.z);
    EXPECT_TRUE(VimbleTest::IsNear(back, q, 1e-7));
}

TEST(Quaternion4Test, RotationMatrixRoundTripCoversEveryBranch)
{
    struct Case
    {
        Vec3 axis;
        f32 angle;
    };
    // Small angles take the trace branch; half turns about X, Y and Z take the
    // branches led by m00, m11 and m22.
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, 0.0f},  {{1.0f, 2.0f, 3.0f}, 0.8f},   {{1.0f, 0.0f, 0.0f}, 3.1f},
        {{0.0f, 1.0f, 0.0f}, 3.1f},  {{0.0f, 0.0f, 1.0f}, 3.1f},   {{1.0f, 0.1f, -0.2f}, GetPi()},
        {{-0.1f, 1.0f, 0.3f}, 2.9f}, {{0.2f, 0.3f, -1.0f}, -2.8f}, {{1.0f, 1.0f, 1.0f}, 2.0f},
    };
    for (const Case& c : cases)
    {
        const Quaternion q = AxisAngle(c.axis, c.angle);
        f32 m[3][3];
        q.GetRotationMatrix(m);
        Quaternion back;
        back.SetFromRotationMatrix(m);
        EXPECT_TRUE(IsSameRotation(back, q, 2e-6)) << c.axis.x << ", " << c.axis.y << ", " << c.axis.z;
    }
}

TEST(Quaternion4Test, RotationMatrixUsesTheColumnVectorConvention)
{
    f32 m[3][3];
    AxisAngle(Vec3::GetUnitZ(), GetPi() / 2).GetRotationMatrix(m);
    // The image of X, (m00, m10, m20), is Y.
    EXPECT_NEAR(m[0][0], 0.0f, 1e-6);
    EXPECT_NEAR(m[1][0], 1.0f, 1e-6);
    EXPECT_NEAR(m[2][0], 0.0f, 1e-6);
}

TEST(Quaternion4Test, SlerpOfEqualQuaternionsReturnsTheSecondUnchanged)
{
    const Quaternion identity = Quaternion::GetIdentity();
    const Quaternion result = Slerp(identity, identity, 0.5f);
    EXPECT_EQ(std::memcmp(&result, &identity, sizeof result), 0);

    // Opposite signs: the dot is exactly -1.
    const Quaternion negated(0.0f, 0.0f, 0.0f, -1.0f);
    EXPECT_EQ(Slerp(identity, negated, 0.25f), negated);
}

TEST(Quaternion4Test, SlerpFollowsTheShorterArc)
{
    struct Case
    {
        Quaternion from;
        Quaternion to;
        f32 t;
        Quaternion expected;
    };
    const f32 pi = GetPi();
    const Quaternion identity = Quaternion::GetIdentity();
    const Quaternion quarterTurn = AxisAngle(Vec3::GetUnitZ(), pi / 2);
    const Quaternion negatedQuarterTurn(-quarterTurn.x, -quarterTurn.y, -quarterTurn.z, -quarterTurn.w);
    const Case cases[] = {
        {identity, quarterTurn, 0.0f, identity},
        {identity, quarterTurn, 1.0f, quarterTurn},
        {identity, quarterTurn, 0.5f, AxisAngle(Vec3::GetUnitZ(), pi / 4)},
        {identity, quarterTurn, 0.25f, AxisAngle(Vec3::GetUnitZ(), pi / 8)},
        // The same end rotation given as -q: the short way round, and the result stays on q0's side.
        {identity, negatedQuarterTurn, 0.5f, AxisAngle(Vec3::GetUnitZ(), pi / 4)},
    };
    for (const Case& c : cases)
    {
        const Quaternion result = Slerp(c.from, c.to, c.t);
        EXPECT_TRUE(VimbleTest::IsNear(result, c.expected, 1e-6)) << c.t;
    }
}

TEST(Quaternion4Test, SlerpOutsideTheUnitRangeReportsAndExtrapolates)
{
    const Quaternion identity = Quaternion::GetIdentity();
    const Quaternion quarterTurn = AxisAngle(Vec3::GetUnitZ(), GetPi() / 2);
    VimbleTest::RecordingAssertHandler recorder;
    const Quaternion result = Slerp(identity, quarterTurn, 1.5f);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "InRange(t, Float32(0), Float32(1))");
    EXPECT_EQ(recorder.Records()[0].message, "");
    EXPECT_TRUE(VimbleTest::IsNear(result, AxisAngle(Vec3::GetUnitZ(), 3 * GetPi() / 4), 1e-6));
}

TEST(Quaternion4Test, NormalizeScalesToUnitLengthAndLeavesZeroNonFinite)
{
    Quaternion q(0.0f, 3.0f, 0.0f, 4.0f);
    q.Normalize();
    EXPECT_TRUE(VimbleTest::IsNear(q, Quaternion(0.0f, 0.6f, 0.0f, 0.8f), 1e-7));

    Quaternion zero(0.0f, 0.0f, 0.0f, 0.0f);
    zero.Normalize();
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.w));
}
