#include "vimble/math/Vector4.h"

#include "support/MathExpectations.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace Vimble;
using Vec4 = Vector4<f32>;

TEST(Vector4Test, PackedInstanceIsSixteenByteAligned)
{
    Vec4 vectors[3];
    for (const Vec4& v : vectors)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&v) % 16, 0u);
    EXPECT_EQ(Vec4(Vector3<f32>(1.0f, 2.0f, 3.0f)), Vec4(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(Vec4::GetZero(), Vec4(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Vector4Test, IndexPastTheEndIsReportedByTheVectorThenByTheLane)
{
    struct Case
    {
        U32 index;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {3, {}},
        {4, {"i < 4 / ", "Idx <= 3 / Index out-of-range"}},
        {100, {"i < 4 / ", "Idx <= 3 / Index out-of-range"}},
    };
    for (const Case& c : cases)
    {
        Vec4 v(1.0f, 2.0f, 3.0f, 4.0f);
        VimbleTest::RecordingAssertHandler recorder;
        EXPECT_EQ(v[c.index], 4.0f);
        EXPECT_EQ(recorder.ConditionsAndMessages(), c.expected) << c.index;
    }

    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(Vec4(1.0f, 2.0f, 3.0f, 4.0f).GetLane(5), 4.0f);
    EXPECT_EQ(recorder.ConditionsAndMessages(), std::vector<std::string>{"Idx <= 3 / Index out-of-range"});
}

TEST(Vector4Test, PlainInstanceHasNoLaneCheck)
{
    Vector4<f64> v(1.0, 2.0, 3.0, 4.0);
    VimbleTest::RecordingAssertHandler recorder;
    v[4] = 8.0;
    EXPECT_EQ(v, Vector4<f64>(1.0, 2.0, 3.0, 8.0));
    EXPECT_EQ(recorder.ConditionsAndMessages(), std::vector<std::string>{"i < 4 / "});
}

TEST(Vector4Test, Arithmetic)
{
    const Vec4 a(1.0f, 2.0f, 3.0f, 4.0f);
    const Vec4 b(5.0f, 6.0f, 7.0f, 8.0f);
    EXPECT_EQ(a + b, Vec4(6.0f, 8.0f, 10.0f, 12.0f));
    EXPECT_EQ(b - a, Vec4(4.0f, 4.0f, 4.0f, 4.0f));
    EXPECT_EQ(-a, Vec4(-1.0f, -2.0f, -3.0f, -4.0f));
    EXPECT_EQ(a * 2.0f, Vec4(2.0f, 4.0f, 6.0f, 8.0f));
    EXPECT_EQ(Vec4::Mul(a, b), Vec4(5.0f, 12.0f, 21.0f, 32.0f));
    EXPECT_EQ(Vec4::MulAdd(a, b, a), Vec4(6.0f, 14.0f, 24.0f, 36.0f));
    EXPECT_EQ(Dot(a, b), 70.0f);
    EXPECT_EQ(Cross(Vec4(1.0f, 0.0f, 0.0f, 9.0f), Vec4(0.0f, 1.0f, 0.0f, 9.0f)), Vec4(0.0f, 0.0f, 1.0f, 0.0f));
}

TEST(Vector4Test, MulAddRoundsTheProductBeforeTheSum)
{
    // With a fused multiply-add 1 + 2^-12 squared minus (1 + 2^-11) would keep 2^-24.
    const f32 a = 1.0f + 0x1p-12f;
    const Vec4 result = Vec4::MulAdd(Vec4(a, a, a, a), Vec4(a, a, a, a), Vec4(-(1.0f + 0x1p-11f), 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(result.x, 0.0f);
}

TEST(Vector4Test, NormalizeScalesToUnitLengthAndLeavesZeroNonFinite)
{
    Vec4 v(1.0f, 2.0f, 2.0f, 4.0f);
    EXPECT_EQ(v.GetLength(), 5.0f);
    v.Normalize();
    EXPECT_TRUE(VimbleTest::IsNear(v, Vec4(0.2f, 0.4f, 0.4f, 0.8f), 1e-7));

    Vector4<f64> plain(0.0, 3.0, 0.0, 4.0);
    plain.Normalize();
    EXPECT_EQ(plain, Vector4<f64>(0.0, 0.6, 0.0, 0.8));

    Vec4 zero = Vec4::GetZero();
    zero.Normalize();
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(zero.z) && std::isnan(zero.w));
}
