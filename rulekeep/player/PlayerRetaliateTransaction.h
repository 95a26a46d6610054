// PlayerRetaliateTransaction: one defender's answer to an attack: the host's
// animation and the retaliation damage. Begun with its input when it is
// made; a dead attacker or retaliator makes it do nothing, except for a
// retaliator with Retribution, which answers even when the attack killed it.
// Made by Player::PushRetaliateTransactionsToList; rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/typesdef/TargetInfoList.h"

class Player;

class QUILL_API PlayerRetaliateTransaction : public PlayerTransaction
{
public:
    PlayerRetaliateTransaction(Player& player, Card* attacker, Card* retaliator, const Vector<Card*>& defenders);
    ~PlayerRetaliateTransaction() override;

    void PreventAttack(const CardUnit* unit) override;
    void EvadeAttack(const CardUnit* unit) override;

    Card* GetRetaliationTarget() const { return m_pRetaliationTarget; }
    Card* GetRetaliator() const { return m_pRetaliator; }
    const Vector<Card*>& GetDefenders() const { return m_defenders; }
    // The retaliator had Retribution when the transaction was made.
    bool IsRetribution() const { return m_bRetribution; }

protected:
    bool CommitTransactionInternal() override;

private:
    TargetInfoList m_retaliateTargetInfoList;
    Card* m_pRetaliationTarget;
    Card* m_pRetaliator;
    Vector<Card*> m_defenders;
    Vector<Card*> m_preventedAttacks;
    Vector<Card*> m_evadedAttacks;
    bool m_bRetribution;
};
