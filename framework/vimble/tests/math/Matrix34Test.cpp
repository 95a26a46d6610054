#include "vimble/math/Matrix34.h"

#include "support/MathExpectations.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Vimble;
using Mat34 = Matrix34<f32>;
using Vec3 = Vector3<f32>;

namespace
{
Mat34 Translation(f32 x, f32 y, f32 z)
{
    Mat34 m;
    m.BuildTranslation(Vec3(x, y, z));
    return m;
}

Mat34 Rotation(const Vec3& axis, f32 angle, const Vec3& translation)
{
    Mat34 m;
    m.BuildRotation(axis, angle);
    m.SetTranslation(translation);
    return m;
}

const Vec3 g_UnitDiagonal(0.48f, 0.6f, 0.64f);
} // namespace

TEST(Matrix34Test, RowByRowValuesAreStoredAsColumns)
{
    const Mat34 m(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f);
    EXPECT_EQ(m.GetColumn(0), Vec3(1.0f, 5.0f, 9.0f));
    EXPECT_EQ(m.GetColumn(3), Vec3(4.0f, 8.0f, 12.0f));
    EXPECT_EQ(m.GetTranslation(), Vec3(4.0f, 8.0f, 12.0f));
    EXPECT_EQ(m(1, 3), 8.0f);
    EXPECT_EQ(m(2, 3), 12.0f);

    // The raw elements, column after column: the layout other modules read.
    const f32 stored[12] = {1.0f, 5.0f, 9.0f, 2.0f, 6.0f, 10.0f, 3.0f, 7.0f, 11.0f, 4.0f, 8.0f, 12.0f};
    EXPECT_EQ(std::memcmp(m.GetData(), stored, sizeof stored), 0);

    f32 rows[3][4];
    m.GetRowMajor(rows);
    EXPECT_EQ(rows[1][3], 8.0f);
    EXPECT_EQ(m.GetRow(2), Vector4<f32>(9.0f, 10.0f, 11.0f, 12.0f));
}

TEST(Matrix34Test, IndexErrorsAreReported)
{
    VimbleTest::ExpectElementReads(Mat34(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f),
                                   {
                                       {2, 3, 12.0f, {}},
                                       {0, 4, 4.0f, {"((i < 3) && (j < 4)) / Index out-of-range"}},
                                       {3, 0, 9.0f, {"((i < 3) && (j < 4)) / Index out-of-range", "i < 3 / "}},
                                   });

    Mat34 m = Mat34::GetIdentity();
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(m.GetColumn(4), m.GetTranslation());
    m.SetRow(3, Vector4<f32>(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(m.GetRow(2), Vector4<f32>(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(recorder.ConditionsAndMessages(),
              (std::vector<std::string>{"(i < 4) / Index out-of-range", "(i < 3) / Index out-of-range"}));
}

TEST(Matrix34Test, TranslationMovesPointsAndNotDirections)
{
    const Mat34 m = Translation(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(m.TransformPoint(Vec3(1.0f, 1.0f, 1.0f)), Vec3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(m.TransformDirection(Vec3(1.0f, 1.0f, 1.0f)), Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(m.TransformPoint(Vector4<f32>(1.0f, 1.0f, 1.0f, 0.0f)), Vector4<f32>(2.0f, 3.0f, 4.0f, 1.0f));

    Mat34 moved = Rotation(Vec3::GetUnitZ(), 1.0f, Vec3(5.0f, 5.0f, 5.0f));
    moved.SetTranslation(Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(VimbleTest::IsNear(moved, Rotation(Vec3::GetUnitZ(), 1.0f, Vec3(1.0f, 2.0f, 3.0f)), 0.0));
}

TEST(Matrix34Test, ProductAppliesTheRightOperandFirst)
{
    struct Case
    {
        Mat34 a;
        Mat34 b;
    };
    const Case cases[] = {
        {Rotation(Vec3::GetUnitZ(), GetPi() / 2, Vec3::GetZero()), Translation(1.0f, 2.0f, 3.0f)},
        {Translation(1.0f, 2.0f, 3.0f), Rotation(Vec3::GetUnitZ(), GetPi() / 2, Vec3::GetZero())},
        {Rotation(g_UnitDiagonal, 0.7f, Vec3(-1.0f, 0.5f, 2.0f)),
         Rotation(Vec3::GetUnitX(), -2.0f, Vec3(3.0f, 0.0f, 1.0f))},
        {Mat34(2.0f, 0.5f, 0.0f, 1.0f, 0.0f, 3.0f, 1.0f, -1.0f, 0.25f, 0.0f, 1.5f, 4.0f),
         Translation(-2.0f, 1.0f, 0.5f)},
    };
    const Vec3 points[] = {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {-3.0f, 0.5f, 2.0f}};
    for (const Case& c : cases)
    {
        const Mat34 product = c.a * c.b;
        for (const Vec3& p : points)
            EXPECT_TRUE(VimbleTest::IsNear(product.TransformPoint(p), c.a.TransformPoint(c.b.TransformPoint(p)), 2e-6));
        Mat34 inPlace = c.a;
        inPlace *= c.b;
        EXPECT_TRUE(VimbleTest::IsNear(inPlace, product, 0.0));
    }

    // A quarter turn about Z after a translation by (1, 2, 3): (1, 1, 1) -> (2, 3, 4) -> (-3, 2, 4).
    const Mat34 product = cases[0].a * cases[0].b;
    EXPECT_TRUE(VimbleTest::IsNear(product.TransformPoint(Vec3(1.0f, 1.0f, 1.0f)), Vec3(-3.0f, 2.0f, 4.0f), 1e-6));
}

TEST(Matrix34Test, InvertReportsANearlySingularMatrixAndLeavesItUnchanged)
{
    const Mat34 cases[] = {
        {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 2.0f, 0.0f, 0.0f, 5e-7f, 3.0f},   // determinant 5e-7
        {1e-2f, 0.0f, 0.0f, 0.0f, 0.0f, 1e-2f, 0.0f, 0.0f, 0.0f, 0.0f, 9e-3f, 0.0f}, // determinant 9e-7
        {1.0f, 2.0f, 3.0f, 4.0f, 2.0f, 4.0f, 6.0f, 5.0f, 0.0f, 1.0f, 0.0f, 6.0f},    // dependent rows
        {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f},    // no linear part
        {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1e-7f, 0.0f},   // determinant 1e-7
    };
    for (const Mat34& original : cases)
    {
        Mat34 m = original;
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_FALSE(m.Invert());
        EXPECT_EQ(recorder.ConditionsAndMessages(),
                  std::vector<std::string>{"isNotNullWithEpsilon / Division by zero"});
        EXPECT_EQ(std::memcmp(&m, &original, sizeof m), 0);
    }
}

TEST(Matrix34Test, InverseRoundTrips)
{
    const Mat34 cases[] = {
        Mat34::GetIdentity(),
        Translation(1.0f, -2.0f, 3.0f),
        Rotation(g_UnitDiagonal, 2.1f, Vec3(4.0f, -5.0f, 6.0f)),
        {2.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.0f, 2.0f, 0.0f, 0.0f, 4.0f, -3.0f},
        {2.0f, 0.5f, 0.0f, 1.0f, 0.0f, 3.0f, 1.0f, -1.0f, 0.25f, 0.0f, 1.5f, 4.0f},
        {0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 0.2f, 7.0f}, // determinant 2e-3
    };
    const Vec3 points[] = {{1.0f, 1.0f, 1.0f}, {-3.0f, 0.5f, 2.0f}};
    for (const Mat34& m : cases)
    {
        Mat34 inverse = m;
        ASSERT_TRUE(inverse.Invert());
        EXPECT_TRUE(VimbleTest::IsNear(m * inverse, Mat34::GetIdentity(), 2e-6));
        EXPECT_TRUE(VimbleTest::IsNear(inverse * m, Mat34::GetIdentity(), 2e-6));
        for (const Vec3& p : points)
            EXPECT_TRUE(VimbleTest::IsNear(inverse.TransformPoint(m.TransformPoint(p)), p, 4e-6));
    }
}

TEST(Matrix34Test, GeneralAndRigidInversesAgreeOnRigidMatrices)
{
    const Mat34 cases[] = {
        Rotation(g_UnitDiagonal, 2.1f, Vec3(4.0f, -5.0f, 6.0f)),
        Rotation(Vec3::GetUnitY(), -0.3f, Vec3(0.0f, 10.0f, 0.0f)),
        Translation(7.0f, 8.0f, 9.0f),
    };
    const Vec3 point(-3.0f, 0.5f, 2.0f);
    for (const Mat34& m : cases)
    {
        Mat34 general = m;
        ASSERT_TRUE(general.Invert());
        Mat34 rigid = m;
        rigid.InvertRigid();
        EXPECT_TRUE(VimbleTest::IsNear(rigid, general, 2e-6));
        EXPECT_TRUE(VimbleTest::IsNear(m.InverseTransformPoint(m.TransformPoint(point)), point, 2e-6));
        EXPECT_TRUE(VimbleTest::IsNear(m.TransposedTransformDirection(m.TransformDirection(point)), point, 2e-6));
    }

    // With scale only the general inverse is a true inverse.
    const Mat34 scale(2.0f, 0.0f, 0.0f, 1.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 8.0f, 0.0f);
    Mat34 general = scale;
    ASSERT_TRUE(general.Invert());
    EXPECT_TRUE(VimbleTest::IsNear(
        general, Mat34(0.5f, 0.0f, 0.0f, -0.5f, 0.0f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.125f, 0.0f), 0.0));
    Mat34 rigid = scale;
    rigid.InvertRigid();
    EXPECT_FALSE(VimbleTest::IsNear(scale * rigid, Mat34::GetIdentity(), 1e-3));
}

TEST(Matrix34Test, AxisAngleRotationIsCounterClockwise)
{
    const Mat34 m = Rotation(Vec3::GetUnitZ(), GetPi() / 2, Vec3::GetZero());
    EXPECT_TRUE(VimbleTest::IsNear(m.GetAxisX(), Vec3::GetUnitY(), 1e-6));
    EXPECT_TRUE(VimbleTest::IsNear(m.GetAxisY(), -Vec3::GetUnitX(), 1e-6));
    EXPECT_TRUE(VimbleTest::IsNear(m.GetAxisZ(), Vec3::GetUnitZ(), 1e-7));
    EXPECT_EQ(m.GetTranslation(), Vec3::GetZero());
}

TEST(Matrix34Test, AxisAngleRotationReportsAnAxisNotOfUnitLength)
{
    Mat34 m;
    VimbleTest::RecordingAssertHandler recorder;
    m.BuildRotation(Vec3(0.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(recorder.ConditionsAndMessages(), std::vector<std::string>{"Operand.IsNormalized() / "});
    // The axis is used as it is: t = 0 at angle 0, so the result is still the identity.
    EXPECT_TRUE(VimbleTest::IsNear(m, Mat34::GetIdentity(), 0.0));
}

TEST(Matrix34Test, QuaternionConversions)
{
    struct Case
    {
        Vec3 axis;
        f32 angle;
    };
    const Case cases[] = {
        {Vec3::GetUnitZ(), 0.0f},  {g_UnitDiagonal, 0.7f},          {Vec3::GetUnitX(), 3.0f},
        {Vec3::GetUnitY(), -3.0f}, {Vec3(0.0f, 0.6f, -0.8f), 2.5f}, {Vec3(0.8f, 0.0f, 0.6f), GetPi()},
    };
    const Vec3 point(-3.0f, 0.5f, 2.0f);
    for (const Case& c : cases)
    {
        Quaternion q;
        q.SetAxisAngle(c.axis, c.angle);
        Mat34 fromQuaternion = Translation(1.0f, 2.0f, 3.0f);
        fromQuaternion.BuildRotation(q);
        EXPECT_EQ(fromQuaternion.GetTranslation(), Vec3::GetZero());
        EXPECT_TRUE(VimbleTest::IsNear(fromQuaternion, Rotation(c.axis, c.angle, Vec3::GetZero()), 2e-6));
        EXPECT_TRUE(VimbleTest::IsNear(fromQuaternion.TransformPoint(point), q.Rotate(point), 4e-6));

        const Quaternion back = fromQuaternion.GetRotation();
        const f32 sign = Dot(back, q) < 0.0f ? -1.0f : 1.0f;
        EXPECT_TRUE(VimbleTest::IsNear(Quaternion(back.x * sign, back.y * sign, back.z * sign, back.w * sign), q, 2e-6))
            << c.angle;
    }
}
