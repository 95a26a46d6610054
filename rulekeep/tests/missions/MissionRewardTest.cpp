#include "rulekeep/missions/MissionReward.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"

#include "support/ParsedXml.h"
#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <cstring>

using RulekeepTest::ParsedXml;
using RulekeepTest::RulesLibraryScope;
using Vimble::S32;

namespace
{
// The framework that the reward's vectors allocate from.
class MissionRewardTest : public ::testing::Test
{
private:
    RulesLibraryScope m_Rules;
};

MissionReward::DuelResult Duel(S32 heroDamage, S32 turns)
{
    MissionReward::DuelResult result;
    result.m_Statistic.m_TotalHeroDamageDealt = heroDamage;
    result.m_Statistic.m_NbTurns = turns;
    return result;
}
} // namespace

TEST_F(MissionRewardTest, AWinnerOfThirtyHeroDamageInNineTurns)
{
    MissionReward reward;
    reward.GetXPComposition().m_BonusXP = 15;
    reward.ComputeReward(Duel(30, 9), true);

    const CurrencyRewardComposition& currency = reward.GetCurrencyComposition();
    EXPECT_EQ(currency.m_HeroDamage, 550); // 750 capped
    EXPECT_EQ(currency.m_GamePlayFactor, CurrencyRewardComposition::EpicBattle);
    EXPECT_EQ(currency.m_GamePlayFactorBonus, 0);
    EXPECT_EQ(reward.GetCurrency(), 550);
    EXPECT_EQ(reward.GetPaidCurrency(), 0);
    EXPECT_EQ(reward.GetXPComposition().m_VictoryXP, 400);
    EXPECT_EQ(reward.GetXPComposition().m_TurnsXP, 410);
    EXPECT_EQ(reward.GetXPCap(), 1100);
    EXPECT_EQ(reward.GetXp(), 810 + 15);
}

TEST_F(MissionRewardTest, SurrenderAndDefeatSetTheTurnExperienceAndTheCap)
{
    struct Case
    {
        const char* name;
        S32 turns;
        bool won;
        bool surrendered;
        S32 turnsXP;
        S32 cap;
        S32 xp;
    };
    const Case cases[] = {
        {"loser who surrendered in turn 5", 5, false, true, 90, 400, 90},
        {"loser who played 5 turns", 5, false, false, 290, 500, 290},
        {"loser who played 20 turns", 20, false, false, 500, 500, 500}, // 740 cut to the cap
        {"winner after 1 turn", 1, true, false, 200, 1100, 600},        // no negative turn experience
        {"winner after 40 turns", 40, true, false, 700, 1100, 1100},    // 1340 cut to the cap
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MissionReward::DuelResult duel = Duel(0, c.turns);
        duel.m_PlayerSurrendered = c.surrendered;
        MissionReward reward;
        reward.ComputeReward(duel, c.won);
        EXPECT_EQ(reward.GetXPComposition().m_TurnsXP, c.turnsXP);
        EXPECT_EQ(reward.GetXPCap(), c.cap);
        EXPECT_EQ(reward.GetXp(), c.xp);
    }
}

TEST_F(MissionRewardTest, TheOpponentsSurrenderCountsItsRemainingLifeAsHeroDamage)
{
    MissionReward::DuelResult duel = Duel(10, 6);
    duel.m_OtherPlayerSurrendered = true;
    duel.m_OtherPlayerLife = 12;
    MissionReward reward;
    reward.ComputeReward(duel, true);
    EXPECT_EQ(reward.GetCurrencyComposition().m_HeroDamage, 550); // min(25 x 22, 550)

    reward.ComputeMatchStatistics(duel);
    EXPECT_EQ(reward.GetMatchStatistic().m_HeroDamageWithSurrender, 22);
    EXPECT_EQ(reward.GetMatchStatistic().m_TotalHeroDamageDealt, 10);
    EXPECT_EQ(reward.GetMatchStatistic().m_NbTurns, 6);

    MissionReward quiet;
    quiet.ComputeMatchStatistics(Duel(10, 6));
    EXPECT_EQ(quiet.GetMatchStatistic().m_HeroDamageWithSurrender, 0);
}

TEST_F(MissionRewardTest, TheBestPlayFactorWinsAndTiesGoToTheEarlierFactor)
{
    struct Case
    {
        const char* name;
        S32 maxCombat;
        S32 creatures;
        S32 blocked;
        S32 cards;
        S32 factor;
        S32 bonus;
    };
    const Case cases[] = {
        {"nothing done", 0, 0, 0, 0, CurrencyRewardComposition::EpicBattle, 0},
        {"7 combat and 32 creature damage weigh 224 each", 7, 32, 0, 0, CurrencyRewardComposition::CriticalStrike, 224},
        {"creature damage", 1, 10, 0, 0, CurrencyRewardComposition::HeavyOnslaught, 70},
        {"blocked 11 x 9 = 99 before 18 x 5 = 90 cards", 0, 0, 9, 5, CurrencyRewardComposition::StunningDefense, 99},
        {"18 x 11 cards against 11 x 18 blocked", 0, 0, 18, 11, CurrencyRewardComposition::StunningDefense, 198},
        {"many cards", 0, 0, 0, 30, CurrencyRewardComposition::OverwhelmingForces, 350}, // 540 capped
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MissionReward::DuelResult duel = Duel(0, 3);
        duel.m_Statistic.m_MaxCombatDamageDone = c.maxCombat;
        duel.m_Statistic.m_TotalDamageDealtToCreatures = c.creatures;
        duel.m_Statistic.m_TotalDamageBlocked = c.blocked;
        duel.m_Statistic.m_TotalCardPlayed = c.cards;
        MissionReward reward;
        reward.ComputeReward(duel, false);
        EXPECT_EQ(reward.GetCurrencyComposition().m_GamePlayFactor, c.factor);
        EXPECT_STREQ(CurrencyRewardComposition::EGamePlayFactorZar[reward.GetCurrencyComposition().m_GamePlayFactor],
                     CurrencyRewardComposition::EGamePlayFactorZar[c.factor]);
        EXPECT_EQ(reward.GetCurrencyComposition().m_GamePlayFactorBonus, c.bonus);
        EXPECT_EQ(reward.GetCurrency(), c.bonus);
    }
}

TEST_F(MissionRewardTest, ThePlayFactorNamesEndWithANullEntry)
{
    const char* const* names = CurrencyRewardComposition::EGamePlayFactorZar;
    EXPECT_STREQ(names[0], "EpicBattle");
    EXPECT_STREQ(names[1], "CriticalStrike");
    EXPECT_STREQ(names[2], "HeavyOnslaught");
    EXPECT_STREQ(names[3], "OverwhelmingForces");
    EXPECT_STREQ(names[4], "StunningDefense");
    EXPECT_EQ(names[5], nullptr);
}

TEST_F(MissionRewardTest, ASurrenderBeforeThreeTurnsLeavesTheRewardUnchanged)
{
    MissionReward reward;
    reward.SetCurrency(77);
    reward.SetXp(5);
    MissionReward::DuelResult duel = Duel(30, 9);
    duel.m_PlayerSurrendered = true;
    duel.m_SurrenderedBeforeThreeTurns = true;
    reward.ComputeReward(duel, false);
    EXPECT_EQ(reward.GetCurrency(), 77);
    EXPECT_EQ(reward.GetXp(), 5);
    EXPECT_EQ(reward.GetCurrencyComposition().m_HeroDamage, 0);
    EXPECT_EQ(reward.GetXPCap(), 0);
}

TEST_F(MissionRewardTest, TotalsCountTheFurtherAmountsButNotTheCarriedValues)
{
    MissionReward reward;
    CurrencyRewardComposition& currency = reward.GetCurrencyComposition();
    currency.m_HeroDamage = 100;
    currency.m_GamePlayFactor = 3;
    currency.m_GamePlayFactorBonus = 50;
    currency.m_AdditionalAmount1 = 1;
    currency.m_AdditionalAmount2 = 2;
    currency.m_AdditionalAmount3 = 4;
    currency.m_CarriedValue1 = 1000;
    currency.m_CarriedValue2 = 2000;
    reward.ComputeRewardTotals();
    EXPECT_EQ(reward.GetCurrency(), 157);
}

TEST_F(MissionRewardTest, TheRatioScalesTheCountedAmountsTowardZero)
{
    struct Case
    {
        Vimble::U32 percent;
        bool keepSixth;
        S32 heroDamage;
        S32 bonus;
        S32 sixth;
    };
    // 555 = 500 + 51 + 4 (the sixth).
    const Case cases[] = {
        {50, false, 250, 25, 2},  {50, true, 250, 25, 4},   {0, false, 0, 0, 0},
        {100, false, 500, 51, 4}, {150, false, 750, 76, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.percent);
        MissionReward reward;
        CurrencyRewardComposition& currency = reward.GetCurrencyComposition();
        currency.m_HeroDamage = 500;
        currency.m_GamePlayFactorBonus = 51;
        currency.m_AdditionalAmount3 = 4;
        reward.ComputeRewardTotals();
        ASSERT_EQ(reward.GetCurrency(), 555);
        reward.SetCurrencyRewardCompositionRatio(c.percent, c.keepSixth);
        EXPECT_EQ(currency.m_HeroDamage, c.heroDamage);
        EXPECT_EQ(currency.m_GamePlayFactorBonus, c.bonus);
        EXPECT_EQ(currency.m_AdditionalAmount3, c.sixth);
        EXPECT_EQ(reward.GetCurrency(), 555); // not recomputed
    }

    MissionReward whole;
    whole.GetCurrencyComposition().m_HeroDamage = 555;
    whole.SetCurrencyRewardCompositionRatio(50, false);
    EXPECT_EQ(whole.GetCurrencyComposition().m_HeroDamage, 277);
}

TEST_F(MissionRewardTest, ARewardElementGivesItsNumbersAndCardsInOrder)
{
    ASSERT_TRUE(CardManager::Instance()->AddTemplateCard(QUILL_NEW(CardSpell, GP_CARD_ID(12), "Spe_012")));
    ParsedXml xml(R"(<Reward Currency="150" PaidCurrency="2" XP="300">
                       <Card Name="Spe_012" Amount="3"/><Card Name="12"/></Reward>)");
    const MissionReward reward(xml.Root());
    EXPECT_EQ(reward.GetCurrency(), 150);
    EXPECT_EQ(reward.GetPaidCurrency(), 2);
    EXPECT_EQ(reward.GetXp(), 300);
    ASSERT_EQ(reward.GetCardRewards().Size(), 2u);
    EXPECT_EQ(reward.GetCardRewards()[0].m_First, DB_CARD_ID(12));
    EXPECT_EQ(reward.GetCardRewards()[0].m_Second, 3);
    EXPECT_EQ(reward.GetCardRewards()[1].m_First, DB_CARD_ID(12));
    EXPECT_EQ(reward.GetCardRewards()[1].m_Second, 0);
}

TEST_F(MissionRewardTest, AnUnknownCardIsKeptWithTheInvalidIdAndACardWithoutNameStopsTheReading)
{
    ParsedXml xml(R"(<Reward XP="20"><Card Name="Nowhere" Amount="1"/><Card Amount="2"/>
                       <Card Name="Later" Amount="3"/></Reward>)");
    MissionReward reward;
    reward.SetCurrency(9);
    EXPECT_FALSE(reward.InitFromXML(xml.Root()));
    EXPECT_EQ(reward.GetXp(), 20);
    EXPECT_EQ(reward.GetCurrency(), 9);
    ASSERT_EQ(reward.GetCardRewards().Size(), 1u);
    EXPECT_EQ(reward.GetCardRewards()[0].m_First, DB_CARD_ID());
    EXPECT_EQ(reward.GetCardRewards()[0].m_Second, 1);
}

TEST_F(MissionRewardTest, AnEmptyRewardElementReadsWithNothingChangedAndANullOneFails)
{
    ParsedXml xml("<Reward/>");
    MissionReward reward;
    reward.SetCurrency(4);
    EXPECT_TRUE(reward.InitFromXML(xml.Root()));
    EXPECT_EQ(reward.GetCurrency(), 4);
    EXPECT_TRUE(reward.GetCardRewards().IsEmpty());
    EXPECT_FALSE(reward.InitFromXML(nullptr));
}

TEST_F(MissionRewardTest, ANumberThatIsNoNumberIsReportedAndLeavesItsField)
{
    VimbleTest::RecordingAssertHandler asserts;
    ParsedXml xml(R"(<Reward Currency="lots" XP="12"/>)");
    MissionReward reward;
    EXPECT_TRUE(reward.InitFromXML(xml.Root()));
    EXPECT_EQ(reward.GetCurrency(), 0);
    EXPECT_EQ(reward.GetXp(), 12);
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(MissionRewardTest, TheDuelIsReadFromTheControllerAndItsPlayers)
{
    Quill* const controller = Quill::Instance();
    CardHero hero(GP_CARD_ID(9), "Her_Warden");
    hero.GetDamageableComponent()->SetBaseMaxHP(12);
    controller->GetBattleground()->SetHero(Player_2, &hero);
    for (int turn = 0; turn < 5; ++turn)
        controller->SetActivePlayer(turn % 2 ? Player_2 : Player_1, false);
    controller->SetSurrenderer(Player_2);

    MissionReward winner;
    winner.ComputeMatchStatistics(Player_1);
    winner.ComputeReward(Player_1, true);
    EXPECT_EQ(winner.GetMatchStatistic().m_HeroDamageWithSurrender, 12);
    EXPECT_EQ(winner.GetCurrencyComposition().m_HeroDamage, 300); // 25 x the 12 life left
    EXPECT_EQ(winner.GetXPCap(), 1100);

    MissionReward loser;
    loser.ComputeReward(Player_2, false);
    EXPECT_EQ(loser.GetXPCap(), 400);
    EXPECT_EQ(loser.GetXPComposition().m_TurnsXP, 0);

    MissionReward nobody;
    nobody.ComputeReward(Player_Invalid, true);
    EXPECT_EQ(nobody.GetXPCap(), 0);

    controller->GetBattleground()->RemoveCard(&hero);
    controller->GetBattleground()->SetHero(Player_2, nullptr);
}
