#include "rulekeep/player/PlayerTransaction.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "player/playertransaction";

// Amounts from this one on stand for every target.
constexpr S32 AllTargetsAmount = 256;

// The zones whose cards are hidden: graveyard, hand, library.
constexpr S32 HiddenZones = Zones::Zone_Graveyard | Zones::Zone_Hand | Zones::Zone_Library;
} // namespace

PlayerTransaction::PlayerTransaction(EPlayers player, TransactionType type, Card* card, TargetInfoList* targetInfos,
                                     bool triggered)
    : m_ePlayer(player)
    , m_eStackPlayer(player)
    , m_ePreviousController(card ? card->GetController() : player)
    , m_eType(type)
    , m_pCard(card)
    , m_pTargetInfos(targetInfos)
    , m_uTargetInfoIndex(0)
    , m_bTriggered(triggered)
    , m_bStarted(false)
    , m_iOption(-1)
    , m_bMustConfirm(false)
    , m_bConfirmed(false)
    , m_bSubPlay(false)
    , m_bSubTransaction(false)
    , m_bFree(false)
    , m_bForceDispose(false)
    , m_bForced(false)
    , m_bAutoConfirm(false)
    , m_bCancelable(true)
    , m_bTooLateToCancel(false)
    , m_bCommited(false)
    , m_bCommitFinished(false)
    , m_bAddedSubTransactions(false)
    , m_bRepeated(false)
    , m_bCanceling(false)
    , m_bAcknowledged(false)
    , m_bCardWasInPlay(false)
    , m_pWantAttachTo(nullptr)
    , m_pWantDeployTo(nullptr)
    , m_iCost(0)
    , m_pParentTransaction(nullptr)
    , m_eCancelDestination(Cards::Loc_None)
    , m_pCurrentTargetInfo(nullptr)
{
    if (targetInfos)
    {
        m_TargetInfoData.m_pTriggerTarget = targetInfos->GetTriggerTarget();
        m_TargetInfoData.m_pTriggerPosition = targetInfos->GetTriggerPosition();
        m_TargetInfoData.m_pEffectTarget = targetInfos->GetEffectTarget();
        m_TargetInfoData.m_pEffectPosition = targetInfos->GetEffectPosition();
    }
}

PlayerTransaction::~PlayerTransaction() = default;

Player* PlayerTransaction::GetPlayer() const
{
    return Quill::GetCurrentPlayerOf(m_eStackPlayer);
}

bool PlayerTransaction::IsWaitingForServer()
{
    Quill* const controller = Quill::GetExisting();
    return controller && controller->IsWaitingForServerAcknowledgement();
}

// [Effect execution] ---------------------------------------------------------

void PlayerTransaction::ExecuteEffectsOnOption(Vimble::S32 option)
{
    SetOption(option);
    if (m_pCard)
        m_pCard->SetLastOption(option);
}

bool PlayerTransaction::ExecuteEffectsOnCard(Card* target)
{
    TargetInfo* const step = m_pCurrentTargetInfo;
    if (!step)
        return false;
    const EPlayers side = step->GetPlayerFromTargetSide(step->GetTargetSide());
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
    TargetInfo* const step = m_pCurrentTargetInfo;
    if (!step)
        return;
    const Vector<BattlegroundPosition*> cells(positions);
    for (U32 index = 0; index < cells.Size(); ++index)
        step->GetEffects().ExecuteOnPosition(m_pCard, cells[index]);
}

// [Walking the steps] ----------------------------------------------------------

TargetInfo* PlayerTransaction::StepAt(U32 index) const
{
    return m_pTargetInfos ? m_pTargetInfos->GetIndex(index) : nullptr;
}

void PlayerTransaction::SetIndex(U32 index)
{
    m_uTargetInfoIndex = index;
    m_pCurrentTargetInfo = StepAt(index);
}

bool PlayerTransaction::IsTargetInfoIteratorAtEnd() const
{
    return StepAt(m_uTargetInfoIndex) == nullptr;
}

void PlayerTransaction::SetOwnTargetInfoList(TargetInfoList* targetInfos)
{
    m_pTargetInfos = targetInfos;
    SetIndex(0);
}

TargetInfo* PlayerTransaction::CreateUnitStep(CardUnit* unit, Zones::Zone zone, Targets::Side side, S32 positionState,
                                              UnitStepEffect effect)
{
    TargetInfo* const step = QUILL_NEW(TargetInfo, unit);
    if (!step)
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

bool PlayerTransaction::IsValidTargetInfo(const TargetInfo& step) const
{
    if (m_eType == Transaction_Attack)
        return m_pCard && m_pCard->IsAlive();
    if (!step.CheckForOption(GetOption()))
        return false;
    if (MustConfirm())
        return true;
    const bool counted =
        step.GetNumberOfTarget() < AllTargetsAmount || !step.IsOngoing() || step.IsForceExecute();
    return counted && (!step.HasNoTarget() || step.CheckForCondition(nullptr));
}

void PlayerTransaction::FindNextValidTargetInfo()
{
    while (TargetInfo* const step = StepAt(m_uTargetInfoIndex))
    {
        if (IsValidTargetInfo(*step))
            break;
        InternalAdvanceTargetInfoIterator();
    }
    m_pCurrentTargetInfo = StepAt(m_uTargetInfoIndex);
}

void PlayerTransaction::InternalAdvanceTargetInfoIterator()
{
    CleanCurrentTargetInfo();
    SetIndex(m_uTargetInfoIndex + 1);
}

void PlayerTransaction::CleanCurrentTargetInfo()
{
    const TargetInfo* const step = StepAt(m_uTargetInfoIndex);
    if (CardHolder* const holder = step ? step->GetCardHolder(step->GetController()) : nullptr)
        holder->SetChooseCardMode(ChooseCardModeOption());
}

void PlayerTransaction::UpdateChooseCardMode()
{
    const TargetInfo* const step = StepAt(m_uTargetInfoIndex);
    if (CardHolder* const holder = step ? step->GetCardHolder(step->GetController()) : nullptr)
        holder->SetChooseCardMode(step->GetChooseCardModeOption());
}

void PlayerTransaction::PrepareForExecute()
{
    SetIndex(0);
    FindNextValidTargetInfo();
}

PlayerTransaction::PrepareResult PlayerTransaction::Prepare()
{
    PrepareForExecute();
    return PrepareForCurrentTargetInfo(false);
}

PlayerTransaction::PrepareResult PlayerTransaction::PrepareForCurrentTargetInfo(bool keepInputs)
{
    PrepareResult result;
    TargetInfo* const step = StepAt(m_uTargetInfoIndex);
    if (!step)
        return result;
    if (!keepInputs)
        step->ClearInput();
    CardHolder* const holder = step->GetCardHolder(step->GetController());
    if (holder && step->HasTargetToChoose() && (static_cast<S32>(step->GetZone()) & HiddenZones) != 0 &&
        step->CheckForCondition(nullptr))
    {
        ChooseCardModeOption option = step->GetChooseCardModeOption();
        option.m_bActive = true;
        option.m_pOptionTargetInfo = step;
        Quill* const controller = Quill::GetExisting();
        const EPlayers human = controller ? controller->GetHumanOwnerPlayer() : Player_Invalid;
        option.m_bOwnerKnowledge = m_eStackPlayer == human ||
                                   (holder->GetLocation() == Cards::Loc_Hand && holder->GetPlayer() == human);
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
        EPlayers input = Player::GetOtherPlayer(m_eStackPlayer);
        if (result.m_eController == Targets::Side_Friendly)
            input = m_pCard ? m_pCard->GetController() : m_eStackPlayer;
        else
            QUILL_ASSERT_TEXT(result.m_eController == Targets::Side_Enemy, "pr.m_eController == Targets::Side_Enemy",
                              SourceFile, "%s", "");
        if (Quill* const controller = Quill::GetExisting())
            controller->PushInputPlayer(input);
    }
    m_prepareResult = result;
}

void PlayerTransaction::AdvanceTargetInfoIterator(bool fromExecution)
{
    if (IsWaitingForServer() && !fromExecution)
        return;
    Quill* const controller = Quill::GetExisting();
    if (m_prepareResult.m_bChangeInputPlayer && controller)
        controller->PopInputPlayer();
    m_prepareResult = PrepareResult();
    InternalAdvanceTargetInfoIterator();
    FindNextValidTargetInfo();
    const TargetInfo* const step = StepAt(m_uTargetInfoIndex);
    if (!step || (fromExecution && !step->GetForceAutoInputGeneration()))
        return;
    HandlePrepareResult(PrepareForCurrentTargetInfo(fromExecution));
    UpdateChooseCardMode();
    if (controller)
        controller->OnUpdateTransaction(this, m_bConfirmed ? step : nullptr);
}

// [Decisions] --------------------------------------------------------------------

bool PlayerTransaction::MustConfirm() const
{
    if (m_bConfirmed)
        return false;
    if (m_bMustConfirm)
        return true;
    return m_pCard && m_pCard->MustConfirmPlayed() && !m_bAutoConfirm && !m_bSubTransaction;
}

bool PlayerTransaction::IsReady() const
{
    QUILL_ASSERT_TEXT(m_bStarted, "m_bStarted", SourceFile, "%s", "");
    return m_bCommited || IsTargetInfoIteratorAtEnd();
}

bool PlayerTransaction::IsWaitingForInput() const
{
    if (!m_bStarted)
        return false;
    if (!IsReady())
        return m_pCurrentTargetInfo && m_pCurrentTargetInfo->MustSpecifyTarget();
    return !m_bConfirmed;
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
    return m_pCard && m_pCard->GetOngoingDuration() == Cards::Duration_Repeatable;
}

bool PlayerTransaction::ShouldPayCard() const
{
    return m_eType != Transaction_Attack && !m_bFree && !m_bSubTransaction && !m_bTriggered;
}

bool PlayerTransaction::ShouldCountCardPlayed() const
{
    const bool creatureAction =
        m_eType == Transaction_AttackMove || m_eType == Transaction_Attack || m_eType == Transaction_Retaliate;
    return !creatureAction && !m_bSubTransaction && !m_bTriggered && !m_bCardWasInPlay;
}

bool PlayerTransaction::ShouldAutoResolve() const
{
    QUILL_ASSERT_TEXT(!IsReady(), "!IsReady()", SourceFile, "%s", "");
    const TargetInfo* const step = m_pCurrentTargetInfo;
    if (!step)
        return true;
    if (IsCancelable() && !m_bTriggered && step->GetCurrentNumberOfTarget() < step->GetMinTargets())
        return false;
    if (m_prepareResult.m_bSawHiddenInformation && step->GetCurrentNumberOfTarget() == 0)
        return false;
    return !step->HasPotentialValidInput(m_ePlayer, true);
}

bool PlayerTransaction::HaveInputDone() const
{
    return m_pTargetInfos && m_pTargetInfos->HaveInputDone();
}

void PlayerTransaction::ClearCurrentInput()
{
    if (m_pCurrentTargetInfo)
        m_pCurrentTargetInfo->ClearInput();
}

// [Input] ---------------------------------------------------------------------------

bool PlayerTransaction::IsValidInput(const Card* card) const
{
    return m_pCurrentTargetInfo && m_pCurrentTargetInfo->IsValidInput(card, m_ePlayer);
}

bool PlayerTransaction::IsValidInput(const BattlegroundPosition* position) const
{
    return position && m_pCurrentTargetInfo && m_pCurrentTargetInfo->IsValidInput(position);
}

void PlayerTransaction::SetTargetInfoForInput(Card* /*card*/, BattlegroundPosition* /*position*/) {}

const TargetInfo* PlayerTransaction::GetTargetInfoForInput(Card* /*card*/, BattlegroundPosition* /*position*/) const
{
    return m_pCurrentTargetInfo;
}

bool PlayerTransaction::AddInput(Card* card, BattlegroundPosition* position, S32 option, bool unchecked)
{
    SetTargetInfoForInput(card, position);
    Quill* const controller = Quill::GetExisting();
    if (m_bConfirmed)
    {
        if (TargetInfo* const step = m_pCurrentTargetInfo)
        {
            if (card && card != m_pCard)
                step->AddInput(card, unchecked);
            if (position)
                step->AddInput(position);
            if (option != -1)
                step->AddInput(option);
        }
        return false;
    }
    if (option == 1 || option == -1)
    {
        if (Player* const player = GetPlayer())
            player->CancelTransaction();
        return true;
    }
    m_bConfirmed = true;
    m_bMustConfirm = false;
    UpdateChooseCardMode();
    if (controller)
    {
        controller->SetStateChanged();
        controller->OnUpdateTransaction(this, m_pCurrentTargetInfo);
    }
    return false;
}

void PlayerTransaction::AutoGenerateInput(bool forced)
{
    if (!m_bStarted || m_bCommited)
        return;
    while (!IsTargetInfoIteratorAtEnd() && !IsWaitingForServer())
    {
        TargetInfo* const step = m_pCurrentTargetInfo;
        if (!step->AddInputOnExec())
        {
            if (!step->MustSpecifyTarget() || forced)
                step->AutoGenerateInput(m_TargetInfoData, forced);
            else if (!step->IsReady() && !ShouldAutoResolve())
                break;
        }
        AdvanceTargetInfoIterator(false);
    }
}

// [Life cycle] ------------------------------------------------------------------------

bool PlayerTransaction::BeginTransaction()
{
    m_bCommited = false;
    m_bAddedSubTransactions = false;
    if (m_pTargetInfos)
        m_pTargetInfos->SetPlayerTransaction(this);
    if (m_pCard && !m_bTriggered)
    {
        m_ePreviousController = m_pCard->GetController();
        m_pCard->SetController(m_ePlayer);
    }
    if (m_pCard && !m_bSubTransaction)
        m_pCard->SetInTransaction(true);
    HandlePrepareResult(Prepare());
    m_bConfirmed = !MustConfirm();
    if (m_bConfirmed)
        UpdateChooseCardMode();
    if (IsWaitingForServer())
        return false;
    m_bStarted = true;
    if (Quill* const controller = Quill::GetExisting())
    {
        controller->OnUpdateTransaction(this, m_bConfirmed ? m_pCurrentTargetInfo : nullptr);
        controller->OnBeginTransaction(this);
    }
    return true;
}

void PlayerTransaction::CommitStart()
{
    QUILL_ASSERT_TEXT(m_bStarted, "m_bStarted", SourceFile, "%s", "");
    m_bCommitFinished = false;
    PrepareForExecute();
    if (m_pCard)
    {
        m_bCardWasInPlay = m_pCard->GetLocation() == Cards::Loc_InPlay;
        m_pWantAttachTo = m_pCard->GetWantAttachTo(m_pTargetInfos);
        m_pWantDeployTo = m_pCard->GetWantDeployTo(m_pTargetInfos);
        m_iCost = m_pCard->GetCost(Player_Invalid);
    }
    const TargetInfo* const first = StepAt(0);
    if (first && first->IsPlayOrPlayFreeTransaction())
        m_bCardWasInPlay = false;
    Player* const player = GetPlayer();
    if (ShouldPayCard() && player)
        player->PayCost(m_iCost);
    if (ShouldCountCardPlayed() && player && m_pCard)
        player->IncrementCardPlayedCounter(m_pCard);
}

void PlayerTransaction::CommitTransaction()
{
    if (!m_bCommited)
        CommitStart();
    m_bCommitFinished = CommitTransactionInternal();
    Quill* const controller = Quill::GetExisting();
    if (controller)
        controller->OnCommitTransaction(this);
    m_bCommited = true;
    const Player* const player = GetPlayer();
    if (m_bCommitFinished && IsRepeatable() && !(player && player->IsEndTurnForced()))
    {
        m_bRepeated = true;
        RestartTransaction();
        if (controller)
            controller->SetStateChanged();
    }
}

bool PlayerTransaction::CommitTransactionInternal()
{
    if (!m_bCommited && m_bForceDispose && m_bFree && m_pCard && m_pCard->GetLocation() == Cards::Loc_InPlay)
    {
        m_bCardWasInPlay = false;
        m_pCard->ResetCard();
        if (Card* const parent = m_pCard->GetParent())
            parent->Detach(m_pCard);
    }
    while (TargetInfo* const step = m_pCurrentTargetInfo)
    {
        if (IsWaitingForServer())
            return false;
        if (step->Execute(m_bTriggered))
            m_bAddedSubTransactions = true;
        if (m_pTargetInfos)
            m_pTargetInfos->SetExecutionStarted();
        AdvanceTargetInfoIterator(true);
        if (Quill* const controller = Quill::GetExisting())
            controller->Update();
    }
    if (m_pCard && m_pTargetInfos && m_pCard->GetDurationType() == Cards::DurationType_Ongoing &&
        m_pTargetInfos->HasGlobalEffect())
    {
        if (Battleground* const board = Quill::GetCurrentBattleground())
            board->AddActivatedGlobalEffectsOfTargetInfoList(*m_pTargetInfos);
    }
    return true;
}

void PlayerTransaction::Consume(bool committed)
{
    m_bStarted = false;
    m_bCommitFinished = true;
    if (m_bRepeated && !committed)
    {
        if (!IsRepeatable())
            GameplayReport::AssertFailed("IsRepeatable()", SourceFile, __LINE__,
                                         "A non-repeatable transaction has been repeated");
        Player* const player = GetPlayer();
        if (ShouldPayCard() && player)
            player->PayCost(m_iCost);
        if (ShouldCountCardPlayed() && player && m_pCard)
            player->IncrementCardPlayedCounter(m_pCard);
        if (m_bSubPlay && m_pParentTransaction)
        {
            m_pParentTransaction->SetCancelable(false);
            m_pParentTransaction->ForceTooLateToCancel(true);
        }
        committed = true;
    }
    if (committed && !m_bSubTransaction && !m_bTriggered)
        DisposeOfCard();
    if (m_pCard && !m_bSubTransaction)
        m_pCard->SetInTransaction(false);
    RemoveTransactionHighlight();
    if (m_pTargetInfos)
        m_pTargetInfos->ClearInput();
    m_bCanceling = false;
}

void PlayerTransaction::DisposeOfCard()
{
    if (!m_pCard || m_eType == Transaction_Retaliate || m_eType == Transaction_AttackMove ||
        (m_eType == Transaction_Attack && !m_pCard->IsAlive()))
        return;
    if (m_pTargetInfos)
        m_pTargetInfos->SetPlayerTransaction(nullptr);
    if (m_bForceDispose || !m_bCardWasInPlay)
    {
        switch (m_pCard->GetDurationType())
        {
        case Cards::DurationType_Immediate:
            m_pCard->PutToDetachTarget();
            break;
        case Cards::DurationType_Ongoing:
            if (m_pWantAttachTo)
            {
                if (m_pWantAttachTo->IsAlive())
                    m_pWantAttachTo->Attach(m_pCard);
                else
                    m_pCard->PutToDetachTarget();
            }
            else if (m_pWantDeployTo)
            {
                if (Battleground* const board = Quill::GetCurrentBattleground())
                    board->DeployToBattlegroundPosition(m_pCard, m_pWantDeployTo);
            }
            else if (m_pCard->GetType() != Cards::Type_Creature && m_pCard->GetType() != Cards::Type_Building)
            {
                if (Battleground* const board = Quill::GetCurrentBattleground())
                    board->AddCard(m_pCard, false);
            }
            break;
        default:
            break;
        }
    }
    if (Player* const player = GetPlayer())
    {
        if (m_bCardWasInPlay)
            player->CardUsed(m_pCard, m_eType);
        else
            player->CardPlayed(m_pCard);
    }
    if (m_eType != Transaction_Deploy && m_eType != Transaction_Build)
        m_pCard->SetUsed();
}

void PlayerTransaction::RemoveTransactionHighlight()
{
    if (m_pTargetInfos)
    {
        for (U32 index = 0; index < m_pTargetInfos->Size(); ++index)
            m_pTargetInfos->GetIndex(index)->SetCardsSelected(false);
    }
    if (m_pCard)
        m_pCard->SetSelected(false);
}

void PlayerTransaction::RemoveTransaction(RemoveType removeType)
{
    if (!m_bStarted)
        return;
    Player* const player = GetPlayer();
    Quill* const controller = Quill::GetExisting();
    if (m_pTargetInfos && m_pTargetInfos->IsExecutionStarted() && player)
    {
        if (ShouldPayCard())
            player->UnpayCost(m_iCost);
        if (ShouldCountCardPlayed())
            player->DecrementCardPlayedCounter(m_pCard);
    }
    if (!m_bTriggered && m_pCard)
        m_pCard->SetController(m_ePreviousController);
    if (m_prepareResult.m_bChangeInputPlayer && controller)
        controller->PopInputPlayer();
    m_prepareResult = PrepareResult();
    if (!IsTargetInfoIteratorAtEnd())
        CleanCurrentTargetInfo();
    if (m_eCancelDestination != Cards::Loc_None && removeType != RemoveType_Restart && m_pCard)
    {
        if (Player* const owner = Quill::GetCurrentPlayerOf(m_pCard->GetOwner()))
            owner->AddCard(m_pCard, m_eCancelDestination, false);
    }
    m_bStarted = false;
    m_bCommitFinished = false;
    if (m_pTargetInfos)
        m_pTargetInfos->SetPlayerTransaction(nullptr);
    if (!controller)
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
