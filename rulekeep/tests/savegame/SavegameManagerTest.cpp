#include "rulekeep/savegame/SavegameManager.h"

#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

using RulekeepTest::RulesLibraryScope;

TEST(SavegameManagerTest, EachPlayerHasItsOwnRecordUntilShutdown)
{
    RulesLibraryScope rules;
    SavegameManager::Instance()->GetPlayerSaveRecord(Player_1).SetXp(40);
    SavegameManager::Instance()->GetPlayerSaveRecord(Player_2).SetCurrency(7);
    EXPECT_EQ(SavegameManager::Instance()->GetPlayerSaveRecord(Player_1).GetXp(), 40);
    EXPECT_EQ(SavegameManager::Instance()->GetPlayerSaveRecord(Player_2).GetXp(), 0);
    EXPECT_EQ(SavegameManager::Instance()->GetPlayerSaveRecord(Player_2).GetCurrency(), 7);

    SavegameManager::Shutdown();
    EXPECT_EQ(SavegameManager::GetExisting(), nullptr);
    EXPECT_EQ(SavegameManager::Instance()->GetPlayerSaveRecord(Player_1).GetXp(), 0);
}

TEST(SavegameManagerTest, AnotherPlayerIsReportedAndGivesARecordNoPlayerOwns)
{
    RulesLibraryScope rules;
    VimbleTest::RecordingAssertHandler asserts;
    PlayerSavegame& spare = SavegameManager::Instance()->GetPlayerSaveRecord(Player_Invalid);
    spare.SetXp(99);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(SavegameManager::Instance()->GetPlayerSaveRecord(Player_1).GetXp(), 0);
    EXPECT_EQ(SavegameManager::Instance()->GetPlayerSaveRecord(Player_2).GetXp(), 0);
    EXPECT_EQ(SavegameManager::Instance()->GetPlayerSaveRecord(Player_Both).GetXp(), 0);
}

TEST(SavegameManagerTest, InitBuildsTheLevelCurvesOnce)
{
    RulesLibraryScope rules;
    SavegameManager* const manager = SavegameManager::Instance();
    EXPECT_TRUE(manager->GetPlayerLevelTable().GetValues().IsEmpty());
    EXPECT_TRUE(manager->Init());
    EXPECT_TRUE(manager->Init());
    EXPECT_EQ(manager->GetPlayerLevelTable().GetValues().Size(), 100u);
    EXPECT_EQ(manager->GetPlayerLevelTable().GetValue(11), 8712);
    ASSERT_EQ(manager->GetLevelTables().Size(), 10u);
    EXPECT_EQ(manager->GetLevelTables()[9]->GetValues().Size(), 30u);
    EXPECT_EQ(manager->GetLevelTables()[9]->GetValue(29), 841);
}
