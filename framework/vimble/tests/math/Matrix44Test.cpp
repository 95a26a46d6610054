#include "vimble/math/Matrix44.h"

#include "support/MathExpectations.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace Vimble;
using Mat34 = Matrix34<f32>;
using Mat44 = Matrix44<f32>;
using Vec3 = Vector3<f32>;
using Vec4 = Vector4<f32>;

namespace
{
const Mat44 g_Counting(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f,
                       16.0f);

const Vec3 g_UnitDiagonal(0.48f, 0.6f, 0.64f);
} // namespace

TEST(Matrix44Test, RowByRowValuesAreStoredAsAlignedColumns)
{
    EXPECT_EQ(g_Counting.GetColumn(0), Vec4(1.0f, 5.0f, 9.0f, 13.0f));
    EXPECT_EQ(g_Counting.GetRow(1), Vec4(5.0f, 6.0f, 7.0f, 8.0f));
    EXPECT_EQ(g_Counting(3, 2), 15.0f);
    const f32 stored[16] = {1.0f, 5.0f, 9.0f,  13.0f, 2.0f, 6.0f, 10.0f, 14.0f,
                            3.0f, 7.0f, 11.0f, 15.0f, 4.0f, 8.0f, 12.0f, 16.0f};
    EXPECT_EQ(std::memcmp(g_Counting.GetData(), stored, sizeof stored), 0);

    Mat44 matrices[2];
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&matrices[1]) % 16, 0u);

    Mat44 m;
    m.SetRows(g_Counting.GetRow(0), g_Counting.GetRow(1), g_Counting.GetRow(2), g_Counting.GetRow(3));
    EXPECT_TRUE(VimbleTest::IsNear(m, g_Counting, 0.0));
    m.SetRow(0, Vec4(0.0f, 0.0f, 0.0f, 0.0f));
    m.SetColumn(3, Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(m.GetRow(0), Vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(Matrix44Test, IndexErrorsAreReported)
{
    VimbleTest::ExpectElementReads(
        g_Counting,
        {
            {3, 3, 16.0f, {}},
            {0, 4, 4.0f, {"((i < 4) && (j < 4)) / Index out-of-range"}},
            {4, 0, 13.0f, {"((i < 4) && (j < 4)) / Index out-of-range", "i < 4 / ", "Idx <= 3 / Index out-of-range"}},
        });

    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(g_Counting.GetRow(4), g_Counting.GetRow(3));
    EXPECT_EQ(g_Counting.GetColumn(7), g_Counting.GetColumn(3));
    EXPECT_EQ(recorder.ConditionsAndMessages(),
              (std::vector<std::string>{"(i < 4) / Index out-of-range", "(i < 4) / Index out-of-range"}));
}

TEST(Matrix44Test, FromAffineAddsTheRowZeroZeroZeroOne)
{
    const Mat34 affine(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f);
    const Mat44 m(affine);
    EXPECT_TRUE(VimbleTest::IsNear(
        m, Mat44(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f, 12.0f, 0.0f, 0.0f, 0.0f, 1.0f),
        0.0));
    EXPECT_TRUE(VimbleTest::IsNear(Mat44(Mat34::GetIdentity()), Mat44::GetIdentity(), 0.0));
}

TEST(Matrix44Test, ProductAgreesWithTheAffineProduct)
{
    struct Case
    {
        Mat34 a;
        Mat34 b;
    };
    Mat34 rotation;
    rotation.BuildRotation(g_UnitDiagonal, 0.7f);
    rotation.SetTranslation(Vec3(-1.0f, 0.5f, 2.0f));
    Mat34 translation;
    translation.BuildTranslation(Vec3(1.0f, 2.0f, 3.0f));
    const Mat34 general(2.0f, 0.5f, 0.0f, 1.0f, 0.0f, 3.0f, 1.0f, -1.0f, 0.25f, 0.0f, 1.5f, 4.0f);
    const Case cases[] = {{rotation, translation}, {translation, rotation}, {general, rotation}, {rotation, general}};
    for (const Case& c : cases)
    {
        const Mat44 product = Mat44(c.a) * Mat44(c.b);
        EXPECT_TRUE(VimbleTest::IsNear(product, Mat44(c.a * c.b), 2e-6));
        Mat44 inPlace(c.a);
        inPlace *= Mat44(c.b);
        EXPECT_TRUE(VimbleTest::IsNear(inPlace, product, 0.0));
    }
    EXPECT_TRUE(VimbleTest::IsNear(Mat44::GetIdentity() * g_Counting, g_Counting, 0.0));
    EXPECT_TRUE(VimbleTest::IsNear(g_Counting * Mat44::GetIdentity(), g_Counting, 0.0));
}

TEST(Matrix44Test, VectorTransforms)
{
    const Vec4 v(1.0f, -1.0f, 2.0f, 0.5f);
    // Row i of g_Counting dotted with v.
    EXPECT_EQ(g_Counting * v, Vec4(7.0f, 17.0f, 27.0f, 37.0f));
    // v's w taken as 1, then as 0.
    EXPECT_EQ(g_Counting.TransformPoint(v), Vec4(9.0f, 21.0f, 33.0f, 45.0f));
    EXPECT_EQ(g_Counting.TransformDirection(v), Vec4(5.0f, 13.0f, 21.0f, 29.0f));
    // No division by w.
    EXPECT_EQ(g_Counting.TransformPoint(Vec3(1.0f, -1.0f, 2.0f)), Vec3(9.0f, 21.0f, 33.0f));
}

TEST(Matrix44Test, Translations)
{
    Mat44 m = g_Counting;
    EXPECT_EQ(m.GetTranslation(), Vec4(4.0f, 8.0f, 12.0f, 0.0f));
    m.SetTranslation(Vec3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(m.GetColumn(3), Vec4(-1.0f, -2.0f, -3.0f, 1.0f));
    EXPECT_EQ(m.GetColumn(0), g_Counting.GetColumn(0));

    Mat44 translation;
    translation.BuildTranslation(Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(VimbleTest::IsNear(
        translation,
        Mat44(1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 2.0f, 0.0f, 0.0f, 1.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f), 0.0));

    // Pre-translation: T(t) * this, even for a projective last row.
    Mat44 preTranslated = g_Counting;
    preTranslated.PreTranslate(Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(VimbleTest::IsNear(preTranslated, translation * g_Counting, 0.0));
}

TEST(Matrix44Test, ScaleAndRotationBuilders)
{
    Mat44 scale;
    scale.BuildScale(2.0f, 3.0f, 4.0f);
    EXPECT_EQ(scale * Vec4(1.0f, 1.0f, 1.0f, 1.0f), Vec4(2.0f, 3.0f, 4.0f, 1.0f));
    EXPECT_TRUE(VimbleTest::IsNear(
        scale, Mat44(2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f),
        0.0));

    Mat44 aboutAxis;
    aboutAxis.BuildRotation(g_UnitDiagonal, 1.3f);
    Mat34 affine;
    affine.BuildRotation(g_UnitDiagonal, 1.3f);
    EXPECT_TRUE(VimbleTest::IsNear(aboutAxis, Mat44(affine), 0.0));
    EXPECT_EQ(aboutAxis.GetRow(3), Vec4(0.0f, 0.0f, 0.0f, 1.0f));

    Quaternion q;
    q.SetAxisAngle(g_UnitDiagonal, 1.3f);
    Mat44 fromQuaternion;
    fromQuaternion.BuildRotation(q);
    EXPECT_TRUE(VimbleTest::IsNear(fromQuaternion, aboutAxis, 2e-6));
    EXPECT_EQ(fromQuaternion.GetColumn(3), Vec4(0.0f, 0.0f, 0.0f, 1.0f));

    const Quaternion back = fromQuaternion.GetRotation();
    EXPECT_TRUE(VimbleTest::IsNear(back, q, 2e-6));

    VimbleTest::RecordingAssertHandler recorder;
    aboutAxis.BuildRotation(Vec3(1.0f, 1.0f, 0.0f), 1.0f);
    EXPECT_EQ(recorder.ConditionsAndMessages(), std::vector<std::string>{"Operand.IsNormalized() / "});
}

TEST(Matrix44Test, DoubleInstanceHasPlainColumns)
{
    const Matrix44<f64> m(Matrix44<f64>::GetIdentity());
    Matrix44<f64> translation;
    translation.BuildTranslation(Vector3<f64>(0.5, 0.25, 0.125));
    EXPECT_EQ((m * translation).TransformPoint(Vector3<f64>(1.0, 1.0, 1.0)), Vector3<f64>(1.5, 1.25, 1.125));

    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(m(4, 0), 0.0);
    EXPECT_EQ(recorder.ConditionsAndMessages(),
              (std::vector<std::string>{"((i < 4) && (j < 4)) / Index out-of-range", "i < 4 / "}));
}
