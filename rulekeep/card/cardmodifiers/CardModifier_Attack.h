// CardModifier_Attack: changes the attack of a creature.
// Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/ValueCardModifier.h"

class CardModifier_Attack : public ValueCardModifier
{
public:
    CardModifier_Attack(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                        bool persistUntilDuration, bool evaluateLast)
        : ValueCardModifier(MT_Attack, value, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
    {
    }

    CardModifier* Duplicate() const override;
    bool IsEqual(const CardModifier* other) const override { return ValueIsEqual(other); }
};
