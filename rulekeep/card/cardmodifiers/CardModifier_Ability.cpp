#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"

#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/KeywordList.h"
#include "vimble/core/Assert.h"

#include <cstring>

namespace
{
constexpr const char* SourceFile = "card/cardmodifiers/cardmodifier_ability";

Vector<EAbility> ReadAbilityList(rapidxml::xml_node<char>* node, const char* attribute)
{
    Vector<EAbility> abilities;
    KeywordList words(RapidXMLUtility::GetAttribute(node, attribute));
    while (words.Next())
    {
        // The word as a terminated text; an over-long word is no ability.
        char word[KeywordList::MaxWordLength + 1] = {};
        EAbility ability = Ability_Invalid;
        if (!words.IsWordTooLong())
        {
            std::memcpy(word, words.GetWord(), static_cast<size_t>(words.GetWordLength()));
            ability = AbilityDef::GetAbilityFromString(word);
        }
        if (ability == Ability_Invalid)
        {
            QUILL_ERROR(SourceFile, "Unknown ability %.*s", words.GetWordLength(), words.GetWord());
            continue;
        }
        abilities.PushBack(ability);
    }
    return abilities;
}
} // namespace

CardModifier_Ability::CardModifier_Ability(EAbility ability, Cards::Duration duration, Card* effectCard, bool remove,
                                           EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
    : CardModifier(MT_Ability, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
    , m_eType(AT_Flag)
    , m_eAbility(ability)
    , m_value(0)
    , m_uVariableBinding(0)
    , m_bRemove(remove)
{
}

CardModifier_Ability::CardModifier_Ability(EAbility ability, Vimble::U32 variableBinding, IntOperator value,
                                           Cards::Duration duration, Card* effectCard, bool remove,
                                           EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
    : CardModifier(MT_Ability, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast)
    , m_eType(AT_Int)
    , m_eAbility(ability)
    , m_value(value)
    , m_uVariableBinding(variableBinding)
    , m_bRemove(remove)
{
}

CardModifier* CardModifier_Ability::Duplicate() const
{
    return QUILL_NEW(CardModifier_Ability, *this);
}

bool CardModifier_Ability::IsEqual(const CardModifier* other) const
{
    if (!BaseIsEqual(other))
        return false;
    const CardModifier_Ability* const kind = other->GetModifier_Ability();
    if (kind == nullptr)
        return true;
    return m_eAbility == kind->m_eAbility && !(m_value != kind->m_value) &&
           m_uVariableBinding == kind->m_uVariableBinding && m_bRemove == kind->m_bRemove;
}

Vimble::S32 CardModifier_Ability::GetIntValue() const
{
    if (m_eType != AT_Int)
        Vimble::ReportAssert("m_eType==AT_Int", "", SourceFile, static_cast<Vimble::U32>(__LINE__), 0);
    Vimble::S32 variableValue = 0;
    if (GetEffectVariableValue(static_cast<Vimble::S32>(m_uVariableBinding), SourceFile, variableValue))
        return variableValue;
    return m_value.GetIntValue();
}

Vector<EAbility> CardModifier_Ability::ReadIncludeAbility(rapidxml::xml_node<char>* node)
{
    return ReadAbilityList(node, "IncludeAbility");
}

Vector<EAbility> CardModifier_Ability::ReadExcludeAbility(rapidxml::xml_node<char>* node)
{
    return ReadAbilityList(node, "ExcludeAbility");
}
