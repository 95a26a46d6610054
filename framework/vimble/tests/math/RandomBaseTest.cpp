#include "vimble/math/RandomBase.h"

#include "vimble/math/UniformRandomGenerator.h"
#include "vimble/thread/NulLock.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using Generator = Vimble::RandomBase<Vimble::UniformRandomGeneratorT<Vimble::NulLock>>;

// Returns its seed as every draw.
class ScriptedGenerator
{
public:
    explicit ScriptedGenerator(Vimble::S32 draw)
        : m_Draw(draw)
    {
    }
    Vimble::S32 Next() { return m_Draw; }

private:
    Vimble::S32 m_Draw;
};

enum class Range
{
    Exclusive,
    Inclusive,
};
} // namespace

// Frozen values printed by gen_random_table.py: the draws are made in this
// order on one generator, so a draw taken or skipped shifts every later line.
TEST(RandomBaseTest, RangedDrawsFollowTheFrozenThirtyTwoBitArithmetic)
{
    struct Case
    {
        Range range;
        Vimble::S32 low;
        Vimble::S32 high;
        Vimble::S32 expected;
    };
    const Case cases[] = {
        {Range::Exclusive, 0, 6, 2},
        {Range::Exclusive, 1, 7, 5},
        {Range::Exclusive, -10, 10, -7},
        {Range::Exclusive, 0, 1000000000, 534929972},
        {Range::Exclusive, -2000000000, 2000000000, -1890106272}, // the span wraps negative
        {Range::Exclusive, INT32_MIN, INT32_MAX, INT32_MIN},      // the span wraps to -1
        {Range::Exclusive, 2147483000, INT32_MAX, 2147483022},
        {Range::Inclusive, 1, 6, 4},
        {Range::Inclusive, 7, 7, 7}, // draws once
        {Range::Inclusive, -5, 5, 3},
        {Range::Inclusive, INT32_MIN, INT32_MAX, INT32_MIN}, // the span wraps to 0: no draw
        {Range::Inclusive, 0, INT32_MAX, 36012285},
        {Range::Inclusive, INT32_MIN, -1, -1800094381},
        {Range::Exclusive, 0, 6, 5},
    };
    Generator generator(5);
    for (const Case& c : cases)
    {
        const Vimble::S32 value =
            c.range == Range::Exclusive ? generator.RandInt(c.low, c.high) : generator.RandIntInclusive(c.low, c.high);
        EXPECT_EQ(value, c.expected) << c.low << ", " << c.high;
    }
}

TEST(RandomBaseTest, EmptyRangeIsReportedAndGivesLowWithoutDrawing)
{
    Generator generator(5);
    Generator reference(5);
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(generator.RandInt(3, 3), 3);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "low < high");
    EXPECT_EQ(generator.Next(), reference.Next());
}

TEST(RandomBaseTest, InvertedRangesAreReportedAndStillDraw)
{
    struct Case
    {
        Vimble::S32 low;
        Vimble::S32 high;
        Vimble::S32 expected;
    };
    const Case cases[] = {
        {10, 5, 10},
        {INT32_MAX, INT32_MIN, INT32_MAX},
        {2000000000, -2000000000, -2029244969},
    };
    Generator generator(5);
    VimbleTest::RecordingAssertHandler recorder;
    for (const Case& c : cases)
        EXPECT_EQ(generator.RandInt(c.low, c.high), c.expected) << c.low << ", " << c.high;
    EXPECT_EQ(recorder.Count(), std::size(cases));
    EXPECT_TRUE(recorder.Saw("low < high"));

    recorder.Clear();
    generator.RandIntInclusive(8, 7);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "low <= high");
}

TEST(RandomBaseTest, UnitFloatsAreTheDrawsScaledAndRoundedOnce)
{
    const Vimble::F32 expected[] = {
        0.355441332f, 0.283560634f, 0.560689628f, 0.534929931f, 0.109893724f, 0.481818914f, 0.017846223f, 0.119167678f,
    };
    Generator generator(5);
    for (Vimble::F32 value : expected)
        EXPECT_EQ(generator.RandFloat(), value);
}

TEST(RandomBaseTest, UnitFloatsRoundTheExactProductAndReachOne)
{
    struct Case
    {
        Vimble::S32 draw;
        Vimble::F32 expected;
    };
    const Case cases[] = {
        {0, 0.0f},
        {999999999, 1.0f}, // the largest draw rounds up to 1
        // Rounding the draw to F32 before multiplying would give 0.999998927f.
        {999999000, 0.999998987f},
    };
    for (const Case& c : cases)
    {
        Vimble::RandomBase<ScriptedGenerator> generator(c.draw);
        EXPECT_EQ(generator.RandFloat(), c.expected) << c.draw;
    }
}
