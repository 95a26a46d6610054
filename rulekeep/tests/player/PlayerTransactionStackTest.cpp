#include "rulekeep/player/Player.h"

#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"

#include "support/Skirmish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::MakeUnit;
using RulekeepTest::Skirmish;
using Lines = std::vector<std::string>;

namespace
{
class PlayerTransactionStackTest : public ::testing::Test, public Skirmish
{
};
} // namespace

// [Stack]

TEST_F(PlayerTransactionStackTest, ARightClickCancelsTheOpenAttackAndMove)
{
    CardUnit* const unit = UnitAt("Unit", Player_1, {3, 1, 5}, 2, 1);
    Click(unit);
    ASSERT_TRUE(First().HasCurrentTransaction());
    m_Duel.Handler().ClearJournal();
    Act("rclick");
    EXPECT_FALSE(First().HasCurrentTransaction());
    EXPECT_EQ(Fight(), Lines{"CancelTransaction 2 Unit"});
    EXPECT_EQ(unit->GetBattlegroundPosition(), At(2, 1));
}

TEST_F(PlayerTransactionStackTest, CancellingTheTopRestartsTheTransactionBelow)
{
    CardUnit* const first = UnitAt("First", Player_1, {3, 1, 5}, 2, 1);
    CardUnit* const second = UnitAt("Second", Player_1, {3, 1, 5}, 2, 2);
    m_Duel.Controller().Update();
    First().AttackMoveWithCard(first, false, false);
    First().AttackMoveWithCard(second, false, false);
    ASSERT_EQ(First().GetTransactions().Size(), 2u);
    m_Duel.Handler().ClearJournal();
    First().CancelTransaction();
    EXPECT_EQ(m_Duel.Handler().Lines("CancelTransaction"), Lines{"CancelTransaction 2 Second"});
    EXPECT_EQ(m_Duel.Handler().Lines("BeginTransaction"), Lines{"BeginTransaction 2 First"});
    ASSERT_EQ(First().GetTransactions().Size(), 1u);
    EXPECT_TRUE(First().GetCurrentTransaction()->IsStarted());
}

TEST_F(PlayerTransactionStackTest, WithTheEndOfTurnForcedACancelableTransactionIsNotQueued)
{
    CardUnit* const unit = MakeUnit(m_Duel, "Unit", Player_1, {3, 1, 5});
    First().GetHand().AddCard(unit, false);
    PlayerTransaction* const play = First().CreateTransaction(unit, nullptr, false);
    play->SetMustConfirm(true);
    play->SetCancelDestination(Cards::Loc_Graveyard);
    First().SetForceEndTurn(true);
    First().AddTransaction(play);
    EXPECT_FALSE(First().HasCurrentTransaction());
    EXPECT_EQ(unit->GetLocation(), Cards::Loc_Graveyard);
}

TEST_F(PlayerTransactionStackTest, AttackOutcomesReachEveryOpenTransactionAndACardFindsItsLowest)
{
    CardUnit* const unit = UnitAt("Unit", Player_1, {3, 1, 5}, 2, 1);
    CardUnit* const enemy = UnitAt("Enemy", Player_2, {3, 1, 5}, 1, 1);
    m_Duel.HoldTransactions();
    First().AttackMoveWithCard(unit, false, false);
    First().AttackMoveWithCard(unit, false, false);
    const Vector<PlayerTransaction*>& stack = First().GetTransactions();
    ASSERT_EQ(stack.Size(), 2u);
    EXPECT_EQ(First().GetTransactionForCard(unit), stack[0]);
    EXPECT_EQ(First().GetTransactionForCard(enemy), nullptr);
    First().PreventAttack(enemy);
    First().EvadeAttack(unit);
    for (const PlayerTransaction* const transaction : stack)
    {
        EXPECT_TRUE(transaction->IsAttackPrevented(enemy));
        EXPECT_TRUE(transaction->IsAttackEvaded(unit));
        EXPECT_FALSE(transaction->IsAttackPrevented(unit));
    }
}
