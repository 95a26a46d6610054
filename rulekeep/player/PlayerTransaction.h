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

class Card;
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

private:
    EPlayers m_ePlayer;
    TransactionType m_eType;
    Card* m_pCard;
    TargetInfoList* m_pTargetInfos; // not owned
    bool m_bTriggered;
    bool m_bStarted;
};
