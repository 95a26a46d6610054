// PlayerTransaction: one action of a player while it is carried out: a card
// played or set off by a trigger with its steps, a unit deployed, moved or
// attacking, a building built. It walks its steps, gathers their inputs (from
// the player, the computer player or by itself), waits for a confirmation
// where the card asks for one, then commits: pays, executes each step and is
// consumed, which puts the card where it belongs. The player's stack owns it
// and works on the top one. Rules thread only; the host reads it through
// const pointers.
//
// Index: [Kinds] [Construction] [Queries] [Settings] [Decisions] [Life cycle]
//        [Effect execution] [Kinds' hooks]
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "rulekeep/typesdef/TransactionTargetInfoData.h"
#include "vimble/core/Types.h"

#include "rulekeep/container/Vector.h"

class BattlegroundPosition;
class Card;
class CardUnit;
class CardVector;
class Player;
class TargetInfo;
class TargetInfoList;

namespace CardEffects
{
class Effect;
}

class QUILL_API PlayerTransaction
{
public:
    // [Kinds]
    enum TransactionType : Vimble::S32
    {
        Transaction_Play = 0,
        Transaction_Deploy = 1,
        Transaction_AttackMove = 2,
        Transaction_Attack = 3,
        Transaction_Retaliate = 4,
        Transaction_Build = 5,
    };

    // How RemoveTransaction ends a started transaction.
    enum RemoveType : Vimble::S32
    {
        RemoveType_Cancel = 0,
        RemoveType_Remove = 1,
        RemoveType_Restart = 2,
    };

    // What preparing the current step found.
    struct PrepareResult
    {
        // The step offers cards of a hidden zone: the play cannot be taken back.
        bool m_bSawHiddenInformation = false;
        // The step says whether the play may be cancelled, and what.
        bool m_bSetCancelable = false;
        bool m_bCancelable = false;
        // Another player chooses the step's input: the side named.
        bool m_bChangeInputPlayer = false;
        Targets::Side m_eController = Targets::Side_Any;
    };

    // [Construction] The transaction walks its own copy of targetInfos
    // (none: the kind installs its lists); the controller is the card's.
    PlayerTransaction(Player& player, TransactionType type, Card* card, TargetInfoList* targetInfos, bool triggered);
    PlayerTransaction(const PlayerTransaction&) = delete;
    PlayerTransaction& operator=(const PlayerTransaction&) = delete;
    // Frees the copy of the steps.
    virtual ~PlayerTransaction();

    // [Queries]
    TransactionType GetType() const { return m_eType; }
    // The card is not the transaction's: a const transaction hands it too.
    Card* GetCard() const { return m_pCard; }
    Player& GetPlayer() { return m_player; }
    const Player& GetPlayer() const { return m_player; }
    TargetInfoList* GetTargetInfoList() { return m_pTargetInfoList; }
    const TargetInfoList* GetTargetInfoList() const { return m_pTargetInfoList; }
    // The step being answered or executed; null at the end of the steps.
    TargetInfo* GetCurrentTargetInfo();
    const TargetInfo* GetCurrentTargetInfo() const;
    // What set off the steps and what their effect acts on.
    const TransactionTargetInfoData& GetTargetInfoData() const { return m_targetInfoData; }
    // The player the card acts for during the transaction.
    EPlayers GetController() const { return m_eController; }
    // Where the card goes when the transaction is cancelled; Loc_None stays.
    Cards::Location GetCancelDestination() const { return m_eCancelDestination; }
    // The transaction worked on when this one was pushed, or null.
    PlayerTransaction* GetParentTransaction() const { return m_pParentTransaction; }
    // The card's last chosen option, -1 for none.
    Vimble::S32 GetOption() const;
    // Of the current step; null, Side_Any and Player_Invalid at the end.
    const CardEffects::Effect* GetEffects() const;
    Targets::Side GetTargetSide() const;
    EPlayers GetPlayerFromTargetSide(Targets::Side side) const;
    bool IsStarted() const { return m_bStarted; }
    bool IsCommited() const { return m_bCommited; }
    bool IsCommitFinished() const { return m_bCommitFinished; }
    bool IsTriggered() const { return m_bTriggered; }
    bool IsSubtransaction() const { return m_bSubTransaction; }
    bool IsSubPlayTransaction() const { return m_bSubPlayTransaction; }
    bool IsFreeTransaction() const { return m_bFreeTransaction; }
    bool IsForceDispose() const { return m_bForceDispose; }
    bool IsAutoConfirm() const { return m_bAutoConfirm; }
    bool IsForced() const { return m_bForced; }
    bool IsCanceling() const { return m_bCanceling; }
    // Executing a step pushed further work (a sub-transaction, a play).
    bool AddedSubTransactions() const { return m_bAddedSubTransactions; }
    bool IsTargetInfoIteratorAtEnd() const;
    // A step has an input or a chosen option.
    bool HaveInputDone() const;
    // The current step accepts the option (never -1); false at the end.
    bool IsValidInput(Vimble::S32 option) const;

    // [Settings]
    void SetController(EPlayers controller) { m_eController = controller; }
    // The cost is not paid.
    void SetFreeTransaction(bool free) { m_bFreeTransaction = free; }
    // The card is disposed of by its duration even when it was in play.
    void SetForceDispose(bool forceDispose) { m_bForceDispose = forceDispose; }
    // No confirmation is asked.
    void SetAutoConfirm(bool autoConfirm) { m_bAutoConfirm = autoConfirm; }
    // The player cannot cancel it.
    void SetForced(bool forced) { m_bForced = forced; }
    void SetCancelable(bool cancelable) { m_bCancelable = cancelable; }
    void ForceTooLateToCancel(bool tooLate) { m_bTooLateToCancel = tooLate; }
    // Made for the sub-targets of another step.
    void SetSubTransaction(bool subTransaction) { m_bSubTransaction = subTransaction; }
    // Made by a Play or PlayFree effect.
    void SetSubPlayTransaction(bool subPlay) { m_bSubPlayTransaction = subPlay; }
    void SetCancelDestination(Cards::Location location) { m_eCancelDestination = location; }
    void SetParentTransaction(PlayerTransaction* parent) { m_pParentTransaction = parent; }
    // The server acknowledged it (nothing in the rules reads it).
    void AcknowledgeFromServer() { m_bAcknowledged = true; }
    // Becomes the card's last option.
    void SetOption(Vimble::S32 option);
    void SetTargetInfoData(const TransactionTargetInfoData& data) { m_targetInfoData = data; }

    // [Decisions]
    // Started: committed, or every step has its input.
    bool IsReady() const;
    // Waits for the player: the current step must be specified by the
    // player, or the steps are done and the play waits for its confirmation.
    bool IsWaitingForInput() const;
    // The card asks for a confirmation that has not come (never for an
    // auto-confirmed or sub-transaction).
    bool MustConfirm() const;
    bool IsCancelable() const;
    bool IsTooLateToCancel() const;
    // The card's ongoing duration is Repeatable: it plays again after each
    // commit.
    bool IsRepeatable() const;

    // [Life cycle] in the order the player's stack calls them.
    // Takes the card into the transaction for its controller, prepares the
    // first valid step and tells the host; false (not started) while a
    // server reveal is awaited.
    virtual bool BeginTransaction();
    // The walk back on the first valid step, prepared.
    PrepareResult Prepare();
    PrepareResult PrepareForCurrentTargetInfo(bool keepInputs);
    // A click: before the confirmation it answers it (option 1 or -1 cancels
    // through the player: true); after, the current step takes the card
    // (never the transaction's own), the position and the option.
    bool AddInput(Card* card, BattlegroundPosition* position, Vimble::S32 option, bool unchecked);
    // Generates the inputs that need no choice.
    void Tick(bool forced);
    // Steps the player need not answer (all of them when forced) generate
    // their inputs; stops at the first step waiting for the player.
    void AutoGenerateInput(bool forced);
    void AdvanceTargetInfoIterator(bool fromExecution);
    // From the current step on, the first valid one (or the end).
    void FindNextValidTargetInfo();
    // The current step's zone offers its cards as the step asks.
    void UpdateChooseCardMode();
    // Pays and counts the play before the first step executes.
    void CommitStart();
    // Executes the steps (again after an interruption) and tells the host;
    // a finished repeatable play begins again.
    void CommitTransaction();
    // Ends the transaction: a committed play puts its card where it
    // belongs and tells the host.
    virtual void Consume(bool committed);
    void CancelTransaction();
    // Begins the walk again; the card stays where it is.
    void RestartTransaction();
    // Undoes what the execution took and tells the host by removeType.
    void RemoveTransaction(RemoveType removeType);
    // The steps' chosen cards and the card itself unselected.
    void RemoveTransactionHighlight();

    // [Effect execution] The current step's effect, with the card as
    // source, called while the step executes. The option becomes the card's
    // last option.
    void ExecuteEffectsOnOption(Vimble::S32 option);
    // On one card (or none) for the player of the step's side; true when the
    // effect built a transaction.
    bool ExecuteEffectsOnCard(Card* target);
    // Every card of a copy of cards, in order; true when any call was.
    bool ExecuteEffectsOnCards(const CardVector& cards);
    void ExecuteEffectsOnBattlegroundPositions(const Vector<BattlegroundPosition*>& positions);

    // [Kinds' hooks] The base does nothing or answers the current step.
    virtual bool IsValidInput(const BattlegroundPosition* position) const;
    virtual bool IsValidInput(const Card* card) const;
    // Chooses which of its lists the input goes to, before AddInput takes it.
    virtual void SetTargetInfoForInput(Card* card, BattlegroundPosition* position);
    virtual const TargetInfo* GetTargetInfoForInput(Card* card, BattlegroundPosition* position) const;
    virtual bool CanAttack() const { return false; }
    virtual bool CanMove() const { return false; }
    // The attack on the unit deals no damage (prevented) or passes it over
    // (evaded).
    virtual void PreventAttack(const CardUnit* /*unit*/) {}
    virtual void EvadeAttack(const CardUnit* /*unit*/) {}

protected:
    // Applies a preparation: cancelability and the player choosing the input.
    void HandlePrepareResult(const PrepareResult& result);
    // The walk on the first valid step, inputs kept.
    void PrepareForExecute();
    void InternalAdvanceTargetInfoIterator();
    // The current step's zone leaves choose-card mode.
    void CleanCurrentTargetInfo();
    void PayCard();
    // Where the committed card goes by its duration, and the play or use
    // told to the player.
    void DisposeOfCard();
    bool ShouldPayCard() const;
    bool ShouldCountCardPlayed() const;
    // The current step, which waits for the player, can be passed: it has
    // no valid input left.
    bool ShouldAutoResolve() const;
    // Executes the steps in order; false when a server reveal interrupts.
    virtual bool CommitTransactionInternal();

    // A kind that builds its own steps walks that list (not owned) from its
    // first step; the creature kinds switch between theirs.
    void SetOwnTargetInfoList(TargetInfoList* list);
    // The effect of a unit's own step.
    enum UnitStepEffect : Vimble::S32
    {
        UnitStep_Plain,
        UnitStep_Attack,
        UnitStep_Move,
    };
    // A step of a unit's own action: one target of the zone and side, cells
    // in the state given, its effect at once; null when it cannot be made.
    static TargetInfo* CreateUnitStep(CardUnit* unit, Zones::Zone zone, Targets::Side side, Vimble::S32 positionState,
                                      UnitStepEffect effect);

private:
    // The current step can be answered now (see the source).
    bool IsValidTargetInfo(const TargetInfo& step) const;
    // Pops the input player pushed for the current step, once.
    void PopInputPlayer();

    TransactionType m_eType;
    bool m_bFreeTransaction;
    bool m_bForceDispose;
    bool m_bAutoConfirm;
    bool m_bStarted;
    bool m_bCommitFinished;
    bool m_bCancelable;
    bool m_bTriggered;
    bool m_bSubTransaction;
    bool m_bSubPlayTransaction;
    bool m_bConfirmed;
    bool m_bForced;
    bool m_bTooLateToCancel;
    Card* m_pCard; // not owned
    EPlayers m_eController;
    EPlayers m_ePreviousController;
    TargetInfoList* m_pTargetInfoList;
    Vimble::U32 m_uCurrentTargetInfo; // index of the current step; Size() at the end
    Cards::Location m_eCancelDestination;
    Player& m_player;
    PrepareResult m_prepareResult;
    bool m_bAcknowledged;
    bool m_bCardWasInPlay;
    Card* m_pWantAttachTo;
    BattlegroundPosition* m_pWantDeployTo;
    Vimble::S32 m_iCost;
    PlayerTransaction* m_pParentTransaction;
    bool m_bCommited;
    bool m_bAddedSubTransactions;
    bool m_bRepeated;
    TransactionTargetInfoData m_targetInfoData;
    bool m_bOwnsTargetInfoList;
    bool m_bCanceling;
};
