// ValueCardModifier: the common part of the modifiers that change one number
// of a card by an IntOperator (cost, attack, retaliation, maximum hit points,
// a level requirement): the value, its application and its comparison.
// Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifier.h"
#include "rulekeep/typesdef/IntOperator.h"

class ValueCardModifier : public CardModifier
{
public:
    IntOperator GetValue() const { return m_value; }
    // number after the value, unclamped (the consumers bound it).
    Vimble::S32 Apply(Vimble::S32 number) const
    {
        m_value.Apply(number);
        return number;
    }

protected:
    ValueCardModifier(Type type, IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                      bool persistUntilDuration, bool evaluateLast)
        : CardModifier(type, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
        , m_value(value)
    {
    }

    // The base values and the value (number, operation and rounding).
    bool ValueIsEqual(const CardModifier* other) const
    {
        return BaseIsEqual(other) && m_value == static_cast<const ValueCardModifier*>(other)->m_value;
    }

private:
    IntOperator m_value;
};
