#include "vimble/math/Matrix33.h"

#include "support/MathExpectations.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vimble;
using Mat33 = Matrix33<f32>;

TEST(Matrix33Test, RowByRowValuesAreStoredAsColumns)
{
    const Mat33 m(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f);
    EXPECT_EQ(m(0, 2), 3.0f);
    EXPECT_EQ(m(2, 0), 7.0f);
    const f32 stored[9] = {1.0f, 4.0f, 7.0f, 2.0f, 5.0f, 8.0f, 3.0f, 6.0f, 9.0f};
    EXPECT_EQ(std::memcmp(m.GetData(), stored, sizeof stored), 0);
}

TEST(Matrix33Test, IndexErrorIsReported)
{
    VimbleTest::ExpectElementReads(Mat33(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f),
                                   {
                                       {1, 2, 6.0f, {}},
                                       {1, 3, 6.0f, {"((i < 3) && (j < 3)) / Index out-of-range"}},
                                   });
}

TEST(Matrix33Test, SubtractionAndExactInequality)
{
    Mat33 m(9.0f, 8.0f, 7.0f, 6.0f, 5.0f, 4.0f, 3.0f, 2.0f, 1.0f);
    const Mat33 ones(1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    const Mat33 expected(8.0f, 7.0f, 6.0f, 5.0f, 4.0f, 3.0f, 2.0f, 1.0f, 0.0f);
    EXPECT_FALSE(m - ones != expected);
    m -= ones;
    EXPECT_FALSE(m != expected);

    Mat33 other = expected;
    other(2, 2) = 1e-30f;
    EXPECT_TRUE(other != expected);
}

TEST(Matrix33Test, ToleranceEqualityAllowsTwiceTheGivenTolerance)
{
    struct Case
    {
        f32 difference;
        f32 epsilon;
        bool expected;
    };
    // Differences from zero, held by a float without coarse rounding.
    const Case cases[] = {
        {3.9e-6f, 2e-6f, true},  {4.1e-6f, 2e-6f, false}, {1.9e-6f, 1e-6f, true},
        {2.1e-6f, 1e-6f, false}, {0.0f, 0.0f, true},
    };
    const Mat33 zero(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    for (const Case& c : cases)
    {
        for (U32 element = 0; element < 9; ++element)
        {
            Mat33 m = zero;
            m(element % 3, element / 3) = c.difference;
            EXPECT_EQ(m.EqualWithEpsilon(zero, c.epsilon), c.expected) << c.difference << " at " << element;
        }
    }
    Mat33 m = zero;
    m(1, 1) = 3.9e-6f;
    EXPECT_TRUE(m.EqualWithEpsilon(zero));
    m(1, 1) = 4.1e-6f;
    EXPECT_FALSE(m.EqualWithEpsilon(zero));
}
