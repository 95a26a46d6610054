// CardModifier_AbilityValue: changes the value of one integer ability of a
// card, after the values of its ability modifiers are summed. Rules thread
// only.
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifier.h"
#include "rulekeep/typesdef/IntOperator.h"

class CardModifier_AbilityValue : public CardModifier
{
public:
    CardModifier_AbilityValue(EAbility ability, IntOperator value, Cards::Duration duration, Card* effectCard,
                              EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
        : CardModifier(MT_AbilityValue, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
        , m_eAbility(ability)
        , m_value(value)
    {
    }

    CardModifier* Duplicate() const override;
    bool IsEqual(const CardModifier* other) const override;

    EAbility GetAbility() const { return m_eAbility; }
    IntOperator GetValue() const { return m_value; }
    // number after the value, unclamped.
    Vimble::S32 Apply(Vimble::S32 number) const
    {
        m_value.Apply(number);
        return number;
    }

private:
    EAbility m_eAbility;
    IntOperator m_value;
};
