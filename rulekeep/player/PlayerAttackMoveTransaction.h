// PlayerAttackMoveTransaction: a unit in play that its player picked: it
// offers an attack step (an enemy to attack) and a move step (a free
// friendly cell), and the next click decides which one is used. Committing a
// move moves the unit; committing an attack makes the player declare it
// (Player::AttackWithCard). Made by Player::AttackMoveWithCard; rules thread
// only; the host asks it CanAttack and CanMove for its hints.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/typesdef/TargetInfoList.h"

class Player;

class QUILL_API PlayerAttackMoveTransaction : public PlayerTransaction
{
public:
    // followUpAttack: the second attack of a DoubleAttack unit (attack only,
    // not cancelable); autoAttack: the first target in reach is taken when
    // the transaction begins.
    PlayerAttackMoveTransaction(Player& player, CardUnit* unit, bool followUpAttack, bool autoAttack);
    ~PlayerAttackMoveTransaction() override;

    bool BeginTransaction() override;
    bool IsValidInput(const BattlegroundPosition* position) const override;
    bool IsValidInput(const Card* card) const override;
    // A committed move tells the entities OnPostMove.
    void Consume(bool committed) override;
    // The attack steps for a card that is no building, or for a cell the
    // attack steps accept; the move steps for any other cell.
    void SetTargetInfoForInput(Card* card, BattlegroundPosition* position) override;
    const TargetInfo* GetTargetInfoForInput(Card* card, BattlegroundPosition* position) const override;
    bool CanAttack() const override { return !m_attackTargetInfoList.IsEmpty(); }
    bool CanMove() const override { return !m_moveTargetInfoList.IsEmpty(); }
    bool IsFollowUpAttack() const { return m_bFollowUpAttack; }
    bool IsAutoAttack() const { return m_bAutoAttack; }

protected:
    // Moves the unit, or declares its attack on the chosen card or cell.
    bool CommitTransactionInternal() override;

private:
    CardUnit* GetUnit() const;
    // The list whose first step takes the input, or null when both are empty.
    const TargetInfoList* ListForInput(const Card* card, const BattlegroundPosition* position) const;
    void UseList(TargetInfoList& targetInfos);

    TargetInfoList m_attackTargetInfoList;
    TargetInfoList m_moveTargetInfoList;
    bool m_bFollowUpAttack;
    bool m_bAutoAttack;
};
