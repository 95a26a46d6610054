// CardModifier_MaxHp: changes the maximum hit points of a hero or a creature
// (read by its damageable component). Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/ValueCardModifier.h"

class CardModifier_MaxHp : public ValueCardModifier
{
public:
    CardModifier_MaxHp(IntOperator value, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                       bool persistUntilDuration, bool evaluateLast)
        : ValueCardModifier(MT_MaxHp, value, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
    {
    }

    CardModifier* Duplicate() const override;
    bool IsEqual(const CardModifier* other) const override { return ValueIsEqual(other); }
    // The fourth virtual operation of this kind.
    virtual Vimble::S32 Apply(Vimble::S32 number) const { return ValueCardModifier::Apply(number); }
};
