// CardModifier: one change that something in a duel applies to one card (a
// cost, attack, retaliation, level or hit-point change, an ability or its
// value, a damage change, a counter, a unit sub-type, a play effect, a hero's
// global effect). The polymorphic base of the kinds; a CardModifierList owns
// them. Rules thread only; the host reads modifiers through const pointers
// and never makes or frees one.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

class Card;
class CardModifier_Ability;
class CardModifier_AbilityValue;
class CardModifier_Attack;
class CardModifier_Cost;
class CardModifier_Counter;
class CardModifier_Damage;
class CardModifier_GlobalEffect;
class CardModifier_Level;
class CardModifier_MaxHp;
class CardModifier_PlayEffect;
class CardModifier_Retaliate;
class CardModifier_SubType;

class QUILL_API CardModifier
{
public:
    // The kinds, in the alphabetical order of their classes.
    enum Type : Vimble::S32
    {
        MT_Ability = 0,
        MT_AbilityValue = 1,
        MT_Attack = 2,
        MT_Cost = 3,
        MT_Counter = 4,
        MT_Damage = 5,
        MT_GlobalEffect = 6,
        MT_Level = 7,
        MT_MaxHp = 8,
        MT_PlayEffect = 9,
        MT_Retaliate = 10,
        MT_SubType = 11,
    };

    // Value codes 10 to 17 name the effect card's variables in slots 0 to 7
    // (the data's "Variable" to "Variable8").
    static constexpr Vimble::S32 FirstVariableCode = 10;

    virtual ~CardModifier();
    // A new record of the same kind and values (priority included), which the
    // caller owns; null when it cannot be allocated.
    virtual CardModifier* Duplicate() const = 0;
    // Same base values (the priority aside) and the same values of the kind.
    virtual bool IsEqual(const CardModifier* other) const = 0;
    bool operator!=(const CardModifier& other) const { return !IsEqual(&other); }

    Type GetType() const { return m_eType; }
    Cards::Duration GetDuration() const { return m_eDuration; }
    void SetDuration(Cards::Duration duration) { m_eDuration = duration; }
    // The card whose effect or ability produced the modifier; may be null.
    Card* GetEffectCard() const { return m_pEffectCard; }
    void SetEffectCard(Card* card) { m_pEffectCard = card; }
    // Ability_Invalid when no ability produced it.
    EAbility GetOwnerAbility() const { return m_eOwnerAbility; }
    // It outlives its effect card leaving play and ends only by its duration.
    bool GetPersistUntilDuration() const { return m_bPersistUntilDuration; }
    void SetPersistUntilDuration(bool persist) { m_bPersistUntilDuration = persist; }
    // The evaluation order that its list gives it.
    Vimble::U32 GetPriority() const { return m_uPriority; }
    void SetPriority(Vimble::U32 priority) { m_uPriority = priority; }
    // Marks it to be evaluated after every other modifier; never unmarked.
    void EvaluateLast() { m_bEvaluateLast = true; }
    bool IsEvaluatedLast() const { return m_bEvaluateLast; }

    // The record as its kind, or null when it is of another kind.
    const CardModifier_Ability* GetModifier_Ability() const;
    const CardModifier_AbilityValue* GetModifier_AbilityValue() const;
    const CardModifier_Attack* GetModifier_Attack() const;
    const CardModifier_Cost* GetModifier_Cost() const;
    const CardModifier_Counter* GetModifier_Counter() const;
    const CardModifier_Damage* GetModifier_Damage() const;
    const CardModifier_GlobalEffect* GetModifier_GlobalEffect() const;
    const CardModifier_Level* GetModifier_Level() const;
    const CardModifier_MaxHp* GetModifier_MaxHp() const;
    const CardModifier_PlayEffect* GetModifier_PlayEffect() const;
    const CardModifier_Retaliate* GetModifier_Retaliate() const;
    const CardModifier_SubType* GetModifier_SubType() const;

protected:
    CardModifier(Type type, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                 bool persistUntilDuration, bool evaluateLast);
    CardModifier(const CardModifier& other) = default;
    CardModifier& operator=(const CardModifier& other) = default;

    // Duration, kind, effect card, owner ability and the two flags are equal;
    // a kind compares its own values only after this.
    bool BaseIsEqual(const CardModifier* other) const;
    // True with the current value of the effect card's variable that code
    // names (10 to 17), counted for the effect card's controller. A code that
    // names a slot without a variable (or no effect card) is reported as
    // "Invalid variable for CardEffect" from sourceFile; it and any other code
    // give false.
    bool GetEffectVariableValue(Vimble::S32 code, const char* sourceFile, Vimble::S32& value) const;

private:
    Cards::Duration m_eDuration;
    Type m_eType;
    Card* m_pEffectCard; // not owned
    EAbility m_eOwnerAbility;
    Vimble::U32 m_uPriority;
    bool m_bPersistUntilDuration;
    bool m_bEvaluateLast;
};
