// CardModifier_Retaliate: changes the retaliation of a creature.
// Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/ValueCardModifier.h"

class CardModifier_Retaliate : public ValueCardModifier
{
public:
    CardModifier_Retaliate(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                           bool persistUntilDuration, bool evaluateLast)
        : ValueCardModifier(MT_Retaliate, value, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
    {
    }

    CardModifier* Duplicate() const override;
    bool IsEqual(const CardModifier* other) const override { return ValueIsEqual(other); }
};
