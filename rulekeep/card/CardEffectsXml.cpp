// Index
//   [Helpers]    attribute switches, amounts and variable names
//   [Effect]     the Effect element and its extra position steps
//   [Target]     the Target element
//   [Trigger]    the Trigger element and the position state
//   [Lists]      the effect list of a card, a Subgroup or a template
#include "rulekeep/card/CardEffectsXml.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/card/cardmodifiers/CardModifier.h"
#include "rulekeep/card/cardmodifiers/CardModifierKeywords.h"
#include "rulekeep/card/cardmodifiers/CardModifierList.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/KeywordRow.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "rulekeep/typesdef/TypeHelper.h"
#include "vimble/pattern/RefCountedPtr.h"
#include "vimble/string/Zar.h"

#include <charconv>
#include <cstdio>
#include <cstring>

using RapidXMLUtility::CheckAttributeEqual;
using RapidXMLUtility::GetAttribute;
using Vimble::S32;
using Vimble::U32;
using XmlNode = rapidxml::xml_node<char>;

namespace
{
constexpr const char* SourceFile = "card/cardmanagerxml";
// A Target or Trigger names no faction.
constexpr const char* FactionCondition = "xmlChild->first_attribute(\"Faction\")==0";

// ---------------------------------------------------------------------------
// [Helpers]
// ---------------------------------------------------------------------------

// Frees a step under construction unless it was handed on, so that a thrown
// report leaves nothing behind.
class PendingTargetInfo
{
public:
    explicit PendingTargetInfo(TargetInfo* targetInfo)
        : m_pTargetInfo(targetInfo)
    {
    }
    ~PendingTargetInfo() { QUILL_DELETE(m_pTargetInfo); }
    PendingTargetInfo(const PendingTargetInfo&) = delete;
    PendingTargetInfo& operator=(const PendingTargetInfo&) = delete;

    TargetInfo* Get() const { return m_pTargetInfo; }
    TargetInfo* Release()
    {
        TargetInfo* const targetInfo = m_pTargetInfo;
        m_pTargetInfo = nullptr;
        return targetInfo;
    }

private:
    TargetInfo* m_pTargetInfo;
};

bool IsTrue(XmlNode* element, const char* name)
{
    return CheckAttributeEqual(element, name, "True");
}

// A switch set only by "True".
void SetIfTrue(XmlNode* element, const char* name, TargetInfo* targetInfo, void (TargetInfo::*set)(bool))
{
    if (IsTrue(element, name))
        (targetInfo->*set)(true);
}

// "True" sets, "False" clears, anything else is a warning that names the
// attribute; absent changes nothing.
void SetTrueOrFalse(XmlNode* element, const char* name, TargetInfo* targetInfo, void (TargetInfo::*set)(bool))
{
    const char* const value = GetAttribute(element, name);
    if (!value)
        return;
    if (std::strcmp(value, "True") == 0)
        (targetInfo->*set)(true);
    else if (std::strcmp(value, "False") == 0)
        (targetInfo->*set)(false);
    else
        GameplayReport::Warning("Invalid %s attribute value: %s\n", name, value);
}

// The leading signed decimal number of text (blanks skipped); false when
// there is none or it does not fit.
bool ExtractNumber(const char* text, S32& out)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    if (*text == '+')
        ++text;
    S32 value = 0;
    const std::from_chars_result result = std::from_chars(text, text + std::strlen(text), value);
    if (result.ec != std::errc())
        return false;
    out = value;
    return true;
}

// The amount keywords, compared without regard to case.
const KeywordRow<S32> AmountKeywordTable[] = {
    {TargetInfo::Target_All, "all"},
    {TargetInfo::Target_AllOther, "allother"},
    {TargetInfo::Target_FromEffect, "fromeffect"},
    {TargetInfo::Target_FromTrigger, "fromtrigger"},
    {TargetInfo::Target_Parent, "parent"},
    {TargetInfo::Target_Occupant, "occupant"},
    {TargetInfo::Target_ParentHero, "parenthero"},
    {TargetInfo::Target_Same, "same"},
    {TargetInfo::Target_Self, "self"},
};

// An amount: a number written as itself; else (for Amount) a keyword; else a
// variable name. Text that reads as none of them keeps the number read from
// its start, or the field's value when it starts with none.
S32 ReadAmount(const char* text, S32 current, bool keywords)
{
    S32 amount = current;
    if (ExtractNumber(text, amount))
    {
        char written[16];
        std::snprintf(written, sizeof(written), "%d", amount);
        if (std::strcmp(written, text) == 0)
            return amount;
    }
    const U32 length = Vimble::Zar::StringLength(text);
    if (keywords)
    {
        if (const KeywordRow<S32>* const row = FindKeywordRow(AmountKeywordTable, text, length))
            return row->m_eValue;
    }
    const S32 variable = TypeHelper::GetVariableIndexFromString(text);
    return variable >= 0 ? TargetInfo::Target_Variable[variable] : amount;
}

// "Value" and "PlayFakeAdditionalCost" of an Effect: "FromTrigger" (any case),
// a variable name that begins with "Variable", or an IntOperator.
void ReadEffectValue(XmlNode* element, const char* name, S32& source, IntOperator& value, const char* secondMessage,
                     const char* secondCondition)
{
    const char* const text = GetAttribute(element, name);
    if (!text)
        return;
    if (Vimble::Zar::StringCompare(text, "FromTrigger", Vimble::Zar::CaseInsensitivePolicy{}) == 0)
    {
        source = CardEffects::ValueSource_Trigger;
        return;
    }
    if (std::strncmp(text, "Variable", 8) == 0)
    {
        const S32 index = TypeHelper::GetVariableIndexFromString(text);
        const bool variableIndexSupported = index >= 0;
        QUILL_ASSERT_MSG(variableIndexSupported, SourceFile, "Effect got a variable with an unsupported index.");
        if (variableIndexSupported)
            source = CardEffects::ValueSource_Variable1 + index;
        return;
    }
    const IntOperator oldValue = value;
    value = IntOperator(text, IntOperator::Add);
    QUILL_ASSERT_TEXT(!oldValue.HasEffect() || oldValue == value, secondCondition, SourceFile, "%s", secondMessage);
}

// ---------------------------------------------------------------------------
// [Effect]
// ---------------------------------------------------------------------------

// What the Effect handlers work on.
struct EffectContext
{
    XmlNode* m_pElement;
    TargetInfo* m_pTargetInfo;
    CardEffects::Effect& m_effect;
    Card* m_pCard;
    TargetInfoPtrList& m_out;
};

// The extra step of a Clone, Deploy or Relocate: a free position of the board
// for the card, appended at once so that it stands before the main step.
void AddPositionStep(EffectContext& context, Targets::Side side, bool CardEffects::Effect::*kind, bool moveRule)
{
    TargetInfo* const step = TargetInfo::CreatePositionStep(context.m_pCard, side, BattlegroundPosition::NoUnit, kind);
    if (!step)
        return;
    step->SetOptionValue(context.m_pTargetInfo->GetOptionValue());
    step->SetUseMoveRule(moveRule);
    context.m_out.PushBackInternal(step);
}

// The first CardFilter child becomes the record's filter; missing, the
// message is asserted and the filter stays.
void ReadRequiredFilter(EffectContext& context, const char* message)
{
    XmlNode* const xmlFilter = context.m_pElement->first_node("CardFilter");
    QUILL_ASSERT_MSG(xmlFilter, SourceFile, "%s", message);
    if (!xmlFilter)
        return;
    const Vimble::RefCountedPtr<CardFilter> filter(QUILL_NEW(CardFilter));
    if (!filter.IsValid())
        return;
    filter->InitFromXML(xmlFilter);
    context.m_effect.SetCardFilter(filter.Get());
}

void CheckSingleTarget(const EffectContext& context, const char* condition, const char* message)
{
    QUILL_ASSERT_TEXT(context.m_pTargetInfo->GetStoredNumberOfTarget() == 1, condition, SourceFile, "%s", message);
}

void OnCounter(EffectContext& context, bool add)
{
    (add ? context.m_effect.AddCounter : context.m_effect.RemoveCounter) = true;
    const char* const counter = GetAttribute(context.m_pElement, "CounterType");
    context.m_effect.CounterType =
        counter ? GetCounterTypeFromString(counter) : static_cast<CardModifier_Counter::CounterType>(0);
}

void OnAddCounter(EffectContext& context)
{
    OnCounter(context, true);
}

void OnRemoveCounter(EffectContext& context)
{
    OnCounter(context, false);
}

void OnAdjacentMovement(EffectContext& context)
{
    context.m_effect.AdjacentMovement = true;
    context.m_effect.AdjacentMovementSide = TypeHelper::ReadSide(context.m_pElement, "Side");
    if (IsTrue(context.m_pElement, "MoveFromLastKnownParent"))
        context.m_effect.MoveFromLastKnownParent = true;
}

void OnChoiceOption(EffectContext& context)
{
    context.m_effect.ChoiceOption.SetChoice(true);
    context.m_effect.Duration = Cards::Duration_Immediate;
}

void OnClone(EffectContext& context)
{
    context.m_effect.Clone = true;
    CheckSingleTarget(context, "pTargetInfo->m_iNumTargets==1",
                      "Using Clone with a number of target different of 1 not supporter");
    AddPositionStep(context, Targets::Side_Friendly, &CardEffects::Effect::Clone, false);
}

void OnDeploy(EffectContext& context)
{
    context.m_effect.Deploy = true;
    if (IsTrue(context.m_pElement, "RequireLevel"))
        context.m_effect.RequireLevel = true;
    CheckSingleTarget(context, "pTargetInfo->m_iNumTargets==1",
                      "Using Deploy with a number of target different of 1 not supporter");
    QUILL_ASSERT_TEXT(!context.m_pTargetInfo->UseMoveRule(), "!pTargetInfo->m_bUseMoveRule", SourceFile,
                      "Deploy and Move rules are inconsistent");
    AddPositionStep(context, TypeHelper::ReadSide(context.m_pElement, "Side"), &CardEffects::Effect::Deploy, false);
}

void OnBuild(EffectContext& context)
{
    context.m_effect.Build = true;
}

void OnDetachLocation(EffectContext& context)
{
    context.m_effect.DetachLocation = true;
    context.m_effect.DetachDestination = TypeHelper::ReadLocation(context.m_pElement, "Destination");
}

void OnGlobalEffect(EffectContext& context)
{
    context.m_effect.GlobalEffect = true;
    const char* const type = GetAttribute(context.m_pElement, "GlobalEffectType");
    context.m_effect.GlobalEffectType =
        type ? GetGlobalEffectFromString(type) : static_cast<CardModifier_GlobalEffect::GlobalEffect>(0);
    switch (context.m_effect.GlobalEffectType)
    {
    case CardModifier_GlobalEffect::CantPlay:
        ReadRequiredFilter(context, "CantPlay without card filter.");
        break;
    case CardModifier_GlobalEffect::ModifyDamage:
        ReadRequiredFilter(context, "ModifyDamage without card filter.");
        break;
    case CardModifier_GlobalEffect::ModifyCost:
        ReadRequiredFilter(context, "ModifyCost without card filter.");
        break;
    case CardModifier_GlobalEffect::IgnoreRequirement:
        ReadRequiredFilter(context, "IgnoreRequirement without card filter.");
        break;
    default:
        break;
    }
}

void OnIncreaseLevel(EffectContext& context)
{
    context.m_effect.IncreaseLevel = true;
    if (const char* const level = GetAttribute(context.m_pElement, "LevelType"))
        context.m_effect.LevelType = TypeHelper::GetResourceTypeFromString(level);
    else
        GameplayReport::Warning("No type attribute for IncreaseLevel effect");
}

void OnKill(EffectContext& context)
{
    context.m_effect.Kill = true;
    if (IsTrue(context.m_pElement, "EpicEnrage"))
        context.m_effect.EpicEnrage = true;
}

void OnLook(EffectContext& context)
{
    context.m_effect.Look = true;
    if (IsTrue(context.m_pElement, "RevealToOther"))
        context.m_effect.LookRevealToOther = true;
}

void OnModifier(EffectContext& context)
{
    CardModifierList& modifiers = context.m_effect.Modifiers;
    modifiers.ReadAbilities(context.m_pElement, false);
    if (!context.m_pTargetInfo->IsEvaluateLast())
        return;
    const CardModifierList::ModifierVector& all = modifiers.GetModifiers();
    for (U32 index = 0; index < all.Size(); ++index)
        all[index]->EvaluateLast();
}

void OnDamage(EffectContext& context)
{
    context.m_effect.Damage = true;
    context.m_effect.DamageFlags = Damage::GetFlagsFromString(GetAttribute(context.m_pElement, "DamageFlags"));
}

void OnModifyDamage(EffectContext& context)
{
    context.m_effect.ModifyDamage = true;
    context.m_effect.DamageIncludeFlags =
        Damage::GetFlagsFromString(GetAttribute(context.m_pElement, "DamageIncludeFlags"));
    context.m_effect.DamageExcludeFlags =
        Damage::GetFlagsFromString(GetAttribute(context.m_pElement, "DamageExcludeFlags"));
    context.m_effect.ModifyDamageSide = TypeHelper::ReadSide(context.m_pElement, "Side");
    if (IsTrue(context.m_pElement, "Reverse"))
        context.m_effect.Reverse = true;
}

void OnMoveCardTo(EffectContext& context)
{
    context.m_effect.MoveCardTo = TypeHelper::ReadLocation(context.m_pElement, "Destination");
    QUILL_ASSERT_TEXT(context.m_effect.MoveCardTo != Cards::Loc_None,
                      "pTargetInfo->m_effect.MoveCardTo!=Cards::Loc_None", SourceFile,
                      "Missing destination in MoveCardTo");
}

void OnPlayEffect(EffectContext& context)
{
    context.m_effect.PlayEffect = true;
    const char* const type = GetAttribute(context.m_pElement, "PlayEffectType");
    context.m_effect.PlayEffectType = type ? GetPlayEffectFromString(type) : CardModifier_PlayEffect::None;
    switch (context.m_effect.PlayEffectType)
    {
    case CardModifier_PlayEffect::AttackBonus:
    case CardModifier_PlayEffect::Decoy:
    case CardModifier_PlayEffect::Ward:
        ReadRequiredFilter(context, "Ward without card filter.");
        break;
    default:
        break;
    }
}

void OnPlay(EffectContext& context)
{
    context.m_effect.Play = true;
    if (IsTrue(context.m_pElement, "ForcePlay"))
        context.m_effect.ForcePlay = true;
    ReadEffectValue(context.m_pElement, "PlayFakeAdditionalCost", context.m_effect.PlayFakeAdditionalCostSource,
                    context.m_effect.PlayFakeAdditionalCost,
                    "Adding a second PlayFakeAdditionalCost to the same effect.",
                    "oldValue.IsUseful() == false || oldValue == pTargetInfo->m_effect.PlayFakeAdditionalCost");
    QUILL_ASSERT_TEXT(!context.m_effect.PlayFree, "pTargetInfo->m_effect.PlayFree == false", SourceFile,
                      "Using Play and PlayFree inside the same target is forbidden.");
}

void OnPlayFree(EffectContext& context)
{
    context.m_effect.PlayFree = true;
    if (IsTrue(context.m_pElement, "RequireLevel"))
        context.m_effect.RequireLevel = true;
    if (IsTrue(context.m_pElement, "ForcePlay"))
        context.m_effect.ForcePlay = true;
    QUILL_ASSERT_TEXT(!context.m_effect.Play, "pTargetInfo->m_effect.Play == false", SourceFile,
                      "Using Play and PlayFree inside the same target is forbidden.");
}

void OnRelocate(EffectContext& context)
{
    context.m_effect.Relocate = true;
    context.m_pTargetInfo->SetUseMoveRule(true);
    CheckSingleTarget(context, "pTargetInfo->m_iNumTargets==1",
                      "Using Relocate with a number of target different of 1 not supporter");
    AddPositionStep(context, TypeHelper::ReadSide(context.m_pElement, "Side"), &CardEffects::Effect::Relocate, true);
}

void OnModifySubType(EffectContext& context)
{
    context.m_effect.ModifySubType = true;
    if (const char* const subType = GetAttribute(context.m_pElement, "SubType"))
        context.m_effect.SubType = TypeHelper::GetUnitTypeFromString(subType);
    else
        GameplayReport::Warning("No SubType attribute for ModifySubType effect");
}

void OnModifyAbilityValue(EffectContext& context)
{
    context.m_effect.ModifyAbilityValue = true;
    const char* const ability = GetAttribute(context.m_pElement, "Ability");
    QUILL_ASSERT_TEXT(ability != nullptr, "false", SourceFile, "No Ability attribute for ModifyAbilityValue effect");
    if (ability)
        context.m_effect.Ability = AbilityDef::GetAbilityFromString(ability);
}

void OnShuffle(EffectContext& context)
{
    context.m_effect.ShuffleCardHolder = TypeHelper::ReadLocation(context.m_pElement, "CardHolder");
}

void OnSwapWithLastTarget(EffectContext& context)
{
    context.m_effect.SwapWithLastTarget = true;
    context.m_pTargetInfo->SetUseMoveRule(true);
}

using EffectHandler = void (*)(EffectContext&);

// Compared with case, in this order.
const KeywordRow<EffectHandler> ExactEffectTypeTable[] = {
    {OnAddCounter, "AddCounter"},
    {OnRemoveCounter, "RemoveCounter"},
    {OnAdjacentMovement, "AdjacentMovement"},
    {OnChoiceOption, "ChoiceOption"},
    {OnClone, "Clone"},
    {OnDeploy, "Deploy"},
    {OnBuild, "Build"},
    {OnDetachLocation, "DetachLocation"},
    {OnGlobalEffect, "GlobalEffect"},
    {OnIncreaseLevel, "IncreaseLevel"},
    {OnKill, "Kill"},
    {OnLook, "Look"},
    {OnModifier, "Modifier"},
    {OnDamage, "Damage"},
    {OnModifyDamage, "ModifyDamage"},
    {OnMoveCardTo, "MoveCardTo"},
    {OnPlayEffect, "PlayEffect"},
    {OnPlay, "Play"},
    {OnPlayFree, "PlayFree"},
    {OnRelocate, "Relocate"},
    {OnModifySubType, "ModifySubType"},
    {OnModifyAbilityValue, "ModifyAbilityValue"},
    {OnShuffle, "Shuffle"},
    {OnSwapWithLastTarget, "SwapWithLastTarget"},
};

// Compared without regard to case, in this order; each only sets its flag.
const KeywordRow<bool CardEffects::Effect::*> FlagEffectTypeTable[] = {
    {&CardEffects::Effect::AutoAttack, "AutoAttack"},
    {&CardEffects::Effect::Banish, "Banish"},
    {&CardEffects::Effect::CancelAttack, "CancelAttack"},
    {&CardEffects::Effect::Cleanse, "Cleanse"},
    {&CardEffects::Effect::ExtraTurn, "ExtraTurn"},
    {&CardEffects::Effect::GiveControl, "GiveControl"},
    {&CardEffects::Effect::MoveCardToBottomLibrary, "MoveCardToBottomLibrary"},
    {&CardEffects::Effect::ShuffleCardToLibrary, "ShuffleCardToLibrary"},
    {&CardEffects::Effect::Reorder, "Reorder"},
    {&CardEffects::Effect::RestoreAttack, "RestoreAttack"},
    {&CardEffects::Effect::RestoreMove, "RestoreMove"},
    {&CardEffects::Effect::Draw, "Draw"},
    {&CardEffects::Effect::GainResources, "GainResources"},
    {&CardEffects::Effect::GainResourcesProd, "GainResourcesProd"},
    {&CardEffects::Effect::Heal, "Heal"},
    {&CardEffects::Effect::MaxHp, "MaxHp"},
    {&CardEffects::Effect::ModifyAttack, "ModifyAttack"},
    {&CardEffects::Effect::ModifyRetaliate, "ModifyRetaliate"},
    {&CardEffects::Effect::ModifyCost, "ModifyCost"},
};

// ---------------------------------------------------------------------------
// [Target]
// ---------------------------------------------------------------------------

// The attributes read only when the Target gives an Amount.
void ReadAmountSwitches(XmlNode* element, TargetInfo* targetInfo)
{
    SetIfTrue(element, "AllowDuplicate", targetInfo, &TargetInfo::SetAllowDuplicate);
    SetTrueOrFalse(element, "Cancelable", targetInfo, &TargetInfo::SetCancelable);
    SetIfTrue(element, "CantTargetPrevious", targetInfo, &TargetInfo::SetCantTargetPrevious);
    SetIfTrue(element, "RevealToOther", targetInfo, &TargetInfo::SetRevealToOther);
    SetTrueOrFalse(element, "CantTargetSelf", targetInfo, &TargetInfo::SetCantTargetSelf);
    SetTrueOrFalse(element, "CantTargetParent", targetInfo, &TargetInfo::SetCantTargetParent);
    if (const char* const controller = GetAttribute(element, "Controller"))
    {
        if (std::strcmp(controller, "Friendly") == 0)
            targetInfo->SetInputController(Targets::Side_Friendly);
        else if (std::strcmp(controller, "Enemy") == 0)
            targetInfo->SetInputController(Targets::Side_Enemy);
        else
            GameplayReport::Warning("Invalid Controller attribute value: %s\n", controller);
    }
    SetIfTrue(element, "ExceptFromTrigger", targetInfo, &TargetInfo::SetExceptFromTrigger);
    SetTrueOrFalse(element, "Random", targetInfo, &TargetInfo::SetRandom);
}

void ReadTargetAmount(XmlNode* element, TargetInfo* targetInfo)
{
    const char* const text = GetAttribute(element, "Amount");
    const S32 amount = ReadAmount(text, targetInfo->GetStoredNumberOfTarget(), true);
    targetInfo->SetNumberOfTarget(amount);
    if (amount == TargetInfo::Target_FromEffect)
        targetInfo->SetInputOnExec(true);
    const bool noShape = targetInfo->GetTargetShape() == Targets::Shape_None;
    const Zones::Zone zone = targetInfo->GetZone();
    if (noShape && (amount == TargetInfo::Target_Occupant ||
                    (amount == TargetInfo::Target_Self && zone != Zones::Zone_BattlegroundColumn &&
                     zone != Zones::Zone_BattlegroundLine)))
        targetInfo->SetTargetShape(Targets::Shape_Self);
}

void ReadTargetAttributes(XmlNode* element, TargetInfo* targetInfo)
{
    targetInfo->SetTargetSide(TypeHelper::ReadSide(element, "Side"));
    QUILL_ASSERT_TEXT(element->first_attribute("Faction") == nullptr, FactionCondition, SourceFile, "Invalid keyword");
    targetInfo->SetTargetShape(TypeHelper::ReadShape(element));
    const char* const zone = GetAttribute(element, "Zone");
    targetInfo->SetZone(zone ? TypeHelper::GetZoneFromString(zone) : Zones::Zone_None);
    targetInfo->SetUseMoveRule(IsTrue(element, "UseMoveRule"));
    U32 minTargets = targetInfo->GetMinTargets();
    if (RapidXMLUtility::ExtractAttribute(element, "MinAmount", minTargets))
        targetInfo->SetMinTargets(minTargets);
    if (const char* const visible = GetAttribute(element, "AmountVisible"))
        targetInfo->SetNumberOfVisibleTarget(ReadAmount(visible, targetInfo->GetStoredNumberOfVisibleTarget(), false));
    if (GetAttribute(element, "Amount"))
    {
        ReadTargetAmount(element, targetInfo);
        ReadAmountSwitches(element, targetInfo);
    }
    SetIfTrue(element, "SkipNextTargetValidation", targetInfo, &TargetInfo::SetSkipNextTargetValidation);
    SetIfTrue(element, "SkipSubTargetValidation", targetInfo, &TargetInfo::SetSkipSubTargetValidation);
    SetIfTrue(element, "Adjacent", targetInfo, &TargetInfo::SetAdjacent);
    SetIfTrue(element, "AutoTakeFirstInputs", targetInfo, &TargetInfo::SetAutoTakeFirstInputs);
    targetInfo->SetLineFilter(TypeHelper::ReadBattlegroundLineFilter(element));
    const char* const cardType = GetAttribute(element, "CardType");
    targetInfo->SetCardTypeFilter(cardType ? TypeHelper::GetCardTypeFromString(cardType)
                                           : TypeHelper::ReadCardTypeFilter(element));
    SetIfTrue(element, "EvaluateLast", targetInfo, &TargetInfo::SetEvaluateLast);
    SetIfTrue(element, "ForceExecute", targetInfo, &TargetInfo::SetForceExecute);
    SetIfTrue(element, "IgnoreWard", targetInfo, &TargetInfo::SetIgnoreWard);
    SetIfTrue(element, "InputOnExec", targetInfo, &TargetInfo::SetInputOnExec);
    SetIfTrue(element, "NeedActivation", targetInfo, &TargetInfo::SetNeedActivation);
    SetIfTrue(element, "Persistent", targetInfo, &TargetInfo::SetPersistent);
    targetInfo->SetExcludeUnique(IsTrue(element, "ExcludeUnique"));
    targetInfo->SetIncludeUnique(IsTrue(element, "IncludeUnique"));
}

void ReadTargetFilter(XmlNode* child, TargetInfo* pTargetInfo)
{
    QUILL_ASSERT_TEXT(pTargetInfo->GetCardFilter() == nullptr, "pTargetInfo->m_pCardFilter == 0", SourceFile,
                      "TargetInfo got more than one card filter.  Not supported.");
    const Vimble::RefCountedPtr<CardFilter> filter(QUILL_NEW(CardFilter));
    if (!filter.IsValid())
        return;
    filter->InitFromXML(child);
    pTargetInfo->SetCardFilter(filter.Get());
}

void ReadOption(XmlNode* child, TargetInfo* pTargetInfo)
{
    S32 option = pTargetInfo->GetOptionValue();
    RapidXMLUtility::ExtractAttribute(child, "Value", option);
    pTargetInfo->SetOptionValue(option);
    const char* const text = GetAttribute(child, "DisplayText");
    pTargetInfo->SetOptionText(text ? text : "");
    QUILL_ASSERT_TEXT(pTargetInfo->GetOptionValue() >= 0, "pTargetInfo->m_iOptionValue >= 0", SourceFile,
                      "Option value must be greater or equal to 0");
}

void ReadSubgroup(XmlNode* child, TargetInfo* targetInfo, Card* card)
{
    TargetInfoList* const subTargets = QUILL_NEW(TargetInfoList);
    if (!subTargets)
        return;
    targetInfo->SetSubTargets(subTargets);
    subTargets->SetIsSubTarget();
    subTargets->SetOwnerTargetInfo(targetInfo);
    if (card)
    {
        ParseCardEffects(child, card, *subTargets, card->GetTriggerListRef());
        return;
    }
    // An effect template has no card to carry the triggers of its Subgroups.
    CardTriggerList* triggers = nullptr;
    ParseCardEffects(child, card, *subTargets, triggers);
    if (triggers)
    {
        QUILL_ERROR(SourceFile, "Trigger in a Subgroup without a card is not supported");
        QUILL_DELETE(triggers);
    }
}

void ReadVariable(XmlNode* child, TargetInfo* pTargetInfo, Card* card)
{
    const S32 i = TypeHelper::GetVariableIndexFromString(child->name());
    const bool variableIndexSupported = i >= 0;
    QUILL_ASSERT_MSG(variableIndexSupported, SourceFile, "TargetInfo got a variable with an unsupported index.");
    if (!variableIndexSupported)
        return;
    QUILL_ASSERT_TEXT(pTargetInfo->GetVariable(static_cast<U32>(i)) == nullptr, "pTargetInfo->m_pVariable[i]==0",
                      SourceFile, "TargetInfo got more than one variable of the same name. Not supported.");
    EffectVariable* const variable = QUILL_NEW(EffectVariable);
    if (!variable)
        return;
    pTargetInfo->SetVariable(static_cast<U32>(i), variable);
    variable->InitFromXML(child, card);
}

void ReadTargetChildren(XmlNode* element, TargetInfo* targetInfo, Card* card, TargetInfoPtrList& out)
{
    for (XmlNode* child = element->first_node(); child; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        const char* const name = child->name();
        if (std::strcmp(name, "CardFilter") == 0)
            ReadTargetFilter(child, targetInfo);
        else if (std::strcmp(name, "Option") == 0)
            ReadOption(child, targetInfo);
        else if (std::strcmp(name, "Subgroup") == 0)
            ReadSubgroup(child, targetInfo, card);
        else if (std::strncmp(name, "Variable", 8) == 0)
            ReadVariable(child, targetInfo, card);
        else if (std::strcmp(name, "Effect") == 0)
            ParseEffect(child, targetInfo, card, out);
    }
}
} // namespace

void ParseEffect(XmlNode* element, TargetInfo* targetInfo, Card* card, TargetInfoPtrList& out)
{
    if (!element || !targetInfo)
        return;
    CardEffects::Effect& effect = targetInfo->GetEffects();
    effect.CancelDestination = TypeHelper::ReadLocation(element, "CancelDestination");
    effect.Duration = TypeHelper::ReadDuration(element);
    if (const char* const ownerAbility = GetAttribute(element, "OwnerAbility"))
        effect.OwnerAbility = AbilityDef::GetAbilityFromString(ownerAbility);
    ReadEffectValue(element, "Value", effect.ValueSource, effect.Value, "Adding a second value to the same effect.",
                    "oldValue.IsUseful() == false || oldValue == pTargetInfo->m_effect.Value");

    const char* const type = GetAttribute(element, "Type");
    if (!type)
        return;
    const U32 length = Vimble::Zar::StringLength(type);
    EffectContext context{element, targetInfo, effect, card, out};
    if (const auto* row = FindKeywordRow(ExactEffectTypeTable, type, length, KeywordCase::Match))
    {
        row->m_eValue(context);
        return;
    }
    if (const auto* row = FindKeywordRow(FlagEffectTypeTable, type, length))
    {
        effect.*(row->m_eValue) = true;
        return;
    }
    QUILL_ERROR(SourceFile, "Unknown effect attribute %s", type);
}

void ParseTargetInfo(XmlNode* element, Card* card, bool immediateByDefault, TargetInfoPtrList& out)
{
    if (!element)
        return;
    PendingTargetInfo targetInfo(QUILL_NEW(TargetInfo, card, element));
    if (!targetInfo.Get())
        return;
    ReadTargetAttributes(element, targetInfo.Get());
    // The position steps follow their step, which chooses the card they place.
    TargetInfoPtrList positionSteps;
    ReadTargetChildren(element, targetInfo.Get(), card, positionSteps);

    CardEffects::Effect& effect = targetInfo.Get()->GetEffects();
    if (effect.Duration == Cards::Duration_None)
    {
        if (immediateByDefault || !card)
            effect.Duration = Cards::Duration_Immediate;
        else
            effect.Duration = card->GetOngoingDuration();
    }
    ParseBattlegroundPositionState(element, targetInfo.Get());
    for (XmlNode* trigger = element->first_node("Trigger"); trigger; trigger = trigger->next_sibling("Trigger"))
        ParseTrigger(trigger, card, targetInfo.Get()->GetTriggerListRef());
    out.PushBackInternal(targetInfo.Release());
    const Vector<TargetInfo*> extras = positionSteps.ReleaseAll();
    for (U32 index = 0; index < extras.Size(); ++index)
        out.PushBackInternal(extras[index]);
}

// ---------------------------------------------------------------------------
// [Trigger]
// ---------------------------------------------------------------------------

namespace
{
const KeywordRow<BattlegroundPosition::E_BattlegroundPositionState> PositionStateTable[] = {
    {BattlegroundPosition::DontCare, "DontCare"},     {BattlegroundPosition::WithUnit, "WithUnit"},
    {BattlegroundPosition::WithSpell, "WithSpell"},   {BattlegroundPosition::WithBuilding, "WithBuilding"},
    {BattlegroundPosition::NoUnit, "NoUnit"},         {BattlegroundPosition::NoSpell, "NoSpell"},
    {BattlegroundPosition::NoBuilding, "NoBuilding"},
};
} // namespace

void ParseTrigger(XmlNode* element, Card* card, CardTriggerList*& triggers)
{
    if (!element)
        return;
    const TriggerType type = TypeHelper::ReadTriggerType(element);
    if (type == TriggerType_None)
        QUILL_ERROR(SourceFile, "Invalid trigger type");
    const char* const include = GetAttribute(element, "DamageIncludeFlags");
    const Damage::Flags includeFlags = include ? Damage::GetFlagsFromString(include) : Damage::All;
    const Damage::Flags excludeFlags = Damage::GetFlagsFromString(GetAttribute(element, "DamageExcludeFlags"));
    const Targets::Side side = TypeHelper::ReadSide(element, "Side");
    QUILL_ASSERT_TEXT(element->first_attribute("Faction") == nullptr, FactionCondition, SourceFile, "Invalid keyword");

    Vimble::RefCountedPtr<CardFilter> filter;
    if (XmlNode* const xmlFilter = element->first_node("CardFilter"))
    {
        filter = Vimble::RefCountedPtr<CardFilter>(QUILL_NEW(CardFilter));
        if (filter.IsValid())
            filter->InitFromXML(xmlFilter);
    }
    TargetInfoList targets;
    for (XmlNode* target = element->first_node("Target"); target; target = target->next_sibling("Target"))
    {
        TargetInfoPtrList read;
        ParseTargetInfo(target, card, true, read);
        targets.TakeAll(read);
    }
    const bool oncePerTurn = IsTrue(element, "ExecuteOncePerTurn");
    const bool oncePerTransaction = IsTrue(element, "ExecuteOncePerTransaction");

    if (!triggers)
        triggers = QUILL_NEW(CardTriggerList, card);
    if (!triggers)
        return;
    const Cards::Location location = TypeHelper::ReadLocation(element, "Location");
    if (location != Cards::Loc_None)
        triggers->SetLocation(location);
    triggers->AddTrigger(type, targets, side, includeFlags, excludeFlags, filter.Get(), oncePerTurn,
                         oncePerTransaction);
}

void ParseBattlegroundPositionState(XmlNode* element, TargetInfo* targetInfo)
{
    if (!element || !targetInfo)
        return;
    if (const char* const state = GetAttribute(element, "BattlegroundPositionState"))
    {
        const auto* row =
            FindKeywordRow(PositionStateTable, state, Vimble::Zar::StringLength(state), KeywordCase::Match);
        QUILL_ASSERT_TEXT(row != nullptr, "false", SourceFile, "Invalid BattlegroundPositionState");
        if (row)
            targetInfo->SetBattlegroundPositionState(row->m_eValue);
        return;
    }
    const Zones::Zone zone = targetInfo->GetZone();
    const bool onPosition = zone == Zones::Zone_BattlegroundPosition || zone == Zones::Zone_BattlegroundLine ||
                            zone == Zones::Zone_BattlegroundColumn;
    if (targetInfo->GetEffects().Duration != Cards::Duration_Immediate && onPosition)
        targetInfo->SetBattlegroundPositionState(BattlegroundPosition::NoSpell);
}

// ---------------------------------------------------------------------------
// [Lists]
// ---------------------------------------------------------------------------

namespace
{
// Copies of the steps that the registry holds for the ability named by the
// element (its triggers are not copied); a name that is no ability, or that
// has no template, adds nothing.
void AddTemplateTargets(XmlNode* element, Card* card, TargetInfoList& targets)
{
    const char* const name = GetAttribute(element, "Name");
    const EAbility ability = name ? AbilityDef::GetAbilityFromString(name) : Ability_Invalid;
    const CardManager* const registry = CardManager::GetExisting();
    const CardManager::AbilityTemplate* const entry =
        ability != Ability_Invalid && registry ? registry->GetAbilityTemplate(ability) : nullptr;
    if (!entry || !entry->m_pTargets)
        return;
    targets.AddTemplateTargets(*entry->m_pTargets);
    targets.SetCard(card);
}
} // namespace

void ParseCardEffects(XmlNode* element, Card* card, TargetInfoList& targets, CardTriggerList*& triggers)
{
    if (!element)
        return;
    for (XmlNode* child = element->first_node(); child; child = child->next_sibling())
    {
        if (child->type() != rapidxml::node_element)
            continue;
        if (std::strcmp(child->name(), "Target") == 0)
        {
            TargetInfoPtrList read;
            ParseTargetInfo(child, card, false, read);
            targets.TakeAll(read);
        }
        else if (std::strcmp(child->name(), "Trigger") == 0)
            ParseTrigger(child, card, triggers);
        else if (std::strcmp(child->name(), "TemplateEffect") == 0)
            AddTemplateTargets(child, card, targets);
    }
}
