#include "vimble/math/UniformRandomGenerator.h"

#include "vimble/thread/NulLock.h"

#include "support/FrozenRandomDraws.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using Generator = Vimble::UniformRandomGeneratorT<Vimble::NulLock>;
}

// Frozen values printed by gen_random_table.py, an independent model of ran3
// with this seeding. A change here changes every duel and replay.
TEST(UniformRandomGeneratorTest, SeedFiveGivesTheFrozenSequence)
{
    const auto& expected = VimbleTest::FrozenDrawsOfSeedFive;
    Generator generator(5);
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(generator.Next(), expected[i]) << "draw " << i;

    Vimble::S32 value = 0;
    for (size_t i = std::size(expected); i < 10000; ++i)
        value = generator.Next();
    EXPECT_EQ(value, VimbleTest::LastOfTenThousandDrawsOfSeedFive);
}

TEST(UniformRandomGeneratorTest, SeedsKeepTheirNegatedValueAndGiveTheFrozenDraws)
{
    struct Case
    {
        Vimble::S32 seed;
        Vimble::S32 storedSeed;
        Vimble::S32 draws[3];
    };
    // 161803398 and 1161803398 both start the table from 0.
    const Case cases[] = {
        {1, -1, {298227348, 715119168, 33021107}},
        {INT32_MAX, -2147483647, {393399052, 562348188, 67623199}},
        {INT32_MIN, INT32_MIN, {629095554, 170237823, 435706070}},
        {161803398, -161803398, {613610054, 771029073, 127708320}},
        {1161803398, -1161803398, {613610054, 771029073, 127708320}},
    };
    for (const Case& c : cases)
    {
        Generator generator(c.seed);
        EXPECT_EQ(generator.GetSeed(), c.storedSeed) << c.seed;
        for (Vimble::S32 draw : c.draws)
            EXPECT_EQ(generator.Next(), draw) << c.seed;
    }
}

TEST(UniformRandomGeneratorTest, OppositeSeedsGiveTheSameSequence)
{
    Generator positive(5);
    Generator negative(-5);
    EXPECT_EQ(positive.GetSeed(), -5);
    EXPECT_EQ(negative.GetSeed(), -5);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(positive.Next(), negative.Next()) << "draw " << i;
}

TEST(UniformRandomGeneratorTest, ReseedingRestartsTheSequence)
{
    Generator generator(123);
    const Vimble::S32 first = generator.Next();
    const Vimble::S32 second = generator.Next();
    generator.Seed(-123);
    EXPECT_EQ(generator.Next(), first);
    EXPECT_EQ(generator.Next(), second);
}

TEST(UniformRandomGeneratorTest, SeedZeroStoresTheSeedItTookFromTheClock)
{
    Generator clocked(0);
    const Vimble::S32 stored = clocked.GetSeed();
    EXPECT_LT(stored, 0);

    Generator replay(stored);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(clocked.Next(), replay.Next()) << "draw " << i;
}
