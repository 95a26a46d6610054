#include "rulekeep/player/Player.h"

#include "rulekeep/card/CardEvent.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"

#include "support/RecordingAttackTransaction.h"
#include "support/Skirmish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::RecordingAttackTransaction;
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
    // A play that shows the library waits for its confirmation, which may
    // still be refused.
    First().GetLibrary().AddCard(m_Duel.Make<CardSpell>("Hidden", Player_1, 40), false);
    CardSpell* const tutor = m_Duel.Make<CardSpell>("Tutor", Player_1, 41);
    m_Duel.AddStep(*tutor, R"(<Target Zone="Library" Side="Friendly" Amount="1"/>)");
    First().GetHand().AddCard(tutor, false);
    PlayerTransaction* const play = First().CreateTransaction(tutor, &tutor->GetTargetInfoList(), false);
    ASSERT_TRUE(play->IsCancelable());
    play->SetCancelDestination(Cards::Loc_Graveyard);
    First().SetForceEndTurn(true);
    First().AddTransaction(play);
    EXPECT_FALSE(First().HasCurrentTransaction());
    EXPECT_EQ(tutor->GetLocation(), Cards::Loc_Graveyard);
}

TEST_F(PlayerTransactionStackTest, AttackOutcomesReachEveryOpenTransactionAndACardFindsItsLowest)
{
    CardUnit* const unit = UnitAt("Unit", Player_1, {3, 1, 5}, 2, 1);
    CardUnit* const enemy = UnitAt("Enemy", Player_2, {3, 1, 5}, 1, 1);
    m_Duel.HoldTransactions();
    RecordingAttackTransaction* const attacks[] = {QUILL_NEW(RecordingAttackTransaction, First(), unit),
                                                   QUILL_NEW(RecordingAttackTransaction, First(), unit)};
    for (RecordingAttackTransaction* const attack : attacks)
        First().AddTransaction(attack);
    const Vector<PlayerTransaction*>& stack = First().GetTransactions();
    ASSERT_EQ(stack.Size(), 2u);
    EXPECT_EQ(First().GetTransactionForCard(unit), stack[0]);
    EXPECT_EQ(First().GetTransactionForCard(enemy), nullptr);
    First().PreventAttack(enemy);
    First().EvadeAttack(unit);
    for (const RecordingAttackTransaction* const attack : attacks)
    {
        EXPECT_TRUE(attack->IsAttackPrevented(enemy));
        EXPECT_TRUE(attack->IsAttackEvaded(unit));
        EXPECT_FALSE(attack->IsAttackPrevented(unit));
    }
}

TEST_F(PlayerTransactionStackTest, ARepeatableCardWaitsForAConfirmationBeforeEachRepeat)
{
    CardEvent* const festival = m_Duel.Make<CardEvent>("Festival");
    festival->SetOngoingDuration(Cards::Duration_Repeatable);
    m_Duel.AddStep(*festival, R"(<Target Zone="None" Side="Friendly"><Effect Type="GainResources" Value="2"/></Target>)");
    First().GetHand().AddCard(festival, false);
    First().AddTransaction(First().CreateTransaction(festival, &festival->GetTargetInfoList(), false));
    const auto commits = [&] { return m_Duel.Handler().Lines("CommitTransaction").size(); };
    for (const size_t committed : {1u, 2u})
    {
        ASSERT_TRUE(First().HasCurrentTransaction()) << committed;
        EXPECT_TRUE(First().GetCurrentTransaction()->MustConfirm()) << committed;
        Act("click o0");
        EXPECT_EQ(commits(), committed);
    }
    Act("rclick");
    EXPECT_FALSE(First().HasCurrentTransaction());
    EXPECT_EQ(commits(), 2u);
}
