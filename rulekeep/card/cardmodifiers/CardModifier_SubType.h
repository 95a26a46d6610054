// CardModifier_SubType: adds unit types (Melee, Shooter, Flyer, Magic bits)
// to a creature. Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifier.h"

class CardModifier_SubType : public CardModifier
{
public:
    CardModifier_SubType(Unit::Type subType, Cards::Duration duration, Card* effectCard, EAbility ownerAbility,
                         bool persistUntilDuration, bool evaluateLast)
        : CardModifier(MT_SubType, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
        , m_iSubType(subType)
    {
    }

    CardModifier* Duplicate() const override;
    bool IsEqual(const CardModifier* other) const override
    {
        return BaseIsEqual(other) && m_iSubType == static_cast<const CardModifier_SubType*>(other)->m_iSubType;
    }

    Unit::Type GetSubType() const { return m_iSubType; }

private:
    Unit::Type m_iSubType;
};
