// Whole duels of two computer sides through rulekeep-duel's host, seed by
// seed: each ends by the rules within the turn bound, without an assertion
// report, the loser's hero (both heroes in a draw) without hit points left;
// a seed repeats its transcript byte for byte and the seeds give transcripts
// of their own. The seeds are split into shards that ctest runs apart.
#include "DuelHost.h"
#include "DuelOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using RulekeepDuel::DuelHost;
using RulekeepDuel::DuelOptions;

namespace
{
constexpr int SeedCount = 200;
constexpr int ShardCount = 40;
constexpr int SeedsPerShard = SeedCount / ShardCount;
// Every shard's first seed is played again in every this many shards.
constexpr int RepeatEvery = 8;
constexpr unsigned TurnBound = 100;
constexpr const char* Decks = "starter1.txt,starter2.txt";

struct Duel
{
    int m_Status = DuelHost::Exit_Error;
    std::string m_Transcript;
    // What the library printed itself: its assertion reports.
    std::string m_Printed;
};

Duel Play(int seed)
{
    DuelOptions options;
    std::string error;
    EXPECT_TRUE(RulekeepDuel::ParseDuelOptions({"--ai", "both", "--seed", std::to_string(seed), "--decks", Decks,
                                                "--max-turns", std::to_string(TurnBound), "--quiet"},
                                               options, error))
        << error;
    std::ostringstream out;
    std::ostringstream log;
    DuelHost host(out, log);
    Duel duel;
    ::testing::internal::CaptureStdout();
    duel.m_Status = host.Run(options);
    duel.m_Printed = ::testing::internal::GetCapturedStdout();
    duel.m_Transcript = out.str();
    return duel;
}

// The last two lines: "HEROES Player_1=<hp> Player_2=<hp>" and "GAME END
// winner=<w> turns=<t> reason=<r>".
struct End
{
    int m_HitPoints[2] = {0, 0};
    std::string m_Winner;
    unsigned m_Turns = 0;
    std::string m_Reason;
};

bool ReadEnd(const std::string& transcript, End& end)
{
    const std::size_t gameEnd = transcript.rfind("GAME END ");
    const std::size_t heroes = transcript.rfind("HEROES ", gameEnd);
    if (gameEnd == std::string::npos || heroes == std::string::npos)
        return false;
    char winner[16] = {};
    char reason[16] = {};
    const bool read =
        std::sscanf(transcript.c_str() + heroes, "HEROES Player_1=%d Player_2=%d", &end.m_HitPoints[0],
                    &end.m_HitPoints[1]) == 2 &&
        std::sscanf(transcript.c_str() + gameEnd, "GAME END winner=%15s turns=%u reason=%15s", winner, &end.m_Turns,
                    reason) == 3;
    end.m_Winner = winner;
    end.m_Reason = reason;
    return read;
}

class WholeDuelTest : public ::testing::TestWithParam<int>
{
protected:
    int FirstSeed() const { return GetParam() * SeedsPerShard + 1; }
};
} // namespace

TEST_P(WholeDuelTest, EachSeedEndsByTheRulesWithTheLosersHeroOutOfHitPoints)
{
    std::vector<std::string> transcripts;
    for (int seed = FirstSeed(); seed < FirstSeed() + SeedsPerShard; ++seed)
    {
        SCOPED_TRACE("--seed " + std::to_string(seed));
        const Duel duel = Play(seed);
        EXPECT_EQ(duel.m_Status, DuelHost::Exit_EndedByTheRules);
        EXPECT_EQ(duel.m_Printed.find("ASSERT FAILURE"), std::string::npos) << duel.m_Printed;
        End end;
        ASSERT_TRUE(ReadEnd(duel.m_Transcript, end)) << duel.m_Transcript;
        EXPECT_EQ(end.m_Reason, "rules");
        EXPECT_LE(end.m_Turns, TurnBound);
        const int first = end.m_HitPoints[0];
        const int second = end.m_HitPoints[1];
        if (end.m_Winner == "Player_1")
            EXPECT_TRUE(first > 0 && second <= 0) << first << " " << second;
        else if (end.m_Winner == "Player_2")
            EXPECT_TRUE(second > 0 && first <= 0) << first << " " << second;
        else
            EXPECT_TRUE(end.m_Winner == "Draw" && first <= 0 && second <= 0)
                << end.m_Winner << " " << first << " " << second;
        for (const std::string& other : transcripts)
            EXPECT_NE(duel.m_Transcript, other);
        transcripts.push_back(duel.m_Transcript);
    }
    if (GetParam() % RepeatEvery == 0)
        EXPECT_EQ(Play(FirstSeed()).m_Transcript, transcripts.front());
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeDuelTest, ::testing::Range(0, ShardCount),
                         [](const ::testing::TestParamInfo<int>& info)
                         {
                             const int first = info.param * SeedsPerShard + 1;
                             return std::to_string(first) + "To" + std::to_string(first + SeedsPerShard - 1);
                         });
