#include "rulekeep/random/MersenneTwisterRandom.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using Vimble::S32;
using Vimble::U32;

// The standard library's MT19937 is the reference: every output, across
// several regenerations of the state, for seeds of every shape.
TEST(MersenneTwisterRandomTest, EqualsTheStandardLibrarysMt19937)
{
    for (const U32 seed : {5489u, 0u, 1u, 7u, 0x80000000u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(seed);
        MersenneTwisterRandom twister;
        twister.Seed(seed);
        std::mt19937 reference(seed);
        for (int draw = 0; draw < 3 * static_cast<int>(MersenneTwisterRandom::StateSize) + 5; ++draw)
            ASSERT_EQ(twister.Next(), reference()) << "draw " << draw;
    }
}

TEST(MersenneTwisterRandomTest, StartsWithTheDefaultSeedAndGivesThePublishedValues)
{
    MersenneTwisterRandom twister;
    EXPECT_EQ(twister.Next(), 3499211612u); // the default seed 5489
    // The value the C++ standard requires of the 10000th output.
    for (int draw = 2; draw < 10000; ++draw)
        twister.Next();
    EXPECT_EQ(twister.Next(), 4123659995u);

    twister.Seed(7);
    // From tests/card/gen_shuffle_table.py.
    for (U32 expected : {327741615u, 976413892u, 3349725721u, 1369975286u, 1882953283u})
        EXPECT_EQ(twister.Next(), expected);
}

TEST(MersenneTwisterRandomTest, RandIntIncludesItsUpperBound)
{
    MersenneTwisterRandom twister;
    twister.Seed(7);
    EXPECT_EQ(twister.RandInt(0, 9), static_cast<S32>(327741615u % 10));
    // A range of one value still takes an output.
    twister.Seed(7);
    EXPECT_EQ(twister.RandInt(0, 0), 0);
    EXPECT_EQ(twister.Next(), 976413892u);
    // Every value of [0, 5] comes up, 5 included.
    std::vector<int> seen(6, 0);
    for (int draw = 0; draw < 600; ++draw)
        ++seen[static_cast<size_t>(twister.RandInt(0, 5))];
    for (int value = 0; value <= 5; ++value)
        EXPECT_GT(seen[static_cast<size_t>(value)], 0) << value;
    // The full 32-bit range passes the output through.
    twister.Seed(7);
    EXPECT_EQ(twister.RandInt(INT32_MIN, INT32_MAX), static_cast<S32>(0x80000000u + 327741615u));
}

TEST(MersenneTwisterRandomTest, AnInvertedRangeIsReported)
{
    MersenneTwisterRandom twister;
    VimbleTest::RecordingAssertHandler recorder;
    twister.RandInt(5, 4);
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"iMin <= iMax"}));
}
