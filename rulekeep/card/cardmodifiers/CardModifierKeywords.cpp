#include "rulekeep/card/cardmodifiers/CardModifierKeywords.h"

#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/typesdef/KeywordRow.h"
#include "vimble/string/Zar.h"

namespace
{
constexpr const char* SourceFile = "card/cardmodifiers/cardmodifier";

using PlayEffect = CardModifier_PlayEffect;
const KeywordRow<CardModifier_PlayEffect::PlayEffect> PlayEffectTable[] = {
    {PlayEffect::AttackBonus, "AttackBonus"},
    {PlayEffect::BanishOnLeavePlay, "BanishOnLeavePlay"},
    {PlayEffect::CannotPutCounter, "CannotPutCounter"},
    {PlayEffect::CannotTarget, "CannotTarget"},
    {PlayEffect::Decoy, "Decoy"},
    {PlayEffect::KeepEnrage, "KeepEnrage"},
    {PlayEffect::Ward, "Ward"},
};

using GlobalEffect = CardModifier_GlobalEffect;
const KeywordRow<CardModifier_GlobalEffect::GlobalEffect> GlobalEffectTable[] = {
    {GlobalEffect::HalfResources, "HalfResources"},
    {GlobalEffect::SkipResources, "SkipResources"},
    {GlobalEffect::LimitResources, "LimitResources"},
    {GlobalEffect::KeepResources, "KeepResources"},
    {GlobalEffect::CantDeploy, "CantDeploy"},
    {GlobalEffect::CantDraw, "CantDraw"},
    {GlobalEffect::CantDrawAdditional, "CantDrawAdditional"},
    {GlobalEffect::CantGainResources, "CantGainResources"},
    {GlobalEffect::CantPlay, "CantPlay"},
    {GlobalEffect::RevealLibraryTop, "RevealLibraryTop"},
    {GlobalEffect::ModifyDamage, "ModifyDamage"},
    {GlobalEffect::CantTargetInGraveyard, "CantTargetInGraveyard"},
    {GlobalEffect::ModifyCost, "ModifyCost"},
    {GlobalEffect::AmbushOnRelocate, "AmbushOnRelocate"},
    {GlobalEffect::IgnoreRequirement, "IgnoreRequirement"},
};

using Counter = CardModifier_Counter;
const KeywordRow<CardModifier_Counter::CounterType> CounterTypeTable[] = {
    {Counter::Enrage, "Enrage"}, {Counter::Poison, "Poison"}, {Counter::Crippling, "Crippling"},
    {Counter::Fierce, "Fierce"}, {Counter::Turn, "Turn"},     {Counter::Any, "Any"},
};

// The keyword, never null: a missing one reads as the empty word.
const char* Word(const char* keyword)
{
    return keyword != nullptr ? keyword : "";
}

// The value of the word's row, or 0 when no row holds it.
template <class Value, std::size_t N>
Value FindValue(const KeywordRow<Value> (&table)[N], const char* word, bool& found)
{
    const KeywordRow<Value>* const row = FindKeywordRow(table, word, Vimble::Zar::StringLength(word));
    found = row != nullptr;
    return found ? row->m_eValue : static_cast<Value>(0);
}
} // namespace

CardModifier_PlayEffect::PlayEffect GetPlayEffectFromString(const char* keyword)
{
    bool found = false;
    const CardModifier_PlayEffect::PlayEffect value = FindValue(PlayEffectTable, Word(keyword), found);
    if (!found)
        QUILL_ERROR(SourceFile, "Unknown PlayEffect Type string %s", Word(keyword));
    return value;
}

CardModifier_GlobalEffect::GlobalEffect GetGlobalEffectFromString(const char* keyword)
{
    bool found = false;
    const CardModifier_GlobalEffect::GlobalEffect value = FindValue(GlobalEffectTable, Word(keyword), found);
    if (!found)
        QUILL_ERROR(SourceFile, "Unknown GlobalEffect Type string %s", Word(keyword));
    return value;
}

CardModifier_Counter::CounterType GetCounterTypeFromString(const char* keyword)
{
    bool found = false;
    const CardModifier_Counter::CounterType value = FindValue(CounterTypeTable, Word(keyword), found);
    if (!found)
        QUILL_ERROR(SourceFile, "Unknown Counter Type string %s", Word(keyword));
    return value;
}

CardModifier_Counter::CounterType GetIncludeCounter(rapidxml::xml_node<char>* node)
{
    const char* const text = RapidXMLUtility::GetAttribute(node, "IncludeCounter");
    return text != nullptr ? GetCounterTypeFromString(text) : CardModifier_Counter::None;
}
