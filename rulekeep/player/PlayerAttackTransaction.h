// PlayerAttackTransaction: one declared attack of a unit against one or more
// defending cards (the main target first) or against an empty cell. It is
// begun with its input when it is made; its commit is the attack itself: the
// attack events, the host's animations and the attack damage. Made by
// Player::CreateAttackTransaction; rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/typesdef/TargetInfoList.h"

class Player;

class QUILL_API PlayerAttackTransaction : public PlayerTransaction
{
public:
    // No defender and a position: an attack on that empty cell.
    PlayerAttackTransaction(Player& player, CardUnit* attacker, const Vector<Card*>& defenders,
                            BattlegroundPosition* position);
    ~PlayerAttackTransaction() override;

    // An attacker that died before its attack is cancelled instead.
    void Consume(bool committed) override;
    void PreventAttack(const CardUnit* unit) override;
    void EvadeAttack(const CardUnit* unit) override;

    Card* GetAttacker() const { return m_pAttacker; }
    const Vector<Card*>& GetDefenders() const { return m_defenders; }
    const Vector<Card*>& GetPreventedAttacks() const { return m_preventedAttacks; }
    const Vector<Card*>& GetEvadedAttacks() const { return m_evadedAttacks; }
    BattlegroundPosition* GetAttackedPosition() const { return m_pAttackedPosition; }

protected:
    bool CommitTransactionInternal() override;

private:
    TargetInfoList m_attackTargetInfoList;
    Card* m_pAttacker;
    Vector<Card*> m_defenders;
    Vector<Card*> m_preventedAttacks;
    Vector<Card*> m_evadedAttacks;
    BattlegroundPosition* m_pAttackedPosition;
};
