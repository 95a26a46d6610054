// TargetInfoList: the ordered steps of a card's play, a trigger, a cost or a
// unit's deploy, with what the steps share: the transaction that plays them,
// what set them off and the unit they act for. It owns its steps and copies
// them deeply. Rules thread only; the host walks it through const pointers.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "rulekeep/typesdef/TargetInfoPtrList.h"

class BattlegroundPosition;
class Card;
class PlayerTransaction;

class QUILL_API TargetInfoList : public TargetInfoPtrList
{
public:
    TargetInfoList();
    TargetInfoList(const TargetInfoList& other);
    // Frees the old steps, appends a copy of each of the other's, then copies
    // the shared fields.
    TargetInfoList& operator=(const TargetInfoList& other);
    ~TargetInfoList() override;

    // Appends, takes ownership and makes this list the step's list.
    virtual void PushBack(TargetInfo* targetInfo);

    // Applied to every step in order.
    void SetActive(bool active);
    void SetCard(Card* card);
    // Forgets the card to affect and the inputs of every step.
    void ClearInput();

    Card* GetCardToAffect() const { return m_pCardToAffect; }
    void SetCardToAffect(Card* card) { m_pCardToAffect = card; }
    PlayerTransaction* GetPlayerTransaction() const { return m_pTransaction; }
    // What set off the trigger of these steps: its value, card and position.
    const IntOperator& GetTriggerValue() const { return m_triggerValue; }
    void SetTriggerValue(const IntOperator& value) { m_triggerValue = value; }
    Card* GetTriggerTarget() const { return m_pTriggerTarget; }
    void SetTriggerTarget(Card* card) { m_pTriggerTarget = card; }
    BattlegroundPosition* GetTriggerPosition() const { return m_pTriggerPosition; }
    void SetTriggerPosition(BattlegroundPosition* position) { m_pTriggerPosition = position; }
    Card* GetEffectTarget() const { return m_pEffectTarget; }
    BattlegroundPosition* GetEffectPosition() const { return m_pEffectPosition; }
    bool IsSubTarget() const { return m_bIsSubTarget; }
    bool IsExecutionStarted() const { return m_bExecutionStarted; }
    TargetInfo* GetOwnerTargetInfo() const { return m_pOwnerTargetInfo; }

private:
    PlayerTransaction* m_pTransaction;
    IntOperator m_triggerValue;
    Card* m_pTriggerTarget;
    BattlegroundPosition* m_pTriggerPosition;
    Card* m_pEffectTarget;
    BattlegroundPosition* m_pEffectPosition;
    Card* m_pCardToAffect; // the unit the steps act for
    bool m_bIsSubTarget;
    bool m_bExecutionStarted;
    TargetInfo* m_pOwnerTargetInfo; // for a sub-target list, the step that owns it
};
