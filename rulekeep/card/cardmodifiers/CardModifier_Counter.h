// CardModifier_Counter: counters of one kind on a card (Enrage, Poison,
// Crippling, Fierce, Turn). Always Permanent; the count never goes below 0
// when counters are removed. Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifier.h"

class CardModifier_Counter : public CardModifier
{
public:
    // Bits; Any is a wildcard of queries and removals, never a stored kind.
    enum CounterType : Vimble::S32
    {
        None = 0,
        Enrage = 1,
        Poison = 2,
        Crippling = 4,
        Fierce = 8,
        Turn = 16,
        Any = 255,
    };

    // Permanent, both flags false.
    CardModifier_Counter(CounterType counterType, Vimble::S32 count, Card* effectCard, EAbility ownerAbility)
        : CardModifier(MT_Counter, Cards::Duration_Permanent, effectCard, ownerAbility, false, false)
        , m_eCounterType(counterType)
        , m_iCount(count)
    {
    }

    CardModifier* Duplicate() const override;
    bool IsEqual(const CardModifier* other) const override;

    CounterType GetCounterType() const { return m_eCounterType; }
    Vimble::S32 GetCount() const { return m_iCount; }
    // Adds count as it is (a negative count lowers it, unclamped).
    void AddCount(Vimble::S32 count);
    // The count less count, at least 0.
    void RemoveCount(Vimble::S32 count);

private:
    CounterType m_eCounterType;
    Vimble::S32 m_iCount;
};
