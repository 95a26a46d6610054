// CardModifier_Cost: changes the cost of a card; the card answers its cost
// after every cost modifier and never below 0.
// Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/ValueCardModifier.h"

class CardModifier_Cost : public ValueCardModifier
{
public:
    CardModifier_Cost(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                      bool persistUntilDuration, bool evaluateLast)
        : ValueCardModifier(MT_Cost, value, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
    {
    }

    CardModifier* Duplicate() const override;
    bool IsEqual(const CardModifier* other) const override { return ValueIsEqual(other); }
};
