// PlayerTransaction: one action of a player while it is carried out: a card
// played or triggered with its steps, a unit deployed, moved or attacking, a
// building built. The player keeps its open transactions on a stack whose top
// runs first. For now it records what it was made for (player, kind, card,
// steps, triggered); beginning, inputs, committing and cancelling join with
// the players. Rules thread only; the host reads it through const pointers.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "vimble/core/Types.h"

class BattlegroundPosition;
class Card;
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
    TransactionType GetType() const { return m_eType; }
    Card* GetCard() const { return m_pCard; }
    TargetInfoList* GetTargetInfoList() const { return m_pTargetInfos; }
    bool IsTriggered() const { return m_bTriggered; }
    // The transaction has begun (its inputs are being taken).
    bool IsStarted() const { return m_bStarted; }
    void SetStarted(bool started) { m_bStarted = started; }

    // [Input] Taking inputs joins with the transactions' steps; until then a
    // transaction waits for no input, takes none and cannot be cancelled.
    bool IsWaitingForInput() const { return false; }
    // The step that takes inputs, or null.
    TargetInfo* GetCurrentTargetInfo() const { return nullptr; }
    bool IsValidInput(const Card* /*card*/) const { return false; }
    bool IsValidInput(const BattlegroundPosition* /*position*/) const { return false; }
    // The player must confirm the play before it is committed.
    bool MustConfirm() const { return false; }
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
};
