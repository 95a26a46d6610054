#include "rulekeep/savegame/PlayerSavegame.h"

#include "rulekeep/missions/Mission.h"

#include "support/MemorySystemScope.h"
#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <limits>

using Vimble::S32;

namespace
{
// The memory system that the record's map allocates from.
class PlayerSavegameTest : public ::testing::Test
{
private:
    VimbleTest::MemorySystemScope m_Memory;
};

void SetReward(PlayerSavegame& record, S32 xp, S32 currency, S32 paidCurrency)
{
    record.GetReward().SetXp(xp);
    record.GetReward().SetCurrency(currency);
    record.GetReward().SetPaidCurrency(paidCurrency);
}
} // namespace

TEST_F(PlayerSavegameTest, ANewRecordReadsZero)
{
    const PlayerSavegame record;
    EXPECT_EQ(record.GetXp(), 0);
    EXPECT_EQ(record.GetLevel(), 0u);
    EXPECT_EQ(record.GetCurrency(), 0);
    EXPECT_EQ(record.GetPaidCurrency(), 0);
    EXPECT_EQ(record.GetReward().GetXp(), 0);
    EXPECT_EQ(record.GetReward().GetCurrency(), 0);
    EXPECT_EQ(record.GetReward().GetPaidCurrency(), 0);
    EXPECT_EQ(record.GetMissionPlayCount(7), 0);
}

TEST_F(PlayerSavegameTest, ApplyRewardAddsTheRewardEachTime)
{
    PlayerSavegame record;
    record.SetXp(120);
    record.SetLevel(4);
    record.SetCurrency(1000);
    record.SetPaidCurrency(10);
    SetReward(record, 30, 15, 2);

    record.ApplyReward();
    EXPECT_EQ(record.GetXp(), 150);
    EXPECT_EQ(record.GetCurrency(), 1015);
    EXPECT_EQ(record.GetPaidCurrency(), 12);
    EXPECT_EQ(record.GetLevel(), 4u);

    record.ApplyReward();
    EXPECT_EQ(record.GetXp(), 180);
    EXPECT_EQ(record.GetCurrency(), 1030);
    EXPECT_EQ(record.GetPaidCurrency(), 14);
    EXPECT_EQ(record.GetReward().GetXp(), 30);
}

TEST_F(PlayerSavegameTest, ApplyRewardAddsNegativeValuesAndStopsAtTheIntegerRange)
{
    constexpr S32 IntMax = std::numeric_limits<S32>::max();
    constexpr S32 IntMin = std::numeric_limits<S32>::min();
    struct Case
    {
        S32 total;
        S32 reward;
        S32 after;
    };
    const Case cases[] = {
        {100, -30, 70},
        {IntMax - 5, 10, IntMax},
        {IntMin + 5, -10, IntMin},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.total);
        PlayerSavegame record;
        record.SetXp(c.total);
        record.SetCurrency(c.total);
        record.SetPaidCurrency(c.total);
        SetReward(record, c.reward, c.reward, c.reward);
        record.ApplyReward();
        EXPECT_EQ(record.GetXp(), c.after);
        EXPECT_EQ(record.GetCurrency(), c.after);
        EXPECT_EQ(record.GetPaidCurrency(), c.after);
    }
}

TEST_F(PlayerSavegameTest, MissionPlayCountsAreKeptPerMission)
{
    PlayerSavegame record;
    RulekeepTest::ParsedXml firstXml(R"(<Campaign Name="First"/>)");
    RulekeepTest::ParsedXml secondXml(R"(<Campaign Name="Second"/>)");
    const Mission first(firstXml.Root(), 0, Mission::MissionType_None);
    const Mission second(secondXml.Root(), 0, Mission::MissionType_None);
    const Vimble::U32 firstID = Mission::GetIDFromName("First");
    const Vimble::U32 secondID = Mission::GetIDFromName("Second");
    for (int i = 0; i < 3; ++i)
        record.IncrementMissionPlayCount(&first);
    record.IncrementMissionPlayCount(&second);
    EXPECT_EQ(record.GetMissionPlayCount(firstID), 3);
    EXPECT_EQ(record.GetMissionPlayCount(secondID), 1);
    EXPECT_EQ(record.GetMissionPlayCount(Mission::GetIDFromName("Third")), 0);

    S32& stored = record.SetMissionPlayCount(firstID, 40);
    EXPECT_EQ(stored, 40);
    EXPECT_EQ(record.GetMissionPlayCount(firstID), 40);
    record.IncrementMissionPlayCount(&first);
    EXPECT_EQ(record.GetMissionPlayCount(firstID), 41);
}

TEST_F(PlayerSavegameTest, ResetClearsTotalsAndCountsButKeepsTheReward)
{
    PlayerSavegame record;
    record.SetXp(5);
    record.SetLevel(2);
    record.SetCurrency(6);
    record.SetPaidCurrency(7);
    record.SetMissionPlayCount(3, 9);
    SetReward(record, 1, 2, 3);

    record.Reset();
    EXPECT_EQ(record.GetXp(), 0);
    EXPECT_EQ(record.GetLevel(), 0u);
    EXPECT_EQ(record.GetCurrency(), 0);
    EXPECT_EQ(record.GetPaidCurrency(), 0);
    EXPECT_EQ(record.GetMissionPlayCount(3), 0);
    EXPECT_EQ(record.GetReward().GetXp(), 1);
    EXPECT_EQ(record.GetReward().GetCurrency(), 2);
    EXPECT_EQ(record.GetReward().GetPaidCurrency(), 3);
}

TEST_F(PlayerSavegameTest, ANullMissionIsReportedAndCountsNothing)
{
    PlayerSavegame record;
    VimbleTest::RecordingAssertHandler asserts;
    record.IncrementMissionPlayCount(nullptr);
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"mission"});
    EXPECT_EQ(record.GetMissionPlayCount(0), 0);
}
