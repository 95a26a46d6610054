#include "rulekeep/player/PlayerTransaction.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/CardVector.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "vimble/core/Assert.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "player/playertransaction";

// Zones whose cards a step offers in choose-card mode.
constexpr S32 ChooseCardZones = Zones::Zone_Graveyard | Zones::Zone_Hand | Zones::Zone_Library;
// Amounts from this one up stand for every target.
constexpr S32 AllTargetsAmount = 256;

bool IsWaitingForServer()
{
    Quill* const controller = Quill::GetExisting();
    return controller != nullptr && controller->IsWaitingForServerAcknowledgement();
}

void ReportFailedCheck(const char* condition, S32 line)
{
    Vimble::ReportAssert(condition, "", SourceFile, static_cast<U32>(line), 0);
}
} // namespace

// ---------------------------------------------------------------------------
// [Construction]
// ---------------------------------------------------------------------------

PlayerTransaction::PlayerTransaction(Player& player, TransactionType type, Card* card, TargetInfoList* targetInfos,
                                     bool triggered)
    : m_eType(type)
    , m_bFreeTransaction(false)
    , m_bForceDispose(false)
    , m_bAutoConfirm(false)
    , m_bStarted(false)
    , m_bCommitFinished(false)
    , m_bCancelable(true)
    , m_bTriggered(triggered)
    , m_bSubTransaction(false)
    , m_bSubPlayTransaction(false)
    , m_bConfirmed(false)
    , m_bForced(false)
    , m_bTooLateToCancel(false)
    , m_pCard(card)
    , m_eController(card ? card->GetController() : player.GetPlayerID())
    , m_ePreviousController(m_eController)
    , m_pTargetInfoList(nullptr)
    , m_uCurrentTargetInfo(0)
    , m_eCancelDestination(Cards::Loc_None)
    , m_player(player)
    , m_bAcknowledged(false)
    , m_bCardWasInPlay(false)
    , m_pWantAttachTo(nullptr)
    , m_pWantDeployTo(nullptr)
    , m_iCost(0)
    , m_pParentTransaction(nullptr)
    , m_bCommited(false)
    , m_bAddedSubTransactions(false)
    , m_bRepeated(false)
    , m_bOwnsTargetInfoList(false)
    , m_bCanceling(false)
{
    if (targetInfos == nullptr)
        return;
    m_targetInfoData = targetInfos->GetTransactionTargetInfoData();
    m_pTargetInfoList = QUILL_NEW(TargetInfoList, *targetInfos);
    m_bOwnsTargetInfoList = m_pTargetInfoList != nullptr;
}

PlayerTransaction::~PlayerTransaction()
{
    if (m_bOwnsTargetInfoList)
        QUILL_DELETE(m_pTargetInfoList);
}

void PlayerTransaction::SetOwnTargetInfoList(TargetInfoList* list)
{
    if (m_bOwnsTargetInfoList && list != m_pTargetInfoList)
    {
        QUILL_DELETE(m_pTargetInfoList);
        m_bOwnsTargetInfoList = false;
    }
    m_pTargetInfoList = list;
    m_uCurrentTargetInfo = 0;
}

TargetInfo* PlayerTransaction::CreateUnitStep(CardUnit* unit, Zones::Zone zone, Targets::Side side, S32 positionState,
                                              UnitStepEffect effect)
{
    TargetInfo* const step = QUILL_NEW(TargetInfo, unit);
    if (step == nullptr)
        return nullptr;
    step->SetZone(zone);
    step->SetTargetSide(side);
    step->SetBattlegroundPositionState(static_cast<BattlegroundPosition::E_BattlegroundPositionState>(positionState));
    step->SetNumberOfTarget(1);
    step->GetEffects().SetCard(unit);
    step->GetEffects().Attack = effect == UnitStep_Attack;
    step->GetEffects().Move = effect == UnitStep_Move;
    step->GetEffects().Duration = Cards::Duration_Immediate;
    return step;
}

// ---------------------------------------------------------------------------
// [Queries]
// ---------------------------------------------------------------------------

TargetInfo* PlayerTransaction::GetCurrentTargetInfo()
{
    return m_pTargetInfoList != nullptr ? m_pTargetInfoList->GetIndex(m_uCurrentTargetInfo) : nullptr;
}

const TargetInfo* PlayerTransaction::GetCurrentTargetInfo() const
{
    return m_pTargetInfoList != nullptr ? m_pTargetInfoList->GetIndex(m_uCurrentTargetInfo) : nullptr;
}

bool PlayerTransaction::IsTargetInfoIteratorAtEnd() const
{
    return GetCurrentTargetInfo() == nullptr;
}

S32 PlayerTransaction::GetOption() const
{
    return m_pCard != nullptr ? m_pCard->GetLastOption() : -1;
}

void PlayerTransaction::SetOption(S32 option)
{
    if (m_pCard != nullptr)
        m_pCard->SetLastOption(option);
}

const CardEffects::Effect* PlayerTransaction::GetEffects() const
{
    const TargetInfo* const step = GetCurrentTargetInfo();
    return step != nullptr ? &step->GetEffects() : nullptr;
}

Targets::Side PlayerTransaction::GetTargetSide() const
{
    const TargetInfo* const step = GetCurrentTargetInfo();
    return step != nullptr ? step->GetTargetSide() : Targets::Side_Any;
}

EPlayers PlayerTransaction::GetPlayerFromTargetSide(Targets::Side side) const
{
    const TargetInfo* const step = GetCurrentTargetInfo();
    return step != nullptr ? step->GetPlayerFromTargetSide(side) : Player_Invalid;
}

bool PlayerTransaction::HaveInputDone() const
{
    return m_pTargetInfoList != nullptr && m_pTargetInfoList->HaveInputDone();
}

bool PlayerTransaction::IsValidInput(S32 option) const
{
    const TargetInfo* const step = GetCurrentTargetInfo();
    return step != nullptr && option != -1 && step->IsValidInput(option);
}

bool PlayerTransaction::IsValidInput(const BattlegroundPosition* position) const
{
    const TargetInfo* const step = GetCurrentTargetInfo();
    return step != nullptr && position != nullptr && step->IsValidInput(position);
}

bool PlayerTransaction::IsValidInput(const Card* card) const
{
    const TargetInfo* const step = GetCurrentTargetInfo();
    return step != nullptr && step->IsValidInput(card, m_eController);
}

void PlayerTransaction::SetTargetInfoForInput(Card* /*card*/, BattlegroundPosition* /*position*/) {}

const TargetInfo* PlayerTransaction::GetTargetInfoForInput(Card* /*card*/, BattlegroundPosition* /*position*/) const
{
    return GetCurrentTargetInfo();
}

// ---------------------------------------------------------------------------
// [Decisions]
// ---------------------------------------------------------------------------

bool PlayerTransaction::IsReady() const
{
    if (!m_bStarted)
        ReportFailedCheck("m_bStarted", __LINE__);
    return m_bCommited || IsTargetInfoIteratorAtEnd();
}

bool PlayerTransaction::IsWaitingForInput() const
{
    if (!m_bStarted)
        return false;
    if (!IsReady())
        return GetCurrentTargetInfo()->MustSpecifyTarget();
    return !m_bConfirmed;
}

bool PlayerTransaction::MustConfirm() const
{
    return m_pCard != nullptr && m_pCard->MustConfirmPlayed() && !m_bConfirmed && !m_bAutoConfirm && !m_bSubTransaction;
}

bool PlayerTransaction::IsCancelable() const
{
    return (!m_bConfirmed && MustConfirm() && !m_bForced) || (IsRepeatable() && m_bRepeated) ||
           (!m_bForced && m_bCancelable && IsWaitingForInput());
}

bool PlayerTransaction::IsTooLateToCancel() const
{
    return m_bTooLateToCancel || (m_bCommited && !m_bAddedSubTransactions) || !m_bCancelable || m_bTriggered;
}

bool PlayerTransaction::IsRepeatable() const
{
    return m_pCard != nullptr && m_pCard->GetOngoingDuration() == Cards::Duration_Repeatable;
}

bool PlayerTransaction::ShouldPayCard() const
{
    return m_eType != Transaction_Attack && !m_bFreeTransaction && !m_bSubTransaction && !m_bTriggered;
}

bool PlayerTransaction::ShouldCountCardPlayed() const
{
    const bool creatureAction =
        m_eType == Transaction_AttackMove || m_eType == Transaction_Attack || m_eType == Transaction_Retaliate;
    return !creatureAction && !m_bSubTransaction && !m_bTriggered && !m_bCardWasInPlay;
}

bool PlayerTransaction::ShouldAutoResolve() const
{
    if (IsReady())
        ReportFailedCheck("!IsReady()", __LINE__);
    const TargetInfo* const step = GetCurrentTargetInfo();
    if (step == nullptr)
        return true;
    if (IsCancelable() && !m_bTriggered && step->GetCurrentNumberOfTarget() < step->GetMinTargets())
        return false;
    if (m_prepareResult.m_bSawHiddenInformation && step->GetCurrentNumberOfTarget() == 0)
        return false;
    return !step->HasPotentialValidInput(m_eController, true);
}

// ---------------------------------------------------------------------------
// [Life cycle]
// ---------------------------------------------------------------------------

bool PlayerTransaction::BeginTransaction()
{
    m_bCommited = false;
    m_bAddedSubTransactions = false;
    if (m_pTargetInfoList != nullptr)
        m_pTargetInfoList->SetPlayerTransaction(this);
    if (!m_bTriggered && m_pCard != nullptr)
    {
        m_ePreviousController = m_pCard->GetController();
        m_pCard->SetController(m_eController);
    }
    if (!m_bSubTransaction && m_pCard != nullptr)
        m_pCard->SetInTransaction(true);
    HandlePrepareResult(Prepare());
    // Each begin asks again: a repeated play waits for its confirmation.
    m_bConfirmed = false;
    m_bConfirmed = !MustConfirm();
    if (m_bConfirmed)
    {
        UpdateChooseCardMode();
        if (IsWaitingForServer())
        {
            // Begun again once the reveal came: the step's input player is
            // pushed again then.
            PopInputPlayer();
            return false;
        }
    }
    m_bStarted = true;
    Quill* const controller = Quill::GetExisting();
    if (controller != nullptr)
    {
        controller->OnUpdateTransaction(this, m_bConfirmed ? GetCurrentTargetInfo() : nullptr);
        controller->OnBeginTransaction(this);
    }
    return true;
}

PlayerTransaction::PrepareResult PlayerTransaction::Prepare()
{
    PrepareForExecute();
    return PrepareForCurrentTargetInfo(false);
}

PlayerTransaction::PrepareResult PlayerTransaction::PrepareForCurrentTargetInfo(bool keepInputs)
{
    PrepareResult result;
    TargetInfo* const step = GetCurrentTargetInfo();
    if (step == nullptr)
        return result;
    if (!keepInputs)
        step->ClearInput();
    CardHolder* const zone = step->GetCardHolder(step->GetController());
    if (zone != nullptr && step->HasTargetToChoose() && (step->GetZone() & ChooseCardZones) != 0 &&
        step->CheckForCondition(nullptr))
    {
        Quill* const controller = Quill::GetExisting();
        const EPlayers human = controller != nullptr ? controller->GetHumanOwnerPlayer() : Player_Invalid;
        ChooseCardModeOption option;
        option.m_bActive = true;
        option.m_bOwnerKnowledge =
            m_player.GetPlayerID() == human || (zone->GetLocation() == Cards::Loc_Hand && zone->GetPlayer() == human);
        option.m_bReorder = step->GetEffects().Reorder;
        option.m_bRevealToOther = step->GetRevealToOther();
        option.m_iCount = static_cast<S32>(step->GetNumberOfVisibleTarget());
        option.m_pOptionTargetInfo = step;
        step->SetChooseCardModeOption(option);
        result.m_bSawHiddenInformation = step->SawHiddenInformation();
    }
    result.m_bSetCancelable = step->HasCancelable();
    result.m_bCancelable = step->IsCancelable();
    if (step->GetInputController() != Targets::Side_Any)
    {
        result.m_bChangeInputPlayer = true;
        result.m_eController = step->GetInputController();
    }
    return result;
}

void PlayerTransaction::HandlePrepareResult(const PrepareResult& result)
{
    if (result.m_bSawHiddenInformation)
        m_bCancelable = false;
    if (result.m_bSetCancelable)
        m_bCancelable = result.m_bCancelable;
    if (result.m_bChangeInputPlayer)
    {
        EPlayers input = Player::GetOtherPlayer(m_player.GetPlayerID());
        if (result.m_eController == Targets::Side_Friendly)
            input = m_pCard != nullptr ? m_pCard->GetController() : m_player.GetPlayerID();
        else if (result.m_eController != Targets::Side_Enemy)
            ReportFailedCheck("pr.m_eController == Targets::Side_Enemy", __LINE__);
        if (Quill* const controller = Quill::GetExisting())
            controller->PushInputPlayer(input);
    }
    m_prepareResult = result;
}

void PlayerTransaction::PopInputPlayer()
{
    if (!m_prepareResult.m_bChangeInputPlayer)
        return;
    m_prepareResult.m_bChangeInputPlayer = false;
    if (Quill* const controller = Quill::GetExisting())
        controller->PopInputPlayer();
}

void PlayerTransaction::PrepareForExecute()
{
    m_uCurrentTargetInfo = 0;
    FindNextValidTargetInfo();
}

bool PlayerTransaction::IsValidTargetInfo(const TargetInfo& step) const
{
    if (m_eType == Transaction_Attack)
        return m_pCard != nullptr && m_pCard->IsAlive();
    if (!step.CheckForOption(GetOption()))
        return false;
    if (MustConfirm())
        return true;
    // A lasting step on every target acts through the board, unless it must
    // execute.
    const bool executes = step.GetNumberOfTarget() < AllTargetsAmount || !step.IsOngoing() || step.IsForceExecute();
    return executes && (!step.HasNoTarget() || step.CheckForCondition(nullptr));
}

void PlayerTransaction::FindNextValidTargetInfo()
{
    while (const TargetInfo* const step = GetCurrentTargetInfo())
    {
        if (IsValidTargetInfo(*step))
            return;
        InternalAdvanceTargetInfoIterator();
    }
}

void PlayerTransaction::InternalAdvanceTargetInfoIterator()
{
    CleanCurrentTargetInfo();
    if (!IsTargetInfoIteratorAtEnd())
        ++m_uCurrentTargetInfo;
}

void PlayerTransaction::CleanCurrentTargetInfo()
{
    TargetInfo* const step = GetCurrentTargetInfo();
    CardHolder* const zone = step != nullptr ? step->GetCardHolder(step->GetController()) : nullptr;
    if (zone != nullptr)
        zone->SetChooseCardMode(ChooseCardModeOption());
}

void PlayerTransaction::UpdateChooseCardMode()
{
    TargetInfo* const step = GetCurrentTargetInfo();
    CardHolder* const zone = step != nullptr ? step->GetCardHolder(step->GetController()) : nullptr;
    if (zone != nullptr)
        zone->SetChooseCardMode(step->GetChooseCardModeOption());
}

void PlayerTransaction::AdvanceTargetInfoIterator(bool fromExecution)
{
    if (IsWaitingForServer() && !fromExecution)
        return;
    PopInputPlayer();
    InternalAdvanceTargetInfoIterator();
    FindNextValidTargetInfo();
    const TargetInfo* const step = GetCurrentTargetInfo();
    if (step == nullptr || (fromExecution && !step->GetForceAutoInputGeneration()))
        return;
    HandlePrepareResult(PrepareForCurrentTargetInfo(fromExecution));
    UpdateChooseCardMode();
    if (Quill* const controller = Quill::GetExisting())
        controller->OnUpdateTransaction(this, m_bConfirmed ? GetCurrentTargetInfo() : nullptr);
}

bool PlayerTransaction::AddInput(Card* card, BattlegroundPosition* position, S32 option, bool unchecked)
{
    SetTargetInfoForInput(card, position);
    if (m_bConfirmed)
    {
        if (TargetInfo* const step = GetCurrentTargetInfo())
        {
            if (card != nullptr && card != m_pCard)
                step->AddInput(card, unchecked);
            if (position != nullptr)
                step->AddInput(position);
            if (option != -1)
                step->AddInput(option);
        }
        return false;
    }
    // The click answers the confirmation.
    if (option == 1 || option == -1)
    {
        m_player.CancelTransaction();
        return true;
    }
    m_bConfirmed = true;
    UpdateChooseCardMode();
    if (Quill* const controller = Quill::GetExisting())
    {
        controller->SetStateChanged();
        controller->OnUpdateTransaction(this, GetCurrentTargetInfo());
    }
    return false;
}

void PlayerTransaction::Tick(bool forced)
{
    AutoGenerateInput(forced);
}

void PlayerTransaction::AutoGenerateInput(bool forced)
{
    if (!m_bStarted || m_bCommited)
        return;
    while (!IsTargetInfoIteratorAtEnd() && !IsWaitingForServer())
    {
        TargetInfo* const step = GetCurrentTargetInfo();
        if (!step->AddInputOnExec())
        {
            if (!step->MustSpecifyTarget() || forced)
                step->AutoGenerateInput(m_targetInfoData, forced);
            else if (!ShouldAutoResolve() && !step->IsReady())
                return;
        }
        AdvanceTargetInfoIterator(false);
    }
}

void PlayerTransaction::CommitStart()
{
    if (!m_bStarted)
        ReportFailedCheck("m_bStarted", __LINE__);
    m_bCommitFinished = false;
    PrepareForExecute();
    m_bCardWasInPlay = m_pCard != nullptr && m_pCard->GetLocation() == Cards::Loc_InPlay;
    m_pWantAttachTo = m_pCard != nullptr ? m_pCard->GetWantAttachTo(m_pTargetInfoList) : nullptr;
    m_pWantDeployTo = m_pCard != nullptr ? m_pCard->GetWantDeployTo(m_pTargetInfoList) : nullptr;
    m_iCost = m_pCard != nullptr ? m_pCard->GetCost(Player_Invalid) : 0;
    // A card that plays another is played, wherever it is.
    const TargetInfo* const first = m_pTargetInfoList != nullptr ? m_pTargetInfoList->GetIndex(0) : nullptr;
    if (first != nullptr && first->IsPlayOrPlayFreeTransaction())
        m_bCardWasInPlay = false;
    if (ShouldPayCard())
        PayCard();
    if (ShouldCountCardPlayed())
        m_player.IncrementCardPlayedCounter(m_pCard);
}

void PlayerTransaction::PayCard()
{
    m_player.PayCost(m_iCost);
}

void PlayerTransaction::CommitTransaction()
{
    if (!m_bCommited)
        CommitStart();
    m_bCommitFinished = CommitTransactionInternal();
    Quill* const controller = Quill::GetExisting();
    if (controller != nullptr)
        controller->OnCommitTransaction(this);
    m_bCommited = true;
    if (m_bCommitFinished && IsRepeatable() && !m_player.IsEndTurnForced())
    {
        m_bRepeated = true;
        RestartTransaction();
        if (controller != nullptr)
            controller->SetStateChanged();
    }
}

bool PlayerTransaction::CommitTransactionInternal()
{
    if (!m_bCommited && m_bForceDispose && m_bFreeTransaction && m_pCard != nullptr &&
        m_pCard->GetLocation() == Cards::Loc_InPlay)
    {
        // Played again from the board: it starts over as a fresh card.
        m_bCardWasInPlay = false;
        m_pCard->ResetCard();
        if (Card* const parent = m_pCard->GetParent())
            parent->Detach(m_pCard);
    }
    while (TargetInfo* const step = GetCurrentTargetInfo())
    {
        if (IsWaitingForServer())
            return false;
        if (step->Execute(m_bTriggered))
            m_bAddedSubTransactions = true;
        m_pTargetInfoList->SetExecutionStarted();
        AdvanceTargetInfoIterator(true);
        if (Quill* const controller = Quill::GetExisting())
            controller->Update();
    }
    if (m_pCard != nullptr && m_pCard->GetDurationType() == Cards::DurationType_Ongoing &&
        m_pTargetInfoList != nullptr && m_pTargetInfoList->HasGlobalEffect())
    {
        if (Battleground* const board = Quill::GetCurrentBattleground())
            board->AddActivatedGlobalEffectsOfTargetInfoList(*m_pTargetInfoList);
    }
    return true;
}

void PlayerTransaction::Consume(bool committed)
{
    m_bStarted = false;
    m_bCommitFinished = true;
    if (m_bRepeated && !committed)
    {
        // The player gave up a repeat: the plays so far stand.
        QUILL_ASSERT_TEXT(IsRepeatable(), "IsRepeatable()", SourceFile,
                          "A non-repeatable transaction has been repeated");
        if (ShouldPayCard())
            PayCard();
        if (ShouldCountCardPlayed())
            m_player.IncrementCardPlayedCounter(m_pCard);
        if (m_bSubPlayTransaction && m_pParentTransaction != nullptr)
        {
            m_pParentTransaction->SetCancelable(false);
            m_pParentTransaction->ForceTooLateToCancel(true);
        }
        committed = true;
    }
    if (committed && !m_bSubTransaction && !m_bTriggered)
        DisposeOfCard();
    if (!m_bSubTransaction && m_pCard != nullptr)
        m_pCard->SetInTransaction(false);
    RemoveTransactionHighlight();
    if (m_pTargetInfoList != nullptr)
        m_pTargetInfoList->ClearInput();
    m_bCanceling = false;
}

void PlayerTransaction::DisposeOfCard()
{
    if (m_pCard == nullptr || m_eType == Transaction_Retaliate || m_eType == Transaction_AttackMove ||
        (m_eType == Transaction_Attack && !m_pCard->IsAlive()))
        return;
    if (m_pTargetInfoList != nullptr)
        m_pTargetInfoList->SetPlayerTransaction(nullptr);
    if (m_bForceDispose || !m_bCardWasInPlay)
    {
        Battleground* const board = Quill::GetCurrentBattleground();
        const Cards::Type type = m_pCard->GetType();
        switch (m_pCard->GetDurationType())
        {
        case Cards::DurationType_Immediate:
            m_pCard->PutToDetachTarget();
            break;
        case Cards::DurationType_Ongoing:
            if (m_pWantAttachTo != nullptr)
            {
                if (m_pWantAttachTo->IsAlive())
                    m_pWantAttachTo->Attach(m_pCard);
                else
                    m_pCard->PutToDetachTarget();
            }
            else if (m_pWantDeployTo != nullptr && board != nullptr)
                board->DeployToBattlegroundPosition(m_pCard, m_pWantDeployTo);
            else if (type != Cards::Type_Creature && type != Cards::Type_Building && board != nullptr)
                board->AddCard(m_pCard, false);
            break;
        default:
            break;
        }
    }
    if (m_bCardWasInPlay)
        m_player.CardUsed(m_pCard, m_eType);
    else
        m_player.CardPlayed(m_pCard);
    if (m_eType != Transaction_Deploy && m_eType != Transaction_Build)
        m_pCard->SetUsed();
}

void PlayerTransaction::RemoveTransactionHighlight()
{
    for (U32 index = 0; m_pTargetInfoList != nullptr && index < m_pTargetInfoList->Size(); ++index)
        m_pTargetInfoList->GetIndex(index)->SetCardsSelected(false);
    if (m_pCard != nullptr)
        m_pCard->SetSelected(false);
}

void PlayerTransaction::RemoveTransaction(RemoveType removeType)
{
    if (!m_bStarted)
        return;
    if (m_pTargetInfoList != nullptr && m_pTargetInfoList->IsExecutionStarted())
    {
        if (ShouldPayCard())
            m_player.UnpayCost(m_iCost);
        if (ShouldCountCardPlayed())
            m_player.DecrementCardPlayedCounter(m_pCard);
    }
    if (!m_bTriggered && m_pCard != nullptr)
        m_pCard->SetController(m_ePreviousController);
    PopInputPlayer();
    if (!IsTargetInfoIteratorAtEnd())
        CleanCurrentTargetInfo();
    Quill* const controller = Quill::GetExisting();
    if (m_eCancelDestination != Cards::Loc_None && removeType != RemoveType_Restart && m_pCard != nullptr &&
        controller != nullptr)
    {
        if (Player* const owner = controller->GetPlayer(m_pCard->GetOwner()))
            owner->AddCard(m_pCard, m_eCancelDestination, false);
    }
    m_bStarted = false;
    m_bCommitFinished = false;
    if (m_pTargetInfoList != nullptr)
        m_pTargetInfoList->SetPlayerTransaction(nullptr);
    if (controller == nullptr)
        return;
    if (removeType == RemoveType_Remove)
        controller->OnRemoveTransaction(this);
    else if (removeType == RemoveType_Cancel)
        controller->OnCancelTransaction(this);
}

void PlayerTransaction::CancelTransaction()
{
    m_bCanceling = true;
    RemoveTransaction(RemoveType_Cancel);
}

void PlayerTransaction::RestartTransaction()
{
    RemoveTransaction(RemoveType_Restart);
    BeginTransaction();
}

// ---------------------------------------------------------------------------
// [Effect execution]
// ---------------------------------------------------------------------------

void PlayerTransaction::ExecuteEffectsOnOption(S32 option)
{
    SetOption(option);
}

bool PlayerTransaction::ExecuteEffectsOnCard(Card* target)
{
    TargetInfo* const step = GetCurrentTargetInfo();
    if (step == nullptr)
        return false;
    const EPlayers side = GetPlayerFromTargetSide(GetTargetSide());
    return step->GetEffects().ExecuteOnCard(m_pCard, target, side);
}

bool PlayerTransaction::ExecuteEffectsOnCards(const CardVector& cards)
{
    // A copy: an effect may move the cards of the list it walks.
    const CardVector targets(cards);
    bool built = false;
    for (U32 index = 0; index < targets.Size(); ++index)
        built = ExecuteEffectsOnCard(targets[index]) || built;
    return built;
}

void PlayerTransaction::ExecuteEffectsOnBattlegroundPositions(const Vector<BattlegroundPosition*>& positions)
{
    TargetInfo* const step = GetCurrentTargetInfo();
    if (step == nullptr)
        return;
    const Vector<BattlegroundPosition*> cells(positions);
    for (U32 index = 0; index < cells.Size(); ++index)
        step->GetEffects().ExecuteOnPosition(m_pCard, cells[index]);
}
