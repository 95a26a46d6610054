#include "vimble/math/Matrix22.h"

#include "support/MathExpectations.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Vimble;
using Mat22 = Matrix22<f32>;
using Vec2 = Vector2<f32>;

TEST(Matrix22Test, RowByRowValuesAreStoredAsColumns)
{
    const Mat22 m(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(m.GetColumn(0), Vec2(1.0f, 3.0f));
    EXPECT_EQ(m.GetColumn(1), Vec2(2.0f, 4.0f));
    EXPECT_EQ(m(0, 1), 2.0f);
    EXPECT_EQ(m(1, 0), 3.0f);
    const f32 stored[4] = {1.0f, 3.0f, 2.0f, 4.0f};
    EXPECT_EQ(std::memcmp(m.GetData(), stored, sizeof stored), 0);

    f32 rows[2][2];
    m.GetRowMajor(rows);
    EXPECT_EQ(rows[0][1], 2.0f);
    EXPECT_EQ(rows[1][0], 3.0f);
}

TEST(Matrix22Test, IndexErrorsAreReported)
{
    VimbleTest::ExpectElementReads(Mat22(1.0f, 2.0f, 3.0f, 4.0f),
                                   {
                                       {1, 1, 4.0f, {}},
                                       {0, 2, 2.0f, {"((i < 2) && (j < 2)) / Index out-of-range"}},
                                       {2, 0, 3.0f, {"((i < 2) && (j < 2)) / Index out-of-range", "i < 2 / "}},
                                   });

    Mat22 m(1.0f, 2.0f, 3.0f, 4.0f);
    VimbleTest::RecordingAssertHandler recorder;
    m.SetColumn(2, Vec2(5.0f, 6.0f));
    EXPECT_EQ(m.GetColumn(1), Vec2(5.0f, 6.0f));
    EXPECT_EQ(recorder.ConditionsAndMessages(), std::vector<std::string>{"(i < 2) / Index out-of-range"});
}

TEST(Matrix22Test, InvertReportsANearlySingularMatrixAndLeavesItUnchanged)
{
    struct Case
    {
        Mat22 m;
        const char* name;
    };
    const Case cases[] = {
        {{5e-7f, 0.0f, 0.0f, 1.0f}, "determinant 5e-7"},
        {{1e-6f, 0.0f, 0.0f, 1.0f}, "determinant 1e-6"},
        {{-2e-4f, 0.0f, 0.0f, 2e-3f}, "determinant -4e-7"},
        {{1.0f, 2.0f, 2.0f, 4.0f}, "singular"},
    };
    for (const Case& c : cases)
    {
        Mat22 m = c.m;
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_FALSE(m.Invert()) << c.name;
        EXPECT_EQ(recorder.ConditionsAndMessages(), std::vector<std::string>{"isNotNullWithEpsilon / Division by zero"})
            << c.name;
        EXPECT_EQ(std::memcmp(&m, &c.m, sizeof m), 0) << c.name;

        const Mat22 inverse = c.m.GetInverse();
        EXPECT_EQ(std::memcmp(&inverse, &c.m, sizeof inverse), 0) << c.name;
    }
}

TEST(Matrix22Test, InvertWithDeterminantTwoIsExact)
{
    Mat22 m(2.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_TRUE(m.Invert());
    EXPECT_TRUE(VimbleTest::IsNear(m, Mat22(0.5f, -0.5f, 0.0f, 1.0f), 0.0));
    EXPECT_TRUE(VimbleTest::IsNear(Mat22(2.0f, 1.0f, 0.0f, 1.0f).GetInverse(), m, 0.0));
}

TEST(Matrix22Test, ProductWithTheInverseIsTheIdentity)
{
    const Mat22 cases[] = {
        {3.0f, -1.0f, 2.0f, 5.0f},
        {0.01f, 0.2f, -0.3f, 7.0f},
        {-4.0f, 2.5f, 1.5f, -0.5f},
    };
    const Mat22 identity(1.0f, 0.0f, 0.0f, 1.0f);
    for (const Mat22& m : cases)
    {
        const Mat22 inverse = m.GetInverse();
        EXPECT_TRUE(VimbleTest::IsNear(m * inverse, identity, 4e-6));
        EXPECT_TRUE(VimbleTest::IsNear(inverse * m, identity, 4e-6));
        Mat22 product = m;
        product *= inverse;
        EXPECT_TRUE(VimbleTest::IsNear(product, m * inverse, 0.0));
    }
}

TEST(Matrix22Test, ProductAppliesTheRightOperandFirst)
{
    Mat22 rotation;
    rotation.SetRotation(GetPi() / 2);
    const Mat22 stretch(2.0f, 0.0f, 0.0f, 1.0f);
    // Stretch X, then turn it onto Y.
    EXPECT_TRUE(VimbleTest::IsNear((rotation * stretch) * Vec2(1.0f, 0.0f), Vec2(0.0f, 2.0f), 1e-6));
    EXPECT_TRUE(VimbleTest::IsNear((stretch * rotation) * Vec2(1.0f, 0.0f), Vec2(0.0f, 1.0f), 1e-6));
}

TEST(Matrix22Test, RotationIsCounterClockwise)
{
    struct Case
    {
        f32 angle;
        Vec2 v;
        Vec2 expected;
    };
    const f32 pi = GetPi();
    const Case cases[] = {
        {pi / 2, {1.0f, 0.0f}, {0.0f, 1.0f}},
        {pi / 2, {0.0f, 1.0f}, {-1.0f, 0.0f}},
        {-pi / 2, {1.0f, 0.0f}, {0.0f, -1.0f}},
        {pi, {1.0f, 2.0f}, {-1.0f, -2.0f}},
    };
    for (const Case& c : cases)
    {
        Mat22 rotation;
        rotation.SetRotation(c.angle);
        EXPECT_TRUE(VimbleTest::IsNear(rotation * c.v, c.expected, 2e-7)) << c.angle;
    }
}

TEST(Matrix22Test, DoubleInstance)
{
    Matrix22<f64> m(4.0, 7.0, 2.0, 6.0);
    EXPECT_TRUE(m.Invert());
    EXPECT_TRUE(VimbleTest::IsNear(m, Matrix22<f64>(0.6, -0.7, -0.2, 0.4), 1e-15));
}
