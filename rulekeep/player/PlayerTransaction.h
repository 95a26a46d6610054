// PlayerTransaction: one action of a player while it is carried out: a card
// played or triggered with its steps, a unit deployed, moved or attacking, a
// building built. It walks its steps one by one, takes their inputs (the
// player's clicks, automatic ones), asks for a confirmation where the card
// demands one, then commits (pays, executes each step) and is consumed. The
// player keeps its open transactions on a stack whose top runs first.
// Rules thread only; the host reads it through const pointers.
//
// Index: [Identity] [State of the run] [Effect execution] [Input]
//        [Life cycle] [Creature kinds]
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "rulekeep/typesdef/TransactionTargetInfoData.h"
#include "vimble/core/Types.h"

class BattlegroundPosition;
class Card;
class CardUnit;
class CardVector;
class Player;
class TargetInfo;
class TargetInfoList;

class QUILL_API PlayerTransaction
{
public:
    enum TransactionType : Vimble::S32
    {
        Transaction_Play = 0,
        Transaction_Deploy = 1,
        Transaction_AttackMove = 2,
        Transaction_Attack = 3,
        Transaction_Retaliate = 4,
        Transaction_Build = 5,
    };

    enum RemoveType : Vimble::S32
    {
        RemoveType_Cancel = 0,
        RemoveType_Remove = 1,
        RemoveType_Restart = 2,
    };

    // What preparing the current step found out.
    struct PrepareResult
    {
        // The step offers cards of a hidden zone the player has now seen.
        bool m_bSawHiddenInformation = false;
        // The step has a "Cancelable" setting, and its value.
        bool m_bSetCancelable = false;
        bool m_bCancelable = false;
        // Another player chooses the step's input: the side of its controller.
        bool m_bChangeInputPlayer = false;
        Targets::Side m_eController = Targets::Side_Any;
    };

    // The steps are the caller's (a card's or a trigger's list), not copied.
    PlayerTransaction(EPlayers player, TransactionType type, Card* card, TargetInfoList* targetInfos, bool triggered);
    PlayerTransaction(const PlayerTransaction&) = delete;
    PlayerTransaction& operator=(const PlayerTransaction&) = delete;
    virtual ~PlayerTransaction();

    // [Identity]
    EPlayers GetController() const { return m_ePlayer; }
    void SetController(EPlayers player) { m_ePlayer = player; }
    // The side whose stack holds the transaction.
    EPlayers GetPlayerID() const { return m_eStackPlayer; }
    // That side's player of the running duel, or null without one.
    Player* GetPlayer() const;
    TransactionType GetType() const { return m_eType; }
    Card* GetCard() const { return m_pCard; }
    TargetInfoList* GetTargetInfoList() const { return m_pTargetInfos; }
    bool IsTriggered() const { return m_bTriggered; }
    // The transaction has begun (its inputs are being taken).
    bool IsStarted() const { return m_bStarted; }
    void SetStarted(bool started) { m_bStarted = started; }
    // The transaction being worked on when this one was pushed.
    PlayerTransaction* GetParentTransaction() const { return m_pParentTransaction; }
    void SetParentTransaction(PlayerTransaction* parent) { m_pParentTransaction = parent; }

    // [State of the run] What target validation reads of a running
    // transaction; the transaction sets them as it takes its inputs.
    // The option chosen for the play, -1 for none.
    Vimble::S32 GetOption() const { return m_iOption; }
    void SetOption(Vimble::S32 option) { m_iOption = option; }
    // The play waits for the player's confirmation: the card asks for one (or
    // it was asked for) and the player has not confirmed yet.
    bool MustConfirm() const;
    void SetMustConfirm(bool mustConfirm) { m_bMustConfirm = mustConfirm; }
    // A play made by another play ("Play" or "PlayFree").
    bool IsSubPlayTransaction() const { return m_bSubPlay; }
    void SetSubPlayTransaction() { m_bSubPlay = true; }
    // The card is played without paying its cost.
    bool IsFreeTransaction() const { return m_bFree; }
    void SetFreeTransaction(bool free) { m_bFree = free; }
    // The card is disposed of after the play even when it was in play.
    bool IsForceDispose() const { return m_bForceDispose; }
    void SetForceDispose(bool forceDispose) { m_bForceDispose = forceDispose; }
    // The play cannot be cancelled by the player.
    bool IsForced() const { return m_bForced; }
    void SetForced(bool forced) { m_bForced = forced; }
    // The play needs no confirmation.
    bool IsAutoConfirm() const { return m_bAutoConfirm; }
    void SetAutoConfirm(bool autoConfirm) { m_bAutoConfirm = autoConfirm; }
    // The sub-targets of an executed step, played after it.
    bool IsSubtransaction() const { return m_bSubTransaction; }
    void SetSubTransaction(bool subTransaction) { m_bSubTransaction = subTransaction; }
    // Where the card goes when it cannot be played; Loc_None for none.
    Cards::Location GetCancelDestination() const { return m_eCancelDestination; }
    void SetCancelDestination(Cards::Location location) { m_eCancelDestination = location; }
    // The step taking inputs, or null.
    TargetInfo* GetCurrentTargetInfo() const { return m_pCurrentTargetInfo; }
    void SetCurrentTargetInfo(TargetInfo* targetInfo) { m_pCurrentTargetInfo = targetInfo; }
    // Units that the attack deals no damage (prevented) or passes over
    // (evaded), in the order told; the attack kinds keep their own lists too.
    virtual void PreventAttack(const CardUnit* unit) { m_PreventedUnits.PushBack(unit); }
    virtual void EvadeAttack(const CardUnit* unit) { m_EvadedUnits.PushBack(unit); }
    bool IsAttackPrevented(const CardUnit* unit) const { return m_PreventedUnits.Contains(unit); }
    bool IsAttackEvaded(const CardUnit* unit) const { return m_EvadedUnits.Contains(unit); }
    // What set off the steps and what their effect acts on.
    const TransactionTargetInfoData& GetTargetInfoData() const { return m_TargetInfoData; }
    void SetTargetInfoData(const TransactionTargetInfoData& data) { m_TargetInfoData = data; }

    // [Effect execution] The current step's effect record acts with the
    // transaction's card as source. The option becomes the card's last
    // option.
    void ExecuteEffectsOnOption(Vimble::S32 option);
    // On one card (or none) for the player the step's side names; true when
    // the effect built a transaction.
    bool ExecuteEffectsOnCard(Card* target);
    // Every card of a copy of cards, in order; true when any call was.
    bool ExecuteEffectsOnCards(const CardVector& cards);
    void ExecuteEffectsOnBattlegroundPositions(const Vector<BattlegroundPosition*>& positions);

    // [Input]
    // Not started: false; not ready: the current step must be answered by
    // the player; ready: the play waits for its confirmation.
    bool IsWaitingForInput() const;
    // The current step accepts the card (for the controller) or the cell.
    virtual bool IsValidInput(const Card* card) const;
    virtual bool IsValidInput(const BattlegroundPosition* position) const;
    // Chooses the steps the input is for; the plain kinds have one list.
    virtual void SetTargetInfoForInput(Card* card, BattlegroundPosition* position);
    // The step the input would go to.
    virtual const TargetInfo* GetTargetInfoForInput(Card* card, BattlegroundPosition* position) const;
    // Confirmed: the current step takes the card (not the transaction's own),
    // the cell and the option, false. Not confirmed: option 1 or -1 cancels
    // the transaction through the player (true), any other confirms (false).
    bool AddInput(Card* card, BattlegroundPosition* position, Vimble::S32 option, bool unchecked);
    bool IsCancelable() const;
    void SetCancelable(bool cancelable) { m_bCancelable = cancelable; }
    bool IsTooLateToCancel() const;
    void ForceTooLateToCancel(bool tooLate) { m_bTooLateToCancel = tooLate; }
    bool HaveInputDone() const;
    // The current step forgets its inputs.
    void ClearCurrentInput();
    // The host shows the hints of an attack-and-move from these.
    virtual bool CanAttack() const { return false; }
    virtual bool CanMove() const { return false; }

    // [Life cycle] Driven by the player's stack.
    // Takes the steps from the first valid one; false (not started) while
    // the controller waits for a reveal from the server.
    virtual bool BeginTransaction();
    // Committed, or every step has its input.
    bool IsReady() const;
    // The card's ongoing duration is Repeatable.
    bool IsRepeatable() const;
    bool IsCommited() const { return m_bCommited; }
    bool IsCommitFinished() const { return m_bCommitFinished; }
    bool IsCanceling() const { return m_bCanceling; }
    bool AddedSubTransactions() const { return m_bAddedSubTransactions; }
    bool IsTargetInfoIteratorAtEnd() const;
    // Generates the inputs that need no choice (all of them when forced).
    void Tick(bool forced) { AutoGenerateInput(forced); }
    void AutoGenerateInput(bool forced);
    void AdvanceTargetInfoIterator(bool fromExecution);
    void UpdateChooseCardMode();
    // Pays and counts the play, then executes the steps; the host hears of
    // every call.
    void CommitTransaction();
    // After the commit (or a cancel): the card goes where it belongs.
    virtual void Consume(bool committed);
    void CancelTransaction();
    void RestartTransaction();
    void RemoveTransaction(RemoveType removeType);
    void AcknowledgeFromServer() { m_bAcknowledged = true; }

protected:
    // [Creature kinds] A kind that builds its own steps walks that list; the
    // transaction does not own it.
    void SetOwnTargetInfoList(TargetInfoList* targetInfos);
    // The effect of a unit's own step.
    enum UnitStepEffect : Vimble::S32
    {
        UnitStep_Plain,
        UnitStep_Attack,
        UnitStep_Move,
    };
    // A step of a unit's own action: one target of the zone and side, cells
    // in the state given, its effect at once; null when it cannot be made.
    static TargetInfo* CreateUnitStep(CardUnit* unit, Zones::Zone zone, Targets::Side side,
                                      Vimble::S32 positionState, UnitStepEffect effect);
    // Executes the steps; false while a reveal from the server is awaited.
    virtual bool CommitTransactionInternal();

private:
    PrepareResult Prepare();
    PrepareResult PrepareForCurrentTargetInfo(bool keepInputs);
    void HandlePrepareResult(const PrepareResult& result);
    void PrepareForExecute();
    void FindNextValidTargetInfo();
    bool IsValidTargetInfo(const TargetInfo& step) const;
    void InternalAdvanceTargetInfoIterator();
    void CleanCurrentTargetInfo();
    void CommitStart();
    bool ShouldPayCard() const;
    bool ShouldCountCardPlayed() const;
    bool ShouldAutoResolve() const;
    void DisposeOfCard();
    void RemoveTransactionHighlight();
    // The step at the walk's index, or null at the end.
    TargetInfo* StepAt(Vimble::U32 index) const;
    void SetIndex(Vimble::U32 index);
    static bool IsWaitingForServer();

    EPlayers m_ePlayer;
    EPlayers m_eStackPlayer;
    EPlayers m_ePreviousController;
    TransactionType m_eType;
    Card* m_pCard;
    TargetInfoList* m_pTargetInfos; // not owned
    Vimble::U32 m_uTargetInfoIndex; // the walk through the steps
    bool m_bTriggered;
    bool m_bStarted;
    Vimble::S32 m_iOption;
    bool m_bMustConfirm;
    bool m_bConfirmed;
    bool m_bSubPlay;
    bool m_bSubTransaction;
    bool m_bFree;
    bool m_bForceDispose;
    bool m_bForced;
    bool m_bAutoConfirm;
    bool m_bCancelable;
    bool m_bTooLateToCancel;
    bool m_bCommited;
    bool m_bCommitFinished;
    bool m_bAddedSubTransactions;
    bool m_bRepeated;
    bool m_bCanceling;
    bool m_bAcknowledged;
    bool m_bCardWasInPlay;
    Card* m_pWantAttachTo;
    BattlegroundPosition* m_pWantDeployTo;
    Vimble::S32 m_iCost;
    PlayerTransaction* m_pParentTransaction;
    PrepareResult m_prepareResult;
    Cards::Location m_eCancelDestination;
    TargetInfo* m_pCurrentTargetInfo;
    TransactionTargetInfoData m_TargetInfoData;
    Vector<const CardUnit*> m_PreventedUnits;
    Vector<const CardUnit*> m_EvadedUnits;
};
