// A player's transactions (player/PlayerTransaction.cpp and its deploy and
// build kinds) walked through by hand, as the player's stack would: begin,
// inputs, ticks, commit and consume, cancel and restart, on small duels.
#include "rulekeep/player/PlayerTransaction.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Graveyard.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/Library.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerBuildTransaction.h"
#include "rulekeep/player/PlayerDeployTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

#include "support/DuelScope.h"
#include "support/RecordingCallbackHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using Vimble::S32;
using Vimble::U32;

namespace
{
using Texts = std::vector<std::string>;

// The recording host, which also tells the plays and uses of cards.
class TransactionHost : public RulekeepTest::RecordingCallbackHandler
{
public:
    void CardPlayed(const Card* card) override { Write(std::string("CardPlayed ") + card->GetName().CZar()); }
    void CardUsed(const Card* card, PlayerTransaction::TransactionType type) override
    {
        Write(std::string("CardUsed ") + card->GetName().CZar() + " " + std::to_string(type));
    }

    // The transactions' reports, in order.
    Texts Flow() const
    {
        Texts lines;
        for (const std::string& line : Journal())
        {
            for (const char* prefix :
                 {"UpdateTransaction", "BeginTransaction", "CommitTransaction", "CancelTransaction",
                  "RemoveTransaction", "TargetInfoExecute", "CardPlayed", "CardUsed"})
            {
                if (line.rfind(prefix, 0) == 0)
                    lines.push_back(line);
            }
        }
        return lines;
    }
};

struct QuillDeleter
{
    void operator()(PlayerTransaction* transaction) const { QUILL_DELETE(transaction); }
};
using Owned = std::unique_ptr<PlayerTransaction, QuillDeleter>;

class PlayerTransactionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quill& controller = m_Duel.Controller();
        controller.SetOwnPlayerAndAuthority(Player_1, Player_1);
        controller.SetActivePlayer(Player_1, true);
        controller.SetCallbackHandler(&m_Host);
        Me().SetResources(5);
    }
    void TearDown() override { m_Duel.Controller().SetCallbackHandler(&m_Duel.Handler()); }

    Player& Me() { return m_Duel.GetPlayer(Player_1); }

    // A spell of cost 2 in Player_1's hand with one step.
    CardSpell* Spell(const char* name, const std::string& stepXml)
    {
        CardSpell* const spell = m_Duel.Make<CardSpell>(name, Player_1, ++m_LastID);
        spell->SetCost(2);
        m_Duel.AddStep(*spell, stepXml);
        Me().GetHand().AddCard(spell, false);
        return spell;
    }

    CardUnit* Enemy(S32 line, S32 column)
    {
        CardUnit* const unit = m_Duel.Make<CardUnit>("Enemy", Player_2, ++m_LastID);
        unit->GetDamageableComponent()->SetBaseMaxHP(3);
        m_Duel.Board().DeployToBattlegroundPosition(unit, m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column));
        unit->SetController(Player_2);
        return unit;
    }

    Owned Play(Card* card, bool triggered = false)
    {
        return Owned(Me().CreateTransaction(card, &card->GetTargetInfoList(), triggered));
    }

    // The first cell the transaction takes, scanning the board line by line.
    BattlegroundPosition* FirstValidCell(const PlayerTransaction& transaction)
    {
        for (S32 line = 0; line < 8; ++line)
        {
            for (S32 column = 0; column < 8; ++column)
            {
                BattlegroundPosition* const cell = m_Duel.Board().GetAbsoluteBattlegroundPosition(line, column);
                if (cell != nullptr && transaction.IsValidInput(cell))
                    return cell;
            }
        }
        return nullptr;
    }

    TransactionHost m_Host; // outlives the duel, which may still report
    DuelScope m_Duel;
    U32 m_LastID = 100;
};

// An effect on the other side that changes nothing of Player_1's.
const char* const GiveTheEnemyOne =
    R"(<Target Zone="None" Side="Enemy"><Effect Type="GainResources" Value="1"/></Target>)";
} // namespace

// [A play] -------------------------------------------------------------------

TEST_F(PlayerTransactionTest, APlayWaitsForItsTargetThenPaysExecutesAndPutsItsCardAway)
{
    CardSpell* const bolt = Spell(
        "Bolt", R"(<Target Zone="Battleground" Side="Enemy" Amount="1"><Effect Type="Damage" Value="2"/></Target>)");
    CardUnit* const enemy = Enemy(1, 1);
    Owned play = Play(bolt);
    ASSERT_NE(play->GetTargetInfoList(), &bolt->GetTargetInfoList()); // its own copy

    ASSERT_TRUE(play->BeginTransaction());
    EXPECT_TRUE(play->IsStarted());
    EXPECT_TRUE(bolt->IsInTransaction());
    EXPECT_FALSE(play->MustConfirm());
    EXPECT_TRUE(play->IsWaitingForInput());
    EXPECT_TRUE(play->IsCancelable());
    EXPECT_FALSE(play->IsReady());
    EXPECT_TRUE(play->IsValidInput(enemy));
    // Its own card is no input; the tick waits for the player.
    EXPECT_FALSE(play->AddInput(bolt, nullptr, -1, false));
    play->Tick(false);
    EXPECT_FALSE(play->HaveInputDone());
    EXPECT_FALSE(play->IsReady());

    EXPECT_FALSE(play->AddInput(enemy, nullptr, -1, false));
    play->Tick(false);
    EXPECT_TRUE(play->IsReady());
    EXPECT_FALSE(play->IsWaitingForInput());
    EXPECT_EQ(Me().GetResources(), 5);

    play->CommitTransaction();
    EXPECT_TRUE(play->IsCommited());
    EXPECT_TRUE(play->IsCommitFinished());
    EXPECT_TRUE(play->IsTooLateToCancel());
    EXPECT_EQ(Me().GetResources(), 3);
    EXPECT_EQ(Me().GetTotalCardPlayed(Cards::Type_Spell), 1);
    EXPECT_EQ(enemy->GetDamageableComponent()->GetDamage(), 2);

    play->Consume(true);
    EXPECT_FALSE(play->IsStarted());
    EXPECT_FALSE(bolt->IsInTransaction());
    EXPECT_EQ(bolt->GetLocation(), Cards::Loc_Graveyard);
    EXPECT_TRUE(bolt->IsUsed());
    EXPECT_FALSE(play->HaveInputDone());
    EXPECT_EQ(m_Host.Flow(), (Texts{"UpdateTransaction", "BeginTransaction 0 Bolt", "TargetInfoExecute Bolt 0",
                                    "CommitTransaction 0 Bolt", "CardPlayed Bolt"}));
}

TEST_F(PlayerTransactionTest, WhoPaysCountsAndPutsTheCardAwayDependsOnWhatMadeThePlay)
{
    const struct Case
    {
        const char* name;
        bool free;
        bool sub;
        bool triggered;
        S32 resources;
        S32 played;
        Cards::Location location;
        bool tooLateToCancel;
    } cases[] = {
        {"played", false, false, false, 3, 1, Cards::Loc_Graveyard, false},
        {"free", true, false, false, 5, 1, Cards::Loc_Graveyard, false},
        {"sub", false, true, false, 5, 0, Cards::Loc_Hand, false},
        {"triggered", false, false, true, 5, 0, Cards::Loc_Hand, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Me().SetResources(5);
        const S32 playedBefore = Me().GetTotalCardPlayed(Cards::Type_Spell);
        const S32 enemyBefore = m_Duel.GetPlayer(Player_2).GetResources();
        CardSpell* const spell = Spell(c.name, GiveTheEnemyOne);
        Owned play = Play(spell, c.triggered);
        play->SetFreeTransaction(c.free);
        play->SetSubTransaction(c.sub);
        ASSERT_TRUE(play->BeginTransaction());
        EXPECT_EQ(play->IsTooLateToCancel(), c.tooLateToCancel);
        play->Tick(false);
        ASSERT_TRUE(play->IsReady());
        play->CommitTransaction();
        play->Consume(true);
        EXPECT_EQ(m_Duel.GetPlayer(Player_2).GetResources(), enemyBefore + 1);
        EXPECT_EQ(Me().GetResources(), c.resources);
        EXPECT_EQ(Me().GetTotalCardPlayed(Cards::Type_Spell) - playedBefore, c.played);
        EXPECT_EQ(spell->GetLocation(), c.location);
    }
}

TEST_F(PlayerTransactionTest, ACardPlayedForTheOtherSideIsItsUntilCancelledUnlessATriggerPlaysIt)
{
    for (const bool triggered : {false, true})
    {
        SCOPED_TRACE(triggered);
        CardSpell* const spell = Spell("Borrowed", GiveTheEnemyOne);
        Owned play = Play(spell, triggered);
        play->SetController(Player_2);
        ASSERT_TRUE(play->BeginTransaction());
        EXPECT_EQ(spell->GetController(), triggered ? Player_1 : Player_2);
        play->CancelTransaction();
        EXPECT_TRUE(play->IsCanceling());
        EXPECT_FALSE(play->IsStarted());
        EXPECT_EQ(spell->GetController(), Player_1);
        play->Consume(false);
        EXPECT_FALSE(play->IsCanceling());
        EXPECT_EQ(spell->GetLocation(), Cards::Loc_Hand);
    }
}

TEST_F(PlayerTransactionTest, ACardInPlayIsUsedUnlessAFreePlayForcesItsDisposal)
{
    const struct Case
    {
        const char* name;
        bool forceDispose;
        const char* told;
        Cards::Location location;
    } cases[] = {
        {"Used", false, "CardUsed Used 0", Cards::Loc_InPlay},
        {"Replayed", true, "CardPlayed Replayed", Cards::Loc_Graveyard},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CardSpell* const spell = Spell(c.name, GiveTheEnemyOne);
        m_Duel.Board().AddCard(spell, false);
        ASSERT_EQ(spell->GetLocation(), Cards::Loc_InPlay);
        Owned play = Play(spell);
        play->SetFreeTransaction(true);
        play->SetForceDispose(c.forceDispose);
        ASSERT_TRUE(play->BeginTransaction());
        play->Tick(false);
        m_Host.ClearJournal();
        play->CommitTransaction();
        play->Consume(true);
        EXPECT_EQ(spell->GetLocation(), c.location);
        EXPECT_EQ(m_Host.Flow(), (Texts{std::string("TargetInfoExecute ") + c.name + " 0",
                                        std::string("CommitTransaction 0 ") + c.name, c.told}));
    }
}

// [Confirmation] --------------------------------------------------------------

TEST_F(PlayerTransactionTest, APlayThatShowsTheLibraryWaitsForItsConfirmationAndCannotBeTakenBackAfter)
{
    Me().GetLibrary().AddCard(m_Duel.Make<CardSpell>("Hidden", Player_1, ++m_LastID), false);
    CardSpell* const tutor = Spell("Tutor", R"(<Target Zone="Library" Side="Friendly" Amount="1"/>)");
    Owned play = Play(tutor);
    ASSERT_TRUE(play->BeginTransaction());
    EXPECT_TRUE(play->IsStarted());
    EXPECT_TRUE(play->MustConfirm());
    EXPECT_TRUE(play->IsWaitingForInput());
    EXPECT_TRUE(play->IsCancelable());
    EXPECT_FALSE(Me().GetLibrary().IsChooseCardMode());

    m_Host.ClearJournal();
    EXPECT_FALSE(play->AddInput(nullptr, nullptr, 0, false));
    EXPECT_FALSE(play->MustConfirm());
    EXPECT_TRUE(Me().GetLibrary().IsChooseCardMode());
    EXPECT_TRUE(play->IsWaitingForInput());
    // The player saw the library: the play stands.
    EXPECT_FALSE(play->IsCancelable());
    EXPECT_EQ(m_Host.Flow(), Texts{"UpdateTransaction"});

    play->CancelTransaction();
    EXPECT_FALSE(Me().GetLibrary().IsChooseCardMode());
}

// [Cancel, remove and restart] -----------------------------------------------

TEST_F(PlayerTransactionTest, TheCancelDestinationTakesTheCardOnCancelButNotOnRestart)
{
    const struct Case
    {
        PlayerTransaction::RemoveType removeType;
        Cards::Location destination;
        Cards::Location location;
        Texts flow;
    } cases[] = {
        {PlayerTransaction::RemoveType_Cancel, Cards::Loc_None, Cards::Loc_Hand, {"CancelTransaction 0 Card"}},
        {PlayerTransaction::RemoveType_Cancel,
         Cards::Loc_Graveyard,
         Cards::Loc_Graveyard,
         {"CancelTransaction 0 Card"}},
        {PlayerTransaction::RemoveType_Remove,
         Cards::Loc_Graveyard,
         Cards::Loc_Graveyard,
         {"RemoveTransaction 0 Card"}},
        {PlayerTransaction::RemoveType_Restart, Cards::Loc_Graveyard, Cards::Loc_Hand, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.removeType);
        CardSpell* const spell = Spell("Card", R"(<Target Zone="Battleground" Side="Enemy" Amount="1"/>)");
        Owned play = Play(spell);
        play->SetCancelDestination(c.destination);
        ASSERT_TRUE(play->BeginTransaction());
        m_Host.ClearJournal();
        play->RemoveTransaction(c.removeType);
        EXPECT_FALSE(play->IsStarted());
        EXPECT_EQ(spell->GetLocation(), c.location);
        EXPECT_EQ(m_Host.Flow(), c.flow);
        // Once removed, a second removal changes nothing.
        play->RemoveTransaction(c.removeType);
        EXPECT_EQ(m_Host.Flow(), c.flow);
    }
}

TEST_F(PlayerTransactionTest, ARepeatablePlayStartsAgainAfterEachCommitAndGivingUpStandsForOnePlay)
{
    CardSpell* const spell = Spell("Again", GiveTheEnemyOne);
    spell->SetOngoingDuration(Cards::Duration_Repeatable);
    Player& enemy = m_Duel.GetPlayer(Player_2);
    const S32 enemyBefore = enemy.GetResources();
    Owned play = Play(spell);
    ASSERT_TRUE(play->BeginTransaction());
    EXPECT_TRUE(play->IsRepeatable());
    for (S32 round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE(round);
        play->Tick(false);
        ASSERT_TRUE(play->IsReady());
        play->CommitTransaction();
        EXPECT_EQ(enemy.GetResources(), enemyBefore + round);
        // Begun again: the cost and the count wait for the last play.
        EXPECT_TRUE(play->IsStarted());
        EXPECT_FALSE(play->IsCommited());
        EXPECT_TRUE(play->IsCancelable());
        EXPECT_EQ(Me().GetResources(), 5);
        EXPECT_EQ(Me().GetTotalCardPlayed(Cards::Type_Spell), 0);
        EXPECT_EQ(spell->GetLocation(), Cards::Loc_Hand);
    }
    m_Host.ClearJournal();
    play->CancelTransaction();
    play->Consume(false);
    EXPECT_EQ(Me().GetResources(), 3);
    EXPECT_EQ(Me().GetTotalCardPlayed(Cards::Type_Spell), 1);
    EXPECT_EQ(spell->GetLocation(), Cards::Loc_Graveyard);
    EXPECT_EQ(m_Host.Flow(), (Texts{"CancelTransaction 0 Again", "CardPlayed Again"}));
}

// [Input player] ---------------------------------------------------------------

TEST_F(PlayerTransactionTest, AStepThatTheEnemyAnswersMakesItTheInputPlayerWhileItIsCurrent)
{
    Quill& controller = m_Duel.Controller();
    CardUnit* const enemy = Enemy(1, 1);
    const char* const step = R"(<Target Zone="Battleground" Side="Enemy" Amount="1" Controller="Enemy">
                                  <Effect Type="Damage" Value="1"/></Target>)";
    // The walk moves on.
    Owned play = Play(Spell("Chosen", step));
    ASSERT_EQ(controller.GetCurrentInputPlayer(), Player_1);
    ASSERT_TRUE(play->BeginTransaction());
    EXPECT_EQ(controller.GetCurrentInputPlayer(), Player_2);
    play->AddInput(enemy, nullptr, -1, false);
    play->Tick(false);
    ASSERT_TRUE(play->IsReady());
    EXPECT_EQ(controller.GetCurrentInputPlayer(), Player_1);
    EXPECT_FALSE(controller.PopInputPlayer()); // popped once
    // The play is cancelled.
    Owned cancelled = Play(Spell("Cancelled", step));
    ASSERT_TRUE(cancelled->BeginTransaction());
    EXPECT_EQ(controller.GetCurrentInputPlayer(), Player_2);
    cancelled->CancelTransaction();
    EXPECT_EQ(controller.GetCurrentInputPlayer(), Player_1);
    EXPECT_FALSE(controller.PopInputPlayer());
}

// [Deploy and build] -----------------------------------------------------------

TEST_F(PlayerTransactionTest, AUnitIsDeployedAndABuildingBuiltOnTheCellChosen)
{
    CardUnit* const unit = m_Duel.Make<CardUnit>("Unit", Player_1, ++m_LastID);
    unit->SetUnitType(Unit::Type_Melee);
    unit->SetCost(1);
    CardBuilding* const building = m_Duel.Make<CardBuilding>("Building", Player_1, ++m_LastID);
    building->SetCost(2);
    const struct Case
    {
        Card* card;
        PlayerTransaction::TransactionType type;
        S32 resources;
    } cases[] = {
        {unit, PlayerTransaction::Transaction_Deploy, 4},
        {building, PlayerTransaction::Transaction_Build, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        Me().GetHand().AddCard(c.card, false);
        Owned put(c.type == PlayerTransaction::Transaction_Deploy ? Me().CreatePlayerDeployTransaction(unit)
                                                                  : Me().CreatePlayerBuildTransaction(building));
        ASSERT_NE(put, nullptr);
        EXPECT_EQ(put->GetType(), c.type);
        ASSERT_TRUE(put->BeginTransaction());
        EXPECT_TRUE(put->IsWaitingForInput());
        BattlegroundPosition* const cell = FirstValidCell(*put);
        ASSERT_NE(cell, nullptr);
        put->AddInput(nullptr, cell, -1, false);
        put->Tick(false);
        ASSERT_TRUE(put->IsReady());
        put->CommitTransaction();
        put->Consume(true);
        EXPECT_EQ(c.card->GetLocation(), Cards::Loc_InPlay);
        EXPECT_EQ(c.card->GetBattlegroundPosition(), cell);
        EXPECT_EQ(Me().GetResources(), c.resources);
        // Put on the board, not used.
        EXPECT_FALSE(c.card->IsUsed());
    }
    EXPECT_EQ(unit->GetDeployTargetInfoList().GetCardToAffect(), unit);
    EXPECT_EQ(building->GetBuildTargetInfoList().GetCardToAffect(), building);
    EXPECT_EQ(m_Host.Lines("CardPlayed"), (Texts{"CardPlayed Unit", "CardPlayed Building"}));
}
