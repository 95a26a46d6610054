// PlayerTransaction: one action of a player while it is carried out: a card
// played or triggered with its steps, a unit deployed, moved or attacking, a
// building built. The player keeps its open transactions on a stack whose top
// runs first. For now it records what it was made for (player, kind, card,
// steps, triggered); beginning, inputs, committing and cancelling join with
// the players. Rules thread only; the host reads it through const pointers.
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

    // The steps are the caller's (a card's or a trigger's list), not copied.
    PlayerTransaction(EPlayers player, TransactionType type, Card* card, TargetInfoList* targetInfos, bool triggered);
    PlayerTransaction(const PlayerTransaction&) = delete;
    PlayerTransaction& operator=(const PlayerTransaction&) = delete;
    virtual ~PlayerTransaction();

    EPlayers GetController() const { return m_ePlayer; }
    void SetController(EPlayers player) { m_ePlayer = player; }
    TransactionType GetType() const { return m_eType; }
    Card* GetCard() const { return m_pCard; }
    TargetInfoList* GetTargetInfoList() const { return m_pTargetInfos; }
    bool IsTriggered() const { return m_bTriggered; }
    // The transaction has begun (its inputs are being taken).
    bool IsStarted() const { return m_bStarted; }
    void SetStarted(bool started) { m_bStarted = started; }

    // [State of the run] What target validation reads of a running
    // transaction; the transaction sets them as it takes its inputs.
    // The option chosen for the play, -1 for none.
    Vimble::S32 GetOption() const { return m_iOption; }
    void SetOption(Vimble::S32 option) { m_iOption = option; }
    // The player must confirm the play before it is committed.
    bool MustConfirm() const { return m_bMustConfirm; }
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
    // (evaded), in the order told.
    void PreventAttack(const CardUnit* unit) { m_PreventedUnits.PushBack(unit); }
    void EvadeAttack(const CardUnit* unit) { m_EvadedUnits.PushBack(unit); }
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

    // [Input] Taking inputs joins with the transactions' steps; until then a
    // transaction waits for no input, takes none and cannot be cancelled.
    bool IsWaitingForInput() const { return false; }
    bool IsValidInput(const Card* /*card*/) const { return false; }
    bool IsValidInput(const BattlegroundPosition* /*position*/) const { return false; }
    // True when the click was taken as input.
    bool AddInput(Card* /*card*/, BattlegroundPosition* /*position*/, Vimble::S32 /*option*/, bool /*unchecked*/)
    {
        return false;
    }
    bool IsCancelable() const { return false; }
    bool HaveInputDone() const { return false; }
    // The current step forgets its inputs.
    void ClearCurrentInput() {}

private:
    EPlayers m_ePlayer;
    TransactionType m_eType;
    Card* m_pCard;
    TargetInfoList* m_pTargetInfos; // not owned
    bool m_bTriggered;
    bool m_bStarted;
    Vimble::S32 m_iOption;
    bool m_bMustConfirm;
    bool m_bSubPlay;
    bool m_bSubTransaction;
    bool m_bFree;
    bool m_bForceDispose;
    bool m_bForced;
    bool m_bAutoConfirm;
    Cards::Location m_eCancelDestination;
    TargetInfo* m_pCurrentTargetInfo;
    TransactionTargetInfoData m_TargetInfoData;
    Vector<const CardUnit*> m_PreventedUnits;
    Vector<const CardUnit*> m_EvadedUnits;
};
