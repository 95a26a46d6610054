#include "vimble/math/Vector2.h"

#include "vimble/math/Vector3.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vimble;

TEST(Vector2Test, ConstantsAndConversion)
{
    EXPECT_EQ(Vector2<f32>::GetZero(), Vector2<f32>(0.0f, 0.0f));
    EXPECT_EQ(Vector2<f32>::GetUnitY(), Vector2<f32>(0.0f, 1.0f));
    EXPECT_EQ(Vector2<f32>(Vector3<f32>(1.0f, 2.0f, 3.0f)), Vector2<f32>(1.0f, 2.0f));
}

TEST(Vector2Test, IndexPastTheEndReportsAndReachesTheLastComponent)
{
    Vector2<f32> v(1.0f, 2.0f);
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(recorder.Count(), 0u);

    EXPECT_EQ(v[2], 2.0f);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "i < 2");
    EXPECT_EQ(recorder.Records()[0].message, "");
}

TEST(Vector2Test, GreaterNeedsBothComponentsStrictlyGreater)
{
    struct Case
    {
        Vector2<f32> a;
        Vector2<f32> b;
        bool expected;
    };
    const Case cases[] = {
        {{1.0f, 1.0f}, {0.0f, 0.0f}, true},
        {{1.0f, 0.0f}, {0.0f, 0.0f}, false},
        {{0.0f, 1.0f}, {0.0f, 0.0f}, false},
        {{-1.0f, 5.0f}, {0.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a > c.b, c.expected) << c.a.x << ", " << c.a.y;
}

TEST(Vector2Test, ToleranceTests)
{
    EXPECT_TRUE(Vector2<f32>(1e-6f, -1e-6f).NullWithEpsilon());
    EXPECT_FALSE(Vector2<f32>(0.0f, 2e-6f).NullWithEpsilon());
    EXPECT_TRUE(Vector2<f32>(0.0f, 2e-6f).NullWithEpsilon(2e-6f));

    const Vector2<f32> a(0.5f, 0.25f);
    EXPECT_TRUE(a.EqualWithEpsilon(Vector2<f32>(0.5f, 0.2500009f)));
    EXPECT_FALSE(a.EqualWithEpsilon(Vector2<f32>(0.500002f, 0.25f)));
}

TEST(Vector2Test, InequalityIsExact)
{
    const Vector2<f32> a(1.0f, 2.0f);
    EXPECT_FALSE(a != Vector2<f32>(1.0f, 2.0f));
    EXPECT_TRUE(a != Vector2<f32>(1.0f, std::nextafter(2.0f, 3.0f)));
    EXPECT_TRUE(a != Vector2<f32>(0.0f, 2.0f));
}

TEST(Vector2Test, ClampWorksPerComponent)
{
    const Vector2<f32> low(0.0f, -1.0f);
    const Vector2<f32> high(1.0f, 1.0f);
    EXPECT_EQ(Clamp(Vector2<f32>(2.0f, -3.0f), low, high), Vector2<f32>(1.0f, -1.0f));
    EXPECT_EQ(Clamp(Vector2<f32>(0.5f, 0.5f), low, high), Vector2<f32>(0.5f, 0.5f));
}

TEST(Vector2Test, IntegerInstance)
{
    Vector2<s32> a(5, 7);
    a.Set(4, 9);
    EXPECT_EQ(a - Vector2<s32>(1, 2), Vector2<s32>(3, 7));
    EXPECT_TRUE(a != Vector2<s32>(4, 8));
    EXPECT_EQ(Dot(a, Vector2<s32>(2, 1)), 17);
}

TEST(Vector2Test, NormalizeScalesToUnitLengthAndLeavesZeroNonFinite)
{
    Vector2<f32> v(3.0f, 4.0f);
    EXPECT_EQ(v.GetLength(), 5.0f);
    v.Normalize();
    EXPECT_EQ(v, Vector2<f32>(0.6f, 0.8f));

    Vector2<f32> zero = Vector2<f32>::GetZero();
    zero.Normalize();
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y));
}
