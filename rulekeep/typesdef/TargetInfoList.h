// TargetInfoList: the ordered steps of a card's play, a trigger, a cost or a
// unit's deploy, with what the steps share: the transaction that plays them,
// what set them off, what the surrounding effect acts on, the unit they act
// for, and for a sub-target list the step that owns it. It owns its steps and
// copies them deeply. Rules thread only; the host walks it through const
// pointers.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "rulekeep/typesdef/TargetInfoPtrList.h"

class BattlegroundPosition;
class Card;
class PlayerTransaction;
struct TransactionTargetInfoData;

class QUILL_API TargetInfoList : public TargetInfoPtrList
{
public:
    TargetInfoList();
    TargetInfoList(const TargetInfoList& other);
    // Frees the old steps, appends a copy of each of the other's, then copies
    // the shared fields (the owner step included).
    TargetInfoList& operator=(const TargetInfoList& other);
    ~TargetInfoList() override;

    // Appends, takes ownership and makes this list the step's list.
    virtual void PushBack(TargetInfo* targetInfo);
    // Appends the steps of the other list, in order, which keeps none.
    void TakeAll(TargetInfoPtrList& other);
    // Appends a copy of each of the other's steps; a Self-shaped copy
    // without variables lasts Static.
    void AddTemplateTargets(const TargetInfoList& other);

    // Applied to every step in order.
    void SetActive(bool active);
    void SetCard(Card* card);
    void PostLoad();
    // Also clears the execution mark.
    void SetPlayerTransaction(PlayerTransaction* transaction);
    // Forgets the card to affect and the inputs of every step.
    void ClearInput();

    // The step after (before) the given one; null at the end or for a step
    // of another list.
    TargetInfo* GetNextTargetInfo(const TargetInfo* targetInfo) const;
    TargetInfo* GetPreviousTargetInfo(const TargetInfo* targetInfo) const;
    // The first step outside the hand, else the first step; null when empty.
    TargetInfo* GetFirstVisibleTargetInfo() const;
    // The first chosen card (position) of the first step, or null.
    Card* GetFirstTarget() const;
    BattlegroundPosition* GetFirstBattlegroundTarget() const;

    // A step has an input or a chosen option.
    bool HaveInputDone() const;
    bool HasSubTransaction() const;
    bool HasGlobalEffect() const;
    // The steps in order, up to the first that skips the next step's validation.
    bool SawHiddenInformation() const;
    // Some step accepts the input (a card for the step's controller).
    bool IsValidInput(const Card* card) const;
    bool IsValidInput(const BattlegroundPosition* position) const;
    bool IsValidInput(Vimble::S32 option) const;
    // Empty: true. The first step for every option decides; steps of an
    // option are asked once per option.
    bool HasPotentialValidInput(EPlayers player) const;
    // Inside the controller's AI pass, each step records the computer
    // player's decisions on its card (TargetInfo::ProcessAI); true when any did.
    bool ProcessAI(const TransactionTargetInfoData& context);
    // The context a step of these steps is answered in: their trigger's and
    // their effect's card and position.
    TransactionTargetInfoData GetTransactionTargetInfoData();

    PlayerTransaction* GetPlayerTransaction() { return m_pTransaction; }
    const PlayerTransaction* GetPlayerTransaction() const { return m_pTransaction; }
    // What set off the trigger of these steps: its value, card and position.
    const IntOperator& GetTriggerValue() const { return m_triggerValue; }
    void SetTriggerValue(IntOperator value) { m_triggerValue = value; }
    Card* GetTriggerTarget() { return m_pTriggerTarget; }
    const Card* GetTriggerTarget() const { return m_pTriggerTarget; }
    void SetTriggerTarget(Card* card) { m_pTriggerTarget = card; }
    BattlegroundPosition* GetTriggerPosition() const { return m_pTriggerPosition; }
    void SetTriggerPosition(BattlegroundPosition* position) { m_pTriggerPosition = position; }
    Card* GetEffectTarget() { return m_pEffectTarget; }
    const Card* GetEffectTarget() const { return m_pEffectTarget; }
    void SetEffectTarget(Card* card) { m_pEffectTarget = card; }
    BattlegroundPosition* GetEffectPosition() const { return m_pEffectPosition; }
    void SetEffectPosition(BattlegroundPosition* position) { m_pEffectPosition = position; }
    Card* GetCardToAffect() const { return m_pCardToAffect; }
    void SetCardToAffect(Card* card) { m_pCardToAffect = card; }
    bool IsSubTarget() const { return m_bIsSubTarget; }
    // Marks: a list stays a sub-target list; an execution stays started
    // until the list is given a transaction again.
    void SetIsSubTarget() { m_bIsSubTarget = true; }
    bool IsExecutionStarted() const { return m_bExecutionStarted; }
    void SetExecutionStarted() { m_bExecutionStarted = true; }
    TargetInfo* GetOwnerTargetInfo() { return m_pOwnerTargetInfo; }
    const TargetInfo* GetOwnerTargetInfo() const { return m_pOwnerTargetInfo; }
    void SetOwnerTargetInfo(TargetInfo* owner) { m_pOwnerTargetInfo = owner; }

private:
    // The index of the step, or Size() when the list does not hold it.
    Vimble::U32 IndexOf(const TargetInfo* targetInfo) const;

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
