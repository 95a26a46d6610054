#include "rulekeep/random/RandomGenerator.h"

#include "rulekeep/log/GameplayLogger.h"

#include "support/FrozenRandomDraws.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vimble::S32;

namespace
{
class RandomGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override { GameplayLogger::Instance()->RegisterLogImplementation(&m_Log); }

    RulekeepTest::RecordingLog m_Log;
    RulekeepTest::RulesLibraryScope m_Rules;
};
} // namespace

TEST_F(RandomGeneratorTest, EveryDrawOfTheMainStreamIsCountedAndLogged)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    random->Init(777, 777);
    EXPECT_TRUE(random->IsReady());
    EXPECT_EQ(random->GetSeed(), -777);
    EXPECT_EQ(m_Log.Lines().back(), "GameplayTrace: Initializing RandomGenerator with seed (777)\n\n");

    RandomGenerator::Stream reference(777);
    for (const S32 bound : {2, 6, 101})
    {
        const S32 before = RandomGenerator::GetRandIntCallCount();
        const S32 result = random->RandInt(0, bound);
        EXPECT_EQ(result, reference.RandInt(0, bound));
        EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), before + 1);
        EXPECT_EQ(m_Log.Lines().back(), "NetworkDetails: RandomGenerator::RandInt: Call " + std::to_string(before + 1) +
                                            ", Result: " + std::to_string(result) + "\n\n");
    }
}

TEST_F(RandomGeneratorTest, ADrawBeforeInitIsReportedAndStillMade)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    VimbleTest::RecordingAssertHandler asserts;
    const S32 before = RandomGenerator::GetRandIntCallCount();
    const S32 result = random->RandInt(1000, 1500);
    EXPECT_GE(result, 1000);
    EXPECT_LT(result, 1500);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), before + 1);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Records()[0].message, "GameplayError: Must call Init() before RandInt()\n");
}

TEST_F(RandomGeneratorTest, AfterShutdownTheNextGeneratorIsUnseeded)
{
    RandomGenerator::Instance()->Init(1, 1);
    RandomGenerator::Shutdown();
    EXPECT_EQ(RandomGenerator::GetExisting(), nullptr);
    EXPECT_FALSE(RandomGenerator::Instance()->IsReady());
}

// Both peers and every replay depend on the main stream: it is the
// framework's generator, draw for draw (a range of 10^9 passes each number
// through unchanged).
TEST_F(RandomGeneratorTest, TheMainStreamGivesTheFrameworkGeneratorsFrozenDraws)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    random->Init(5, 0);
    for (size_t draw = 0; draw < std::size(VimbleTest::FrozenDrawsOfSeedFive); ++draw)
        ASSERT_EQ(random->RandInt(0, 1000000000), VimbleTest::FrozenDrawsOfSeedFive[draw]) << "draw " << draw;
}

namespace
{
// The draws of a generator seeded with (seed, mtSeed): main, Mersenne
// Twister and both mulligan streams, interleaved.
std::vector<S32> DrawEveryStream(S32 seed, S32 mtSeed)
{
    RandomGenerator::Shutdown();
    RandomGenerator* const random = RandomGenerator::Instance();
    random->Init(seed, mtSeed);
    std::vector<S32> draws;
    for (int round = 0; round < 20; ++round)
    {
        draws.push_back(random->RandInt(0, 1000));
        draws.push_back(random->MtRandInt(0, 1000));
        draws.push_back(random->GetMulliganGenerator(Player_1)->RandInt(0, 1000));
        draws.push_back(random->GetMulliganGenerator(Player_2)->RandInt(0, 1000));
    }
    return draws;
}
} // namespace

TEST_F(RandomGeneratorTest, EqualSeedsGiveEqualStreamsAndOppositeSeedsTheSameMainStream)
{
    const std::vector<S32> first = DrawEveryStream(5, 5);
    EXPECT_EQ(DrawEveryStream(5, 5), first);
    EXPECT_EQ(RandomGenerator::Instance()->GetSeed(), -5);
    EXPECT_EQ(DrawEveryStream(-5, 5), first);
    EXPECT_NE(DrawEveryStream(6, 5), first);
    // The stored seed repeats the main stream.
    RandomGenerator::Instance()->Init(12345, 1);
    const S32 stored = RandomGenerator::Instance()->GetSeed();
    const S32 draw = RandomGenerator::Instance()->RandInt(0, 1000000);
    RandomGenerator::Instance()->Init(stored, 1);
    EXPECT_EQ(RandomGenerator::Instance()->RandInt(0, 1000000), draw);
}

TEST_F(RandomGeneratorTest, MulliganStreamsStartWhereTheMainStreamStartsAndAreNotCounted)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    random->Init(77, 3);
    const S32 before = RandomGenerator::GetRandIntCallCount();
    const size_t lines = m_Log.Lines().size();
    std::vector<S32> player1;
    std::vector<S32> player2;
    for (int draw = 0; draw < 10; ++draw)
    {
        player1.push_back(random->GetMulliganGenerator(Player_1)->RandInt(0, 52));
        player2.push_back(random->GetMulliganGenerator(Player_2)->RandInt(0, 52));
    }
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), before);
    EXPECT_EQ(m_Log.Lines().size(), lines);
    std::vector<S32> main;
    for (int draw = 0; draw < 10; ++draw)
        main.push_back(random->RandInt(0, 52));
    EXPECT_EQ(player1, main);
    EXPECT_EQ(player2, main);
}

TEST_F(RandomGeneratorTest, RangesExcludeTheUpperBoundOfTheMainStreamAndIncludeTheTwisters)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    random->Init(5, 7);
    RandomGenerator::Stream reference(5);

    // [0, 1) gives 0 and still takes a number.
    EXPECT_EQ(random->RandInt(0, 1), 0);
    reference.RandInt(0, 2);
    EXPECT_EQ(random->RandInt(0, 1000000000), reference.RandInt(0, 1000000000));

    // [3, 3) gives 3 without a number, reported, but counted and logged.
    const S32 before = RandomGenerator::GetRandIntCallCount();
    {
        VimbleTest::RecordingAssertHandler asserts;
        EXPECT_EQ(random->RandInt(3, 3), 3);
        EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"low < high"}));
    }
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), before + 1);
    EXPECT_EQ(m_Log.Lines().back(),
              "NetworkDetails: RandomGenerator::RandInt: Call " + std::to_string(before + 1) + ", Result: 3\n\n");
    EXPECT_EQ(random->RandInt(0, 1000000000), reference.RandInt(0, 1000000000));

    // [0, 0] gives 0 and takes an output; [0, 5] reaches 5.
    MersenneTwisterRandom twister;
    twister.Seed(7);
    EXPECT_EQ(random->MtRandInt(0, 0), 0);
    twister.Next();
    EXPECT_EQ(random->MtRandInt(INT32_MIN, INT32_MAX), static_cast<S32>(0x80000000u + twister.Next()));
    bool sawFive = false;
    for (int draw = 0; draw < 100 && !sawFive; ++draw)
        sawFive = random->MtRandInt(0, 5) == 5;
    EXPECT_TRUE(sawFive);
}

TEST_F(RandomGeneratorTest, TheLocalStreamIsNeitherCountedNorLoggedAndLeavesTheMainStreamAlone)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    random->Init(5, 5);
    RandomGenerator::Stream reference(5);
    const S32 before = RandomGenerator::GetRandIntCallCount();
    const size_t lines = m_Log.Lines().size();

    random->SetUseLocalStream(true);
    for (int draw = 0; draw < 10; ++draw)
    {
        const S32 value = random->RandInt(1000, 1500);
        EXPECT_GE(value, 1000);
        EXPECT_LT(value, 1500);
    }
    random->SetUseLocalStream(false);
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), before);
    EXPECT_EQ(m_Log.Lines().size(), lines);

    EXPECT_EQ(random->RandInt(0, 1000000000), reference.RandInt(0, 1000000000));
    EXPECT_EQ(RandomGenerator::GetRandIntCallCount(), before + 1);
}

TEST_F(RandomGeneratorTest, TheLocalStreamIsSeededFromTheRulesClock)
{
    // Whatever the duel's seeds, the local stream follows the clock's tick
    // at Init: a host's clock repeats it, and a tick of 0 is no time seed.
    for (const Vimble::U32 tick : {0u, 1u, 250000u})
    {
        SCOPED_TRACE(tick);
        RulekeepTest::TestClock clock(tick);
        std::vector<S32> draws[2];
        for (const S32 seed : {5, 6})
        {
            RandomGenerator* const random = RandomGenerator::Instance();
            random->Init(seed, seed);
            random->SetUseLocalStream(true);
            for (int draw = 0; draw < 5; ++draw)
                draws[seed - 5].push_back(random->RandInt(0, 1000000000));
            random->SetUseLocalStream(false);
            RandomGenerator::Shutdown();
        }
        EXPECT_EQ(draws[0], draws[1]);
        RandomGenerator::Stream reference(tick != 0 ? static_cast<S32>(tick) : 1);
        EXPECT_EQ(draws[0].front(), reference.RandInt(0, 1000000000));
    }
}

TEST_F(RandomGeneratorTest, OnlyThePlayersHaveMulliganStreams)
{
    RandomGenerator* const random = RandomGenerator::Instance();
    random->Init(5, 5);
    for (const EPlayers player : {Player_Invalid, static_cast<EPlayers>(3), static_cast<EPlayers>(-1)})
    {
        VimbleTest::RecordingAssertHandler asserts;
        EXPECT_EQ(random->GetMulliganGenerator(player), nullptr);
        ASSERT_EQ(asserts.Count(), 1u);
        EXPECT_EQ(asserts.Records()[0].condition, "eMulliganPlayer != Player_Invalid");
        EXPECT_EQ(asserts.Records()[0].message,
                  "GameplayAssert: RandomGenerator::GetMulliganGenerator : Invalid Player\n");
    }
    EXPECT_NE(random->GetMulliganGenerator(Player_1), random->GetMulliganGenerator(Player_2));
}
