#include "rulekeep/player/PlayerAttackMoveTransaction.h"

#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

#include "support/Skirmish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::GiveLastingAbility;
using RulekeepTest::Skirmish;
using Vimble::S32;
using Lines = std::vector<std::string>;

namespace
{
class PlayerAttackMoveTransactionTest : public ::testing::Test, public Skirmish
{
};
} // namespace

// [Attack]

TEST_F(PlayerAttackMoveTransactionTest, AUnitWithNothingBeforeItAttacksTheEnemyHero)
{
    CardUnit* const attacker = UnitAt("Attacker", Player_1, {3, 1, 5}, 2, 1);
    m_Duel.Handler().ClearJournal();
    Click(attacker);
    Click(m_Hero2);
    EXPECT_EQ(Fight(), (Lines{"CommitTransaction 2 Attacker", "AttackCard Attacker Hero2", "WaitAttack Hero2",
                              "CardDamaged Attacker 3 Hero2", "CommitTransaction 3 Attacker"}));
    EXPECT_EQ(m_Hero2->GetRemainingHP(), 17);
    EXPECT_TRUE(attacker->HasAttackedHeroThisTurn());
    EXPECT_EQ(m_Duel.Board().GetNbAttacker(Unit::Type_Melee, Player_1), 1);
}

TEST_F(PlayerAttackMoveTransactionTest, ADoubleAttackAsksForASecondTargetThatCannotBeCancelledAndCountsOnce)
{
    CardUnit* const attacker = UnitAt("Attacker", Player_1, {3, 1, 9}, 2, 1);
    GiveLastingAbility(attacker, Ability_DoubleAttack);
    CardUnit* const defender = UnitAt("Defender", Player_2, {1, 1, 9}, 1, 1);
    m_Duel.Handler().ClearJournal();
    Click(attacker);
    Click(defender);
    ASSERT_TRUE(First().HasCurrentTransaction());
    const auto* const followUp = dynamic_cast<const PlayerAttackMoveTransaction*>(First().GetCurrentTransaction());
    ASSERT_NE(followUp, nullptr);
    EXPECT_TRUE(followUp->IsFollowUpAttack());
    EXPECT_TRUE(followUp->CanAttack());
    EXPECT_FALSE(followUp->CanMove());
    EXPECT_FALSE(followUp->IsCancelable());
    EXPECT_EQ(First().GetTransactions().Size(), 2u); // the first attack-and-move waits below it
    EXPECT_EQ(m_Duel.Board().GetNbAttacker(Unit::Type_Melee, Player_1), 0);
    Click(defender);
    EXPECT_FALSE(First().HasCurrentTransaction());
    EXPECT_EQ(defender->GetRemainingHP(), 3);
    EXPECT_EQ(attacker->GetRemainingHP(), 7);
    EXPECT_EQ(m_Duel.Board().GetNbAttacker(Unit::Type_Melee, Player_1), 1);
}

// [Move]

TEST_F(PlayerAttackMoveTransactionTest, AClickOnAFreeFriendlyCellMovesTheUnit)
{
    CardUnit* const unit = UnitAt("Unit", Player_1, {3, 1, 5}, 3, 1);
    Click(unit);
    ASSERT_TRUE(First().HasCurrentTransaction());
    const PlayerTransaction& transaction = *First().GetCurrentTransaction();
    EXPECT_EQ(transaction.GetType(), PlayerTransaction::Transaction_AttackMove);
    EXPECT_TRUE(transaction.CanMove());
    EXPECT_TRUE(transaction.IsValidInput(At(2, 2)));
    EXPECT_FALSE(transaction.IsValidInput(At(1, 2))); // the enemy's side
    Click(At(2, 2));
    EXPECT_EQ(unit->GetBattlegroundPosition(), At(2, 2));
    EXPECT_TRUE(unit->IsMovedThisTurn());
    EXPECT_FALSE(First().HasCurrentTransaction());
    EXPECT_EQ(m_Duel.Board().GetNbAttacker(Unit::Type_Melee, Player_1), 0);
}

// [Steps]

TEST(PlayerAttackMoveStepsTest, WhatAUnitMayDoDecidesItsSteps)
{
    struct Case
    {
        const char* name;
        S32 line;
        std::vector<EAbility> abilities;
        bool canAttack;
        bool canMove;
    } const cases[] = {
        {"front line", 2, {}, true, true},
        {"cannot move", 2, {Ability_CannotMove}, true, false},
        {"back line, nothing in reach", 3, {Ability_CannotAttack}, false, true},
    };
    for (const Case& c : cases)
    {
        Skirmish arena;
        CardUnit* const unit = arena.UnitAt("Unit", Player_1, {3, 1, 5}, c.line, 1);
        for (const EAbility ability : c.abilities)
            GiveLastingAbility(unit, ability);
        arena.Click(unit);
        const PlayerTransaction* const transaction = arena.First().GetCurrentTransaction();
        ASSERT_NE(transaction, nullptr) << c.name;
        EXPECT_EQ(transaction->CanAttack(), c.canAttack) << c.name;
        EXPECT_EQ(transaction->CanMove(), c.canMove) << c.name;
        // The hero goes to the attack step, a free cell of the own front line to
        // the move step.
        EXPECT_EQ(transaction->IsValidInput(arena.m_Hero2), c.canAttack) << c.name;
        EXPECT_EQ(transaction->IsValidInput(arena.At(2, 3)), c.canMove) << c.name;
    }
}

TEST(PlayerAttackMoveAutomaticTest, AnAutomaticAttackTakesTheFirstTargetInReachAtOnce)
{
    struct Case
    {
        const char* name;
        bool defenderInFront;
        Lines fight;
    } const cases[] = {
        {"the unit in front",
         true,
         {"CommitTransaction 2 Attacker", "AttackCard Attacker Defender", "WaitAttack Defender",
          "CardDamaged Attacker 3 Defender", "CommitTransaction 3 Attacker", "AttackCard Defender Attacker",
          "WaitAttack Attacker", "CardDamaged Defender 2 Attacker", "CommitTransaction 4 Defender"}},
        {"the hero",
         false,
         {"CommitTransaction 2 Attacker", "AttackCard Attacker Hero2", "WaitAttack Hero2",
          "CardDamaged Attacker 3 Hero2", "CommitTransaction 3 Attacker"}},
    };
    for (const Case& c : cases)
    {
        Skirmish skirmish;
        CardUnit* const attacker = skirmish.UnitAt("Attacker", Player_1, {3, 1, 5}, 2, 1);
        if (c.defenderInFront)
            skirmish.UnitAt("Defender", Player_2, {2, 2, 5}, 1, 1);
        skirmish.m_Duel.Controller().Update();
        skirmish.m_Duel.Handler().ClearJournal();
        skirmish.First().AttackMoveWithCard(attacker, false, true);
        EXPECT_EQ(skirmish.Fight(), c.fight) << c.name;
        EXPECT_FALSE(skirmish.First().HasCurrentTransaction()) << c.name;
    }
}
