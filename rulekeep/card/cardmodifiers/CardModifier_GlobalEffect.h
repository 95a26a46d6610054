// CardModifier_GlobalEffect: a global effect that a hero card imposes on its
// player (halved or skipped resources, no deploying, drawing or playing, the
// top of the library revealed, changed damage or costs...). Its consumers ask
// the effective list of the player's hero. The filter, shared with the effect
// that laid the modifier, decides which cards CantPlay, ModifyDamage,
// ModifyCost and IgnoreRequirement concern. Rules thread only.
#pragma once

#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/cardmodifiers/CardModifier.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "vimble/pattern/RefCountedPtr.h"


class CardModifier_GlobalEffect : public CardModifier
{
public:
    // Read from the keywords of the same names.
    enum GlobalEffect : Vimble::S32
    {
        None = 0,
        HalfResources = 1,
        SkipResources = 2,
        LimitResources = 3,
        KeepResources = 4,
        CantDeploy = 5,
        CantDraw = 6,
        CantDrawAdditional = 7,
        CantGainResources = 8,
        CantPlay = 9,
        RevealLibraryTop = 10,
        ModifyDamage = 11,
        CantTargetInGraveyard = 12,
        ModifyCost = 13,
        AmbushOnRelocate = 14,
        IgnoreRequirement = 15,
    };

    // valueSource: 10 to 17 take the value from the effect card's variable in
    // slot 0 to 7; any other code keeps value.
    CardModifier_GlobalEffect(GlobalEffect globalEffect, Cards::Duration duration, Card* effectCard, CardFilter* filter,
                              EAbility ownerAbility, Vimble::S32 valueSource, IntOperator value,
                              bool persistUntilDuration, bool evaluateLast)
        : CardModifier(MT_GlobalEffect, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
        , m_eGlobalEffect(globalEffect)
        , m_pFilter(filter)
        , m_value(value)
        , m_iValueSource(valueSource)
    {
    }

    CardModifier* Duplicate() const override;
    // Filters compare by identity.
    bool IsEqual(const CardModifier* other) const override;

    GlobalEffect GetGlobalEffect() const { return m_eGlobalEffect; }
    CardFilter* GetFilter() const { return m_pFilter.Get(); }
    Vimble::S32 GetValueSource() const { return m_iValueSource; }
    // The variable's current value as an Add operator when the value source
    // names a variable of the effect card; a variable that is missing is
    // reported and the stored value is used, as for any other code.
    IntOperator GetValue() const;
    // CantPlay, ModifyDamage, ModifyCost and IgnoreRequirement concern only
    // the cards their filter accepts.
    static bool IsFiltered(GlobalEffect globalEffect)
    {
        return globalEffect == CantPlay || globalEffect == ModifyDamage || globalEffect == ModifyCost ||
               globalEffect == IgnoreRequirement;
    }

private:
    GlobalEffect m_eGlobalEffect;
    Vimble::RefCountedPtr<CardFilter> m_pFilter; // shared: its last holder frees it
    IntOperator m_value;
    Vimble::S32 m_iValueSource;
};
