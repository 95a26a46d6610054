// Player's transaction stack: making the transactions of the side's actions,
// working the stack from its top, cancelling, restarting and resuming, and
// declaring attacks with their retaliations (the [Transactions] part of
// Player.h).
#include "rulekeep/player/Player.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/PlayerAttackMoveTransaction.h"
#include "rulekeep/player/PlayerAttackTransaction.h"
#include "rulekeep/player/PlayerBuildTransaction.h"
#include "rulekeep/player/PlayerDeployTransaction.h"
#include "rulekeep/player/PlayerRetaliateTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "player/player";

bool IsWaitingForServer(Quill* controller)
{
    return controller && controller->IsWaitingForServerAcknowledgement();
}

void SetStateChanged()
{
    if (Quill* const controller = Quill::GetExisting())
        controller->SetStateChanged();
}
} // namespace

PlayerTransaction* Player::GetCurrentTransaction() const
{
    return m_Transactions.IsEmpty() ? nullptr : m_Transactions.Back();
}

PlayerTransaction* Player::GetTransactionForCard(const Card* card) const
{
    for (U32 index = 0; index < m_Transactions.Size(); ++index)
    {
        if (m_Transactions[index]->GetCard() == card)
            return m_Transactions[index];
    }
    return nullptr;
}

// [Making transactions] -----------------------------------------------------------

PlayerTransaction* Player::CreateTransaction(Card* card, TargetInfoList* targetInfos, bool triggered)
{
    return QUILL_NEW(PlayerTransaction, *this, PlayerTransaction::Transaction_Play, card, targetInfos, triggered);
}

PlayerTransaction* Player::CreatePlayerDeployTransaction(CardUnit* unit)
{
    if (!unit)
    {
        GameplayReport::Trace("Trying to deploy an invalid card");
        return nullptr;
    }
    QUILL_ASSERT_TEXT(unit->GetController() == m_ePlayer, "pCardUnitToDeploy->GetController() == m_ePlayer", SourceFile,
                      "A unit deployed by another player");
    TargetInfoList& steps = unit->GetDeployTargetInfoList();
    steps.SetCardToAffect(unit);
    QUILL_ASSERT_TEXT(!steps.IsEmpty(), "it != targetInfoList.End()", SourceFile, "A unit without deploy steps");
    return QUILL_NEW(PlayerDeployTransaction, *this, unit, &steps, false);
}

PlayerTransaction* Player::CreatePlayerBuildTransaction(CardBuilding* building)
{
    if (!building)
    {
        GameplayReport::Trace("Trying to deploy an invalid card");
        return nullptr;
    }
    QUILL_ASSERT_TEXT(building->GetController() == m_ePlayer, "pCardBuildingToBuild->GetController() == m_ePlayer",
                      SourceFile, "A building built by another player");
    TargetInfoList& steps = building->GetBuildTargetInfoList();
    steps.SetCardToAffect(building);
    QUILL_ASSERT_TEXT(!steps.IsEmpty(), "it != targetInfoList.End()", SourceFile, "A building without build steps");
    return QUILL_NEW(PlayerBuildTransaction, *this, building, &steps, false);
}

void Player::PutCardInTransaction(Card* card)
{
    if (!card)
        return;
    card->SetLastOption(-1);
    PlayerTransaction* transaction = nullptr;
    switch (card->GetType())
    {
    case Cards::Type_Hero:
    case Cards::Type_Spell:
    case Cards::Type_Fortune:
    case Cards::Type_Event:
        transaction = CreateTransaction(card, &card->GetTargetInfoList(), false);
        break;
    case Cards::Type_Creature:
        if (card->GetLocation() == Cards::Loc_InPlay)
        {
            AttackMoveWithCard(card->GetUnitCard(), false, false);
            return;
        }
        transaction = CreatePlayerDeployTransaction(card->GetUnitCard());
        break;
    case Cards::Type_Building:
        if (card->GetLocation() != Cards::Loc_InPlay)
            transaction = CreatePlayerBuildTransaction(card->GetBuildingCard());
        break;
    default:
        break;
    }
    if (!transaction)
        return;
    AddTransaction(transaction);
    QUILL_ASSERT_TEXT(card->GetController() == m_ePlayer, "pCardToPlay->GetController() == m_ePlayer", SourceFile,
                      "A card played by another player");
}

void Player::AttackMoveWithCard(CardUnit* unit, bool followUpAttack, bool autoAttack)
{
    AddTransaction(QUILL_NEW(PlayerAttackMoveTransaction, *this, unit, followUpAttack, autoAttack));
}

PlayerTransaction* Player::CreateAttackTransaction(CardUnit* attacker, const Vector<Card*>& targets,
                                                   BattlegroundPosition* position)
{
    if ((targets.IsEmpty() && !position) || !attacker || !attacker->CanAttack())
        return nullptr;
    for (U32 index = 0; index < targets.Size(); ++index)
    {
        if (!targets[index])
        {
            QUILL_ERROR(SourceFile, "Attacked card is NULL");
            return nullptr;
        }
    }
    return QUILL_NEW(PlayerAttackTransaction, *this, attacker, targets, position);
}

PlayerTransaction* Player::PushRetaliateTransactionsToList(Card* attacker, CardUnit* retaliator,
                                                           const Vector<Card*>& defenders)
{
    if (!retaliator || !retaliator->CanRetaliate())
        return nullptr;
    return QUILL_NEW(PlayerRetaliateTransaction, *this, attacker, retaliator, defenders);
}

void Player::RetaliateWithCard(Card* attacker, CardUnit* retaliator, const Vector<Card*>& defenders)
{
    if (PlayerTransaction* const retaliation = PushRetaliateTransactionsToList(attacker, retaliator, defenders))
        AddTransaction(retaliation);
}

void Player::AttackWithCard(CardUnit* attacker, Card* attacked, BattlegroundPosition* position)
{
    if (!attacked && !position)
        return;
    if (!attacker)
    {
        GameplayReport::AssertFailed("pAttacker", SourceFile, __LINE__, "Attack request without attacker");
        return;
    }
    CardUnit* const attackedUnit = attacked ? attacked->GetUnitCard() : nullptr;
    if (!attackedUnit && !(attacked && attacked->GetHeroCard()) &&
        !(position && attacker->CanAttackBattlegroundPosition()))
        GameplayReport::AssertFailed("pAttackedUnit!=0 || pAttackedCard->GetHeroCard()!=0 || (pAttackedBattlegroundPos "
                                     "&& pAttacker->CanAttackBattlegroundPosition())",
                                     SourceFile, __LINE__, "Must attack a hero or a creature");
    if (attacked && position)
        GameplayReport::AssertFailed("(pAttackedCard != 0) ^ (pAttackedBattlegroundPos != 0)", SourceFile, __LINE__,
                                     "Cannot attack card and battleground position in same time");

    Vector<Card*> targets;
    if (attacked)
        targets.PushBack(attacked);
    Battleground* const board = Quill::GetCurrentBattleground();
    if (attackedUnit && board)
    {
        const bool sweep = attacker->GetAbility(Ability_SweepAttack, false);
        const bool charge = attacker->GetAbility(Ability_Charge, false);
        Vector<Card*> reached;
        if (sweep)
            board->GetAdjacentCreatures(reached, attackedUnit, Targets::Side_Friendly, true, false);
        if (charge)
            board->GetAdjacentCreatures(reached, attackedUnit, Targets::Side_Friendly, false, true);
        for (U32 index = 0; index < reached.Size(); ++index)
        {
            if (attacker->CanAttackUnit(reached[index]->GetUnitCard()))
                targets.PushBack(reached[index]);
        }
    }

    for (U32 index = 0; index < targets.Size(); ++index)
    {
        if (!targets[index]->GetAbility(Ability_PreemptiveStrike, false))
            RetaliateWithCard(attacker, targets[index]->GetUnitCard(), targets);
    }
    if (!targets.IsEmpty() || position)
    {
        if (PlayerTransaction* const attack = CreateAttackTransaction(attacker, targets, position))
            AddTransaction(attack);
    }
    for (U32 index = 0; index < targets.Size(); ++index)
    {
        if (targets[index]->GetAbility(Ability_PreemptiveStrike, false))
            RetaliateWithCard(attacker, targets[index]->GetUnitCard(), targets);
    }

    GameEntityManager* const entities = GameEntityManager::Instance();
    if (!entities)
        return;
    if (position)
        entities->OnPreAttack(attacker, nullptr, position, true);
    else
    {
        for (U32 index = 0; index < targets.Size(); ++index)
            entities->OnPreAttack(attacker, targets[index], nullptr, index == 0);
    }
}

// [Working the stack] -------------------------------------------------------------

void Player::AddTransaction(PlayerTransaction* transaction)
{
    if (!transaction)
        return;
    Card* const card = transaction->GetCard();
    if (m_bEndTurnForced && transaction->IsCancelable())
    {
        const Cards::Location destination = transaction->GetCancelDestination();
        if (destination != Cards::Loc_None && card)
        {
            if (Player* const owner = Quill::GetCurrentPlayerOf(card->GetOwner()))
                owner->AddCard(card, destination, false);
        }
        QUILL_DELETE(transaction);
        return;
    }
    if (card)
        card->SetKnowledge(Player_Both, true);
    m_Transactions.PushBack(transaction);
    transaction->SetParentTransaction(m_pCurrentlyExecutedTransaction);
    DoTransactions();
    // The stack may have finished with it already.
    const bool open = m_Transactions.Contains(transaction);
    if (m_bAI && open && transaction->IsStarted() &&
        transaction->GetType() != PlayerTransaction::Transaction_Retaliate && card &&
        transaction->GetTargetInfoList())
        transaction->GetTargetInfoList()->ProcessAI(transaction->GetTargetInfoData());
    SetStateChanged();
}

void Player::DoTransactions()
{
    if (m_bTransactionsRunning || m_iGameEntityManagerIsIterating > 0)
        return;
    Quill* const controller = Quill::GetExisting();
    m_bTransactionsRunning = true;
    while (!m_Transactions.IsEmpty() && !IsWaitingForServer(controller))
    {
        PlayerTransaction* const transaction = m_Transactions.Back();
        m_pCurrentlyExecutedTransaction = transaction;
        if (!transaction->IsStarted() && !transaction->BeginTransaction())
            break;
        if (m_bEndTurnForced && transaction->IsCancelable() && !transaction->IsCanceling())
        {
            CancelTransaction();
            continue;
        }
        if (transaction->IsRepeatable() && !transaction->IsReady())
        {
            const TargetInfoList* const steps = transaction->GetTargetInfoList();
            const TargetInfo* const visible = steps ? steps->GetFirstVisibleTargetInfo() : nullptr;
            if (visible && !visible->HasPotentialValidInput(m_ePlayer, false))
            {
                CancelTransaction();
                continue;
            }
        }
        transaction->Tick(m_bEndTurnForced);
        if (IsWaitingForServer(controller) || !transaction->IsReady() || transaction->MustConfirm() ||
            transaction->IsCanceling())
            break;
        if (!transaction->IsCommited() || !transaction->IsCommitFinished())
            transaction->CommitTransaction();
        else
        {
            ConsumeTransaction(true);
            PlayerTransaction* const top = GetCurrentTransaction();
            if (top && top->IsStarted())
                top->UpdateChooseCardMode();
        }
    }
    if (m_Transactions.IsEmpty() && controller)
        controller->FlushRemovedCards();
    m_pCurrentlyExecutedTransaction = nullptr;
    m_bTransactionsRunning = false;
}

void Player::ConsumeTransaction(bool committed)
{
    if (m_Transactions.IsEmpty())
        return;
    PlayerTransaction* const transaction = m_Transactions.Back();
    m_Transactions.PopBack();
    // Nothing may keep pointing at it once it is gone.
    if (m_pCurrentlyExecutedTransaction == transaction)
        m_pCurrentlyExecutedTransaction = nullptr;
    for (PlayerTransaction* const other : m_Transactions)
    {
        if (other->GetParentTransaction() == transaction)
            other->SetParentTransaction(nullptr);
    }
    transaction->Consume(committed);
    QUILL_DELETE(transaction);
    SetStateChanged();
}

void Player::CancelTransaction()
{
    PlayerTransaction* transaction = GetCurrentTransaction();
    while (transaction && !transaction->IsCanceling())
    {
        transaction->CancelTransaction();
        ConsumeTransaction(false);
        transaction = GetCurrentTransaction();
        if (!transaction)
            return;
        if (transaction->IsTooLateToCancel())
        {
            const PlayerTransaction* const parent = transaction->GetParentTransaction();
            if (transaction->IsStarted() || !parent || parent->IsTooLateToCancel())
            {
                DoTransactions();
                return;
            }
        }
        else if (!m_bEndTurnForced)
        {
            transaction->RestartTransaction();
            DoTransactions();
            return;
        }
    }
}

void Player::RestartTransaction()
{
    if (PlayerTransaction* const transaction = GetCurrentTransaction())
        transaction->RestartTransaction();
    SetStateChanged();
}

void Player::ResumeTransaction()
{
    PlayerTransaction* const transaction = GetCurrentTransaction();
    if (transaction && transaction->IsStarted())
    {
        transaction->UpdateChooseCardMode();
        if (transaction->IsWaitingForInput())
            Quill::GetCurrentCallbackHandler()->UpdateTransaction(
                transaction, transaction->IsTargetInfoIteratorAtEnd() ? nullptr : transaction->GetCurrentTargetInfo());
    }
    DoTransactions();
}

void Player::AcknowlegeTransactions()
{
    for (PlayerTransaction* const transaction : m_Transactions)
        transaction->AcknowledgeFromServer();
}

void Player::PreventAttack(const CardUnit* unit)
{
    for (U32 index = 0; index < m_Transactions.Size(); ++index)
        m_Transactions[index]->PreventAttack(unit);
}

void Player::EvadeAttack(const CardUnit* unit)
{
    for (U32 index = 0; index < m_Transactions.Size(); ++index)
        m_Transactions[index]->EvadeAttack(unit);
}
