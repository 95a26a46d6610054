// CardModifier_PlayEffect: marks a card with a play effect: a bonus against
// some cards, banishment on leaving play, immunity to counters or to being
// targeted, a decoy, a ward against some cards. The filter, shared with the
// effect that laid the modifier, decides which cards AttackBonus, Decoy and
// Ward concern. Rules thread only.
#pragma once

#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/cardmodifiers/CardModifier.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "vimble/pattern/RefCountedPtr.h"


class CardModifier_PlayEffect : public CardModifier
{
public:
    // Read from the keywords of the same names.
    enum PlayEffect : Vimble::S32
    {
        None = 0,
        AttackBonus = 1,
        BanishOnLeavePlay = 2,
        CannotPutCounter = 3,
        CannotTarget = 4,
        Decoy = 5,
        KeepEnrage = 6,
        Ward = 7,
    };

    CardModifier_PlayEffect(PlayEffect playEffect, IntOperator value, Cards::Duration duration, Card* effectCard,
                            CardFilter* filter, EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
        : CardModifier(MT_PlayEffect, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
        , m_ePlayEffect(playEffect)
        , m_pFilter(filter)
        , m_value(value)
    {
    }

    CardModifier* Duplicate() const override;
    // Filters compare by identity.
    bool IsEqual(const CardModifier* other) const override;

    PlayEffect GetPlayEffect() const { return m_ePlayEffect; }
    CardFilter* GetFilter() const { return m_pFilter.Get(); }
    IntOperator GetValue() const { return m_value; }
    // AttackBonus, Decoy and Ward concern only the cards their filter accepts.
    static bool IsFiltered(PlayEffect playEffect)
    {
        return playEffect == AttackBonus || playEffect == Decoy || playEffect == Ward;
    }

private:
    PlayEffect m_ePlayEffect;
    Vimble::RefCountedPtr<CardFilter> m_pFilter; // shared: its last holder frees it
    IntOperator m_value;
};
