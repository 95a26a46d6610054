// CardModifier_Level: changes one level requirement of a card (Might, Magic
// or Destiny), or one level of a hero. Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/ValueCardModifier.h"

class CardModifier_Level : public ValueCardModifier
{
public:
    // levelType: 0 Might, 1 Magic, 2 Destiny.
    CardModifier_Level(IntOperator value, Vimble::S32 levelType, Cards::Duration duration, Card* effectCard,
                       EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
        : ValueCardModifier(MT_Level, value, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
        , m_iLevelType(levelType)
    {
    }

    CardModifier* Duplicate() const override;
    bool IsEqual(const CardModifier* other) const override
    {
        return ValueIsEqual(other) && m_iLevelType == static_cast<const CardModifier_Level*>(other)->m_iLevelType;
    }

    Vimble::S32 GetLevelType() const { return m_iLevelType; }

private:
    Vimble::S32 m_iLevelType;
};
