#include "rulekeep/card/CardUnit.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"

#include "support/BoardCards.h"
#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using RulekeepTest::GiveAbility;
using RulekeepTest::MakeHero;
using RulekeepTest::MakeUnit;
using RulekeepTest::PlaceUnit;
using RulekeepTest::UnitValues;
using Vimble::F32;
using Vimble::S32;

namespace
{
// One record of a decision set: its card and value (no position is recorded
// by these evaluations).
using Record = std::pair<const Card*, F32>;

class CardUnitDecisionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Duel.Controller().SetActivePlayer(Player_1, true);
        m_Hero1 = MakeHero(m_Duel, Player_1, 20);
        m_Hero2 = MakeHero(m_Duel, Player_2, 20);
    }

    CardUnit* UnitAt(const char* name, EPlayers controller, const UnitValues& values, S32 line, S32 column)
    {
        return PlaceUnit(m_Duel, MakeUnit(m_Duel, name, controller, values), line, column);
    }

    BattlegroundPosition* At(S32 line, S32 column) { return m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column); }

    static std::vector<Record> Records(const GameEntity& entity)
    {
        std::vector<Record> records;
        const GameEntity::DecisionSet& decisions = entity.GetBestDecisionList();
        for (auto it = decisions.Begin(); it != decisions.End(); ++it)
        {
            EXPECT_EQ((*it)->m_pPosition, nullptr);
            records.emplace_back((*it)->m_pCard, (*it)->m_fValue);
        }
        return records;
    }

    // One record when recorded, else none.
    static std::vector<Record> Expected(bool recorded, const Card* card, F32 value)
    {
        return recorded ? std::vector<Record>{{card, value}} : std::vector<Record>{};
    }

    RulekeepTest::DuelScope m_Duel;
    TargetInfo m_Step;
    CardHero* m_Hero1 = nullptr;
    CardHero* m_Hero2 = nullptr;
};
} // namespace

// [Hero attack]

TEST_F(CardUnitDecisionsTest, AnOpenColumnScoresTheDamageToTheEnemyHero)
{
    struct Case
    {
        const char* name;
        S32 ownAttack;
        S32 attack; // the argument
        S32 enemyHeroHp;
        F32 expected;
    } const cases[] = {
        {"own attack", 3, -1, 20, (3 + 0.001f) * 4},
        {"no damage at all", 0, -1, 20, (0 + 0.001f) * 4},
        {"the attack given", 3, 5, 20, (5 + 0.001f) * 4},
        {"capped at the hero's hit points", 3, -1, 2, (2 + 0.001f) * 4},
    };
    for (const Case& c : cases)
    {
        m_Hero2->GetDamageableComponent()->SetBaseMaxHP(c.enemyHeroHp);
        CardUnit* const unit = UnitAt("Unit", Player_1, {c.ownAttack, 0, 5}, 2, 1);
        EXPECT_TRUE(unit->EvaluateHeroAttackDecision(m_Step, nullptr, c.attack, nullptr)) << c.name;
        EXPECT_EQ(Records(*unit), (std::vector<Record>{{m_Hero2, c.expected}})) << c.name;

        F32 score = 1.0f;
        EXPECT_TRUE(unit->EvaluateHeroAttackDecision(m_Step, nullptr, c.attack, &score)) << c.name;
        EXPECT_EQ(score, 1.0f + c.expected / 2) << c.name;
        EXPECT_EQ(unit->GetBestDecisionList().Size(), 1u) << c.name; // nothing more recorded
        m_Duel.Board().RemoveCard(unit);
    }
}

TEST_F(CardUnitDecisionsTest, ABlockedColumnGivesNoHeroDecision)
{
    UnitAt("Blocker", Player_2, {1, 1, 3}, 0, 1);
    CardUnit* const unit = UnitAt("Unit", Player_1, {3, 0, 5}, 2, 1);
    F32 score = 1.0f;
    EXPECT_TRUE(unit->EvaluateHeroAttackDecision(m_Step, nullptr, -1, &score));
    EXPECT_TRUE(unit->EvaluateHeroAttackDecision(m_Step, nullptr, -1, nullptr));
    EXPECT_EQ(score, 1.0f);
    EXPECT_TRUE(unit->GetBestDecisionList().Empty());
    // Planned on another column, the hero is open.
    EXPECT_TRUE(unit->EvaluateHeroAttackDecision(m_Step, At(2, 2), -1, &score));
    EXPECT_EQ(score, 1.0f + (3 + 0.001f) * 4 / 2);
}

// [Attacks on units]

TEST_F(CardUnitDecisionsTest, NothingToScoreLeavesTheStartingScore)
{
    // The column's unit blocks the hero and takes no damage from 0 attack.
    UnitAt("Target", Player_2, {1, 1, 5}, 1, 1);
    CardUnit* const unit = UnitAt("Unit", Player_1, {0, 0, 5}, 2, 1);
    F32 score = 7.0f;
    EXPECT_TRUE(unit->EvaluateAttackDecisions(m_Step, nullptr, -1, &score));
    EXPECT_EQ(score, 0.00001f);
    EXPECT_TRUE(unit->EvaluateAttackDecisions(m_Step, nullptr, -1, nullptr));
    EXPECT_TRUE(unit->GetBestDecisionList().Empty());
}

TEST_F(CardUnitDecisionsTest, ScoresOfAnAttackWhereTheUnitStands)
{
    struct Case
    {
        const char* name;
        UnitValues attacker;
        UnitValues target;
        bool recorded;
        F32 expected;
    } const cases[] = {
        // Kill: (2D + cost + 0.5 A / (left-over + 1)) x 2.
        {"kill", {2, 0, 5}, {1, 1, 2, 3}, true, (4 + 3 + 0.5f * 2 / 1) * 2},
        {"kill with damage left over", {5, 0, 9}, {1, 1, 3, 4}, true, (6 + 4 + 0.5f * 5 / 3) * 2},
        // Threat: 2D + D / max hp x cost.
        {"wound", {2, 1, 5, 4}, {1, 1, 4, 3}, true, 4 + 2.0f / 4 * 3},
        // Both would survive the exchange but it kills one of them: 0.
        {"even trade", {2, 1, 2, 4}, {1, 1, 3, 3}, false, 0},
        {"no damage", {0, 1, 5, 4}, {1, 1, 4, 3}, false, 0},
    };
    for (const Case& c : cases)
    {
        CardUnit* const target = UnitAt("Target", Player_2, c.target, 1, 1);
        CardUnit* const unit = UnitAt("Unit", Player_1, c.attacker, 2, 1);
        EXPECT_TRUE(unit->EvaluateAttackDecisions(m_Step, nullptr, -1, nullptr)) << c.name;
        EXPECT_EQ(Records(*unit), Expected(c.recorded, target, c.expected)) << c.name;
        F32 score = 0;
        unit->EvaluateAttackDecisions(m_Step, nullptr, -1, &score);
        EXPECT_EQ(score, 0.00001f + (c.recorded ? c.expected : 0)) << c.name;
        m_Duel.Board().RemoveCard(unit);
        m_Duel.Board().RemoveCard(target);
    }
}

TEST_F(CardUnitDecisionsTest, ARetaliationThatKillsWeighsTheThreatToTheOwnHero)
{
    // The attacker dies to the retaliation: 2D + D / max hp x cost - own cost
    // x hp / max hp = 4 + 1.5 - 2 = 3.5. Two enemy units of the column strike
    // the own hero for 4 and 3; one survivor (the weaker) is counted on, so
    // the difference is the stronger one's damage against the hero's hit
    // points: below them the value is halved, at them it turns negative.
    // Damage to the hero is capped at its hit points, so a stronger strike
    // counts as reaching them. MagicChannel and Regenerate add 3 each after
    // that, which shows the value.
    struct Case
    {
        const char* name;
        bool unblockable; // the front enemy reaches the own hero past the attacker
        S32 ownHeroHp;
        bool bonuses;
        bool recorded;
        F32 expected;
    } const cases[] = {
        {"hero safe", false, 8, false, true, 3.5f},
        {"difference below the hero's hit points", true, 8, false, true, (0.5f - 4 / 8) * 3.5f},
        {"difference at the hero's hit points", true, 4, false, false, 0},
        {"strikes beyond the hero's hit points", true, 3, false, false, 0},
        {"difference at the hero's hit points, bonuses", true, 4, true, true, (0.5f - 4 / 4) * 3.5f + 3 + 3},
        {"strikes beyond the hero's hit points, bonuses", true, 3, true, true, (0.5f - 3 / 3) * 3.5f + 3 + 3},
    };
    for (const Case& c : cases)
    {
        m_Hero1->GetDamageableComponent()->SetBaseMaxHP(c.ownHeroHp);
        CardUnit* const back = UnitAt("Back", Player_2, {4, 0, 5}, 0, 1);
        CardUnit* const target = UnitAt("Target", Player_2, {3, 1, 4, 3}, 1, 1);
        if (c.unblockable)
            GiveAbility(target, Ability_Unblockable);
        CardUnit* const unit = UnitAt("Unit", Player_1, {2, 0, 1, 2}, 2, 1);
        if (c.bonuses)
        {
            GiveAbility(unit, Ability_MagicChannel);
            GiveAbility(unit, Ability_Regenerate, 1);
        }
        unit->EvaluateAttackDecisions(m_Step, nullptr, -1, nullptr);
        EXPECT_EQ(Records(*unit), Expected(c.recorded, target, c.expected)) << c.name;
        for (Card* const card : std::initializer_list<Card*>{unit, target, back})
            m_Duel.Board().RemoveCard(card);
    }
}

TEST_F(CardUnitDecisionsTest, APlannedPositionCountsWhatTheColumnWouldThreaten)
{
    // From its hand, the unit weighs a deployment facing a unit that now
    // reaches the own hero: 2D + survived / hero hp x 60, halved.
    UnitAt("Target", Player_2, {3, 0, 4, 3}, 1, 1);
    CardUnit* const unit = MakeUnit(m_Duel, "Unit", Player_1, {2, 0, 5});
    F32 score = 0;
    EXPECT_TRUE(unit->EvaluateAttackDecisions(m_Step, At(2, 1), -1, &score));
    EXPECT_EQ(score, 0.00001f + (4 + 3.0f / 20 * 60) / 2);
    EXPECT_TRUE(unit->GetBestDecisionList().Empty());
}

TEST_F(CardUnitDecisionsTest, AShieldThatLastsUntilDamageIsAbsorbedZeroesTheAttack)
{
    CardUnit* const target = UnitAt("Target", Player_2, {0, 0, 9}, 1, 1);
    CardUnit* const unit = UnitAt("Unit", Player_1, {2, 0, 9}, 2, 1);
    unit->GetEffectiveModifiers().AddDamageModifier(IntOperator(-1), Damage::All, Damage::None, false,
                                                    Cards::Duration_UntilDamagedAbsorbed, nullptr, 0, Ability_Invalid,
                                                    false, false);
    unit->EvaluateAttackDecisions(m_Step, nullptr, -1, nullptr);
    EXPECT_TRUE(unit->GetBestDecisionList().Empty());
    // The ability bonuses still count; a planned attack ignores the shield.
    GiveAbility(unit, Ability_MagicChannel);
    unit->EvaluateAttackDecisions(m_Step, nullptr, -1, nullptr);
    EXPECT_EQ(Records(*unit), (std::vector<Record>{{target, 3.0f}}));
    F32 score = 0;
    unit->EvaluateAttackDecisions(m_Step, At(2, 1), -1, &score);
    EXPECT_EQ(score, 0.00001f + (4 + 3.0f) / 2);
}

TEST_F(CardUnitDecisionsTest, AbilitiesOfTheAttackerAddTheirBonuses)
{
    // Target (1,1) with a Magic unit behind it (0,1) and units beside it
    // (1,0) and (1,2); the attacker (2,1) deals 2 to each. Base value 2D = 4.
    struct Case
    {
        EAbility ability;
        F32 expected;
    } const cases[] = {
        {Ability_AreaBlast, 4 + 2 + 2 + 2 - 2}, // the attacker next to the target is the active player's
        {Ability_Charge, 4 + 2 + 2},            // the target's column, the target included
        {Ability_DoubleAttack, 4 + 2 + 2},      // each unit of that column it deals at most its attack
        {Ability_FocusedBlast, 4 + 2 + 2 + 2 + 2},
        {Ability_MagicShield, 4 + 3},          // the Magic unit of the attacker's column can attack
        {Ability_ImmuneToRetaliate, (((4 + 1) * 4.0f) + 0) * 4}, // each unit that can retaliate
        {Ability_MagicResist, 4 + 0.5f * 3},
        {Ability_MagicChannel, 4 + 3},
        {Ability_QuickAttack, 4}, // doubles only from the hand
        {Ability_SweepAttack, 4 + 2 + 2},
        {Ability_Regenerate, 4 + 3},
    };
    UnitValues magic{3, 1, 9};
    magic.m_Type = Unit::Type_Magic;
    UnitAt("Magic", Player_2, magic, 0, 1);
    CardUnit* const target = UnitAt("Target", Player_2, {0, 0, 9}, 1, 1);
    UnitAt("Left", Player_2, {0, 0, 9}, 1, 0);
    UnitAt("Right", Player_2, {0, 0, 9}, 1, 2);
    for (const Case& c : cases)
    {
        CardUnit* const unit = UnitAt("Unit", Player_1, {2, 0, 9, 1}, 2, 1);
        GiveAbility(unit, c.ability, 2);
        unit->EvaluateAttackDecisions(m_Step, nullptr, -1, nullptr);
        EXPECT_EQ(Records(*unit), (std::vector<Record>{{target, c.expected}}))
            << AbilityDef::GetAbilityDefinition(c.ability).GetName();
        m_Duel.Board().RemoveCard(unit);
    }
}

TEST_F(CardUnitDecisionsTest, PlannedAbilityBonuses)
{
    // From the hand: QuickAttack doubles, ImmuneToRetaliate adds without
    // multiplying. The Magic unit of the column cannot reach the hero.
    UnitValues magic{3, 1, 9};
    magic.m_Type = Unit::Type_Magic;
    UnitAt("Magic", Player_2, magic, 0, 1);
    UnitAt("Target", Player_2, {0, 0, 9}, 1, 1);
    UnitAt("Guard", Player_1, {0, 0, 9}, 3, 1);
    struct Case
    {
        EAbility ability;
        F32 expected;
    } const cases[] = {{Ability_QuickAttack, 4 * 2.0f}, {Ability_ImmuneToRetaliate, 4 + 1 + 0}};
    for (const Case& c : cases)
    {
        CardUnit* const unit = MakeUnit(m_Duel, "Unit", Player_1, {2, 0, 9});
        m_Duel.GetPlayer(Player_1).GetHand().AddCard(unit, false);
        GiveAbility(unit, c.ability);
        F32 score = 0;
        unit->EvaluateAttackDecisions(m_Step, At(2, 1), -1, &score);
        EXPECT_EQ(score, 0.00001f + c.expected / 2) << AbilityDef::GetAbilityDefinition(c.ability).GetName();
    }
}

TEST_F(CardUnitDecisionsTest, OfEqualTargetsTheLastInReachIsBest)
{
    // Attacking anywhere, two equal units: the later one of the reach order
    // wins the tie, after the hero attack (its column is open).
    CardUnit* const unit = UnitAt("Unit", Player_1, {2, 0, 9}, 2, 1);
    GiveAbility(unit, Ability_AttackAnywhere);
    UnitAt("First", Player_2, {0, 0, 9}, 1, 0);
    CardUnit* const second = UnitAt("Second", Player_2, {0, 0, 9}, 1, 2);
    unit->EvaluateAttackDecisions(m_Step, nullptr, -1, nullptr);
    EXPECT_EQ(Records(*unit), (std::vector<Record>{{m_Hero2, (2 + 0.001f) * 4}, {second, 4.0f}}));
}

TEST_F(CardUnitDecisionsTest, AUnitWithoutHitPointsRecordsNothing)
{
    // Its own cost x hp / max hp is 0 / 0: the score is not a number, never
    // positive, so nothing is recorded and a given score stays finite.
    UnitAt("Target", Player_2, {0, 1, 9}, 1, 1);
    CardUnit* const unit = UnitAt("Unit", Player_1, {2, 0, 0, 3}, 2, 1);
    unit->EvaluateAttackDecisions(m_Step, nullptr, -1, nullptr);
    EXPECT_TRUE(unit->GetBestDecisionList().Empty());
    F32 score = 0;
    unit->EvaluateAttackDecisions(m_Step, nullptr, -1, &score);
    EXPECT_EQ(score, 0.00001f);
    EXPECT_TRUE(std::isfinite(score));
}

// [Trying itself out]

TEST_F(CardUnitDecisionsTest, OnlyAPlayableUnitWithoutAnOpenTransactionTriesItselfOut)
{
    m_Duel.GetPlayer(Player_1).SetPhase(5);
    UnitAt("Enemy", Player_2, {1, 1, 5}, 1, 1);
    CardUnit* const unit = UnitAt("Unit", Player_1, {3, 0, 5}, 2, 1);
    unit->AddDecision(nullptr, nullptr, 1.0f);
    EXPECT_FALSE(unit->EvaluateUtility(TransactionTargetInfoData(), GameEntity::AIPass_Normal));
    EXPECT_TRUE(unit->GetBestDecisionList().Empty()); // the last evaluation's decisions are freed

    unit->CheckPlayability();
    ASSERT_TRUE(unit->GetPlayability(Player_1));
    Player& player = m_Duel.GetPlayer(Player_1);
    m_Duel.HoldTransactions();
    player.AddTransaction(player.CreateTransaction(nullptr, nullptr, false));
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_FALSE(unit->EvaluateUtility(TransactionTargetInfoData(), GameEntity::AIPass_Normal));
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"!controllerPlayer.HasCurrentTransaction()"});
}
