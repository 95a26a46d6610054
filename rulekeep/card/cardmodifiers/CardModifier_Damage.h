// CardModifier_Damage: changes the damage that a card takes, for damage of
// some kinds (include and exclude flags) from some sources (any, the card's
// own side, the other side); a reversing one turns the damage into healing.
// Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifier.h"
#include "rulekeep/typesdef/Damage.h"
#include "rulekeep/typesdef/IntOperator.h"

class CardModifier_Damage : public CardModifier
{
public:
    // The sources whose damage it changes.
    enum Side : Vimble::S32
    {
        Side_AnySource = 0,
        Side_OwnSide = 1,   // the source's controller is the owner card's
        Side_OtherSide = 2, // any other controller
    };

    CardModifier_Damage(IntOperator value, Damage::Flags includeFlags, Damage::Flags excludeFlags, bool reverse,
                        Cards::Duration duration, Card* effectCard, Vimble::S32 side, EAbility ownerAbility,
                        bool persistUntilDuration, bool evaluateLast)
        : CardModifier(MT_Damage, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
        , m_includeFlags(includeFlags)
        , m_excludeFlags(excludeFlags)
        , m_value(value)
        , m_bReverse(reverse)
        , m_iSide(side)
    {
    }

    CardModifier* Duplicate() const override;
    bool IsEqual(const CardModifier* other) const override;

    Damage::Flags GetIncludeFlags() const { return m_includeFlags; }
    Damage::Flags GetExcludeFlags() const { return m_excludeFlags; }
    IntOperator GetValue() const { return m_value; }
    bool IsReverse() const { return m_bReverse; }
    Vimble::S32 GetSide() const { return m_iSide; }

private:
    Damage::Flags m_includeFlags;
    Damage::Flags m_excludeFlags;
    IntOperator m_value;
    bool m_bReverse;
    Vimble::S32 m_iSide;
};
