// CardModifier_Ability: an ability that a card gains (or, with the remove
// flag, loses) for a duration, with an integer value for the abilities that
// carry one: the card's printed abilities, those granted by effects and those
// taken away. The value may be one of the effect card's variables, read anew
// each time it is asked. Exported: the host reads a card's abilities through
// it. Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifier.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/typesdef/IntOperator.h"

#include <rapidxml.hpp>

class QUILL_API CardModifier_Ability : public CardModifier
{
public:
    // No ability (Ability_Invalid), for containers of abilities.
    CardModifier_Ability()
        : CardModifier_Ability(Ability_Invalid, Cards::Duration_None, nullptr, false, Ability_Invalid, false, false)
    {
    }
    // A flag ability: AT_Flag, value 0 with Add, no variable.
    CardModifier_Ability(EAbility ability, Cards::Duration duration, Card* effectCard, bool remove,
                         EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast);
    // An ability with a value: AT_Int; variableBinding 10 to 17 reads the
    // effect card's variable 1 to 8, 0 keeps value.
    CardModifier_Ability(EAbility ability, Vimble::U32 variableBinding, IntOperator value, Cards::Duration duration,
                         Card* effectCard, bool remove, EAbility ownerAbility, bool persistUntilDuration,
                         bool evaluateLast);
    CardModifier_Ability(const CardModifier_Ability& other) = default;
    CardModifier_Ability& operator=(const CardModifier_Ability& other) = default;

    CardModifier* Duplicate() const override;
    // The base values, and for another ability modifier the ability, the
    // numbers of the values (not their operations), the binding and the
    // remove flag.
    bool IsEqual(const CardModifier* other) const override;

    AbilityType GetType() const { return m_eType; }
    EAbility GetAbility() const { return m_eAbility; }
    bool IsRemove() const { return m_bRemove; }
    Vimble::U32 GetVariableBinding() const { return m_uVariableBinding; }
    const AbilityDef& GetDef() const { return AbilityDef::GetAbilityDefinition(m_eAbility); }
    // AirWard to WaterWard.
    bool IsWardAbility() const { return m_eAbility >= Ability_AirWard && m_eAbility <= Ability_WaterWard; }
    // The bound variable's current value, else the stored value (INT_MAX for
    // "INFINITE"). Asked of a flag ability, it is reported and still answers.
    Vimble::S32 GetIntValue() const;

    // The abilities of a filter element's "IncludeAbility" or "ExcludeAbility"
    // list, in the order written; an unknown word is reported and left out.
    static Vector<EAbility> ReadIncludeAbility(rapidxml::xml_node<char>* node);
    static Vector<EAbility> ReadExcludeAbility(rapidxml::xml_node<char>* node);

private:
    AbilityType m_eType;
    EAbility m_eAbility;
    IntOperator m_value;
    Vimble::U32 m_uVariableBinding;
    bool m_bRemove;
};
