#include "rulekeep/typesdef/Effect.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/EffectVariable.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

namespace CardEffects
{
Effect::Effect(TargetInfo* targetInfo, Card* card)
    : PlayFakeAdditionalCost(0)
    , Value(0)
    , m_pTargetInfo(targetInfo)
{
    Initialize();
    SubType = Unit::Type_None;
    Modifiers.SetCard(card);
}

Effect::Effect(const Effect& other)
    : Modifiers(other.Modifiers)
{
    *this = other;
}

Effect& Effect::operator=(const Effect& other)
{
    if (this == &other)
        return *this;
    AdjacentMovement = other.AdjacentMovement;
    MoveFromLastKnownParent = other.MoveFromLastKnownParent;
    AdjacentMovementSide = other.AdjacentMovementSide;
    Banish = other.Banish;
    CancelAttack = other.CancelAttack;
    Cleanse = other.Cleanse;
    Clone = other.Clone;
    EpicEnrage = other.EpicEnrage;
    GiveControl = other.GiveControl;
    GlobalEffect = other.GlobalEffect;
    Kill = other.Kill;
    Move = other.Move;
    Play = other.Play;
    PlayEffect = other.PlayEffect;
    PlayFree = other.PlayFree;
    Look = other.Look;
    LookRevealToOther = other.LookRevealToOther;
    SwapWithLastTarget = other.SwapWithLastTarget;
    Relocate = other.Relocate;
    RestoreAttack = other.RestoreAttack;
    RestoreMove = other.RestoreMove;
    Attack = other.Attack;
    Deploy = other.Deploy;
    Build = other.Build;
    AddCounter = other.AddCounter;
    RemoveCounter = other.RemoveCounter;
    AutoAttack = other.AutoAttack;
    Damage = other.Damage;
    DetachLocation = other.DetachLocation;
    Draw = other.Draw;
    ExtraTurn = other.ExtraTurn;
    GainResources = other.GainResources;
    GainResourcesProd = other.GainResourcesProd;
    Heal = other.Heal;
    IncreaseLevel = other.IncreaseLevel;
    MaxHp = other.MaxHp;
    ModifyAbilityValue = other.ModifyAbilityValue;
    ModifyAttack = other.ModifyAttack;
    ModifyCost = other.ModifyCost;
    ModifyDamage = other.ModifyDamage;
    ModifySubType = other.ModifySubType;
    ModifyRetaliate = other.ModifyRetaliate;
    Reverse = other.Reverse;
    DamageFlags = other.DamageFlags;
    DamageIncludeFlags = other.DamageIncludeFlags;
    DamageExcludeFlags = other.DamageExcludeFlags;
    ModifyDamageSide = other.ModifyDamageSide;
    CounterType = other.CounterType;
    PlayEffectType = other.PlayEffectType;
    GlobalEffectType = other.GlobalEffectType;
    CardFilter = other.CardFilter;
    Ability = other.Ability;
    OwnerAbility = other.OwnerAbility;
    LevelType = other.LevelType;
    SubType = other.SubType;
    ChoiceOption = other.ChoiceOption;
    PlayFakeAdditionalCostSource = other.PlayFakeAdditionalCostSource;
    PlayFakeAdditionalCost = other.PlayFakeAdditionalCost;
    ForcePlay = other.ForcePlay;
    RequireLevel = other.RequireLevel;
    CancelDestination = other.CancelDestination;
    DetachDestination = other.DetachDestination;
    Duration = other.Duration;
    MoveCardTo = other.MoveCardTo;
    ShuffleCardToLibrary = other.ShuffleCardToLibrary;
    MoveCardToBottomLibrary = other.MoveCardToBottomLibrary;
    Reorder = other.Reorder;
    ShuffleCardHolder = other.ShuffleCardHolder;
    ValueSource = other.ValueSource;
    Value = other.Value;
    Modifiers = other.Modifiers;
    m_pTargetInfo = other.m_pTargetInfo;
    TargetCard = other.TargetCard;
    return *this;
}

Effect::~Effect() = default;

void Effect::Initialize()
{
    AdjacentMovement = false;
    MoveFromLastKnownParent = false;
    AdjacentMovementSide = Targets::Side_Any;
    Banish = false;
    CancelAttack = false;
    Cleanse = false;
    Clone = false;
    EpicEnrage = false;
    GiveControl = false;
    GlobalEffect = false;
    Kill = false;
    Move = false;
    Play = false;
    PlayEffect = false;
    PlayFree = false;
    Look = false;
    LookRevealToOther = false;
    SwapWithLastTarget = false;
    Relocate = false;
    RestoreAttack = false;
    RestoreMove = false;
    Attack = false;
    Deploy = false;
    Build = false;
    AddCounter = false;
    RemoveCounter = false;
    AutoAttack = false;
    Damage = false;
    DetachLocation = false;
    Draw = false;
    ExtraTurn = false;
    GainResources = false;
    GainResourcesProd = false;
    Heal = false;
    IncreaseLevel = false;
    MaxHp = false;
    ModifyAbilityValue = false;
    ModifyAttack = false;
    ModifyCost = false;
    ModifyDamage = false;
    ModifySubType = false;
    ModifyRetaliate = false;
    Reverse = false;
    DamageFlags = ::Damage::None;
    DamageIncludeFlags = ::Damage::All;
    DamageExcludeFlags = ::Damage::None;
    ModifyDamageSide = Targets::Side_Any;
    CounterType = static_cast<CardModifier_Counter::CounterType>(0);
    PlayEffectType = CardModifier_PlayEffect::None;
    GlobalEffectType = static_cast<CardModifier_GlobalEffect::GlobalEffect>(0);
    CardFilter.Reset();
    Ability = Ability_Invalid;
    OwnerAbility = Ability_Invalid;
    LevelType = Resource_None;
    PlayFakeAdditionalCostSource = ValueSource_Value;
    ForcePlay = false;
    RequireLevel = false;
    CancelDestination = Cards::Loc_None;
    DetachDestination = Cards::Loc_None;
    Duration = Cards::Duration_None;
    MoveCardTo = Cards::Loc_None;
    ShuffleCardToLibrary = false;
    MoveCardToBottomLibrary = false;
    Reorder = false;
    ShuffleCardHolder = Cards::Loc_None;
    ValueSource = ValueSource_Value;
    TargetCard = nullptr;
}

void Effect::SetCard(Card* card)
{
    Modifiers.SetCard(card);
}

IntOperator Effect::ValueFrom(Vimble::S32 source, const IntOperator& written, Card* card) const
{
    const TargetInfoList* const list = m_pTargetInfo ? m_pTargetInfo->GetParentList() : nullptr;
    if (source == ValueSource_Trigger)
        return list ? list->GetTriggerValue() : written;
    if (source < ValueSource_Variable1 || source > ValueSource_Variable8 || !m_pTargetInfo)
        return written;
    const Vimble::U32 index = static_cast<Vimble::U32>(source - ValueSource_Variable1);
    const EffectVariable* variable = m_pTargetInfo->GetVariable(index);
    if (!variable && m_pTargetInfo->GetCard())
        variable = m_pTargetInfo->GetCard()->GetVariable(index);
    if (!variable)
    {
        QUILL_ASSERT_MSG(false, "typesdef/cardeffect", "Invalid variable for CardEffect");
        return written;
    }
    return IntOperator(variable->GetValue(m_pTargetInfo, card, m_pTargetInfo->GetController()));
}

IntOperator Effect::GetValue(Card* card) const
{
    return ValueFrom(ValueSource, Value, card);
}

IntOperator Effect::GetFakeAdditionalCostValue(Card* card) const
{
    return ValueFrom(PlayFakeAdditionalCostSource, PlayFakeAdditionalCost, card);
}

void Effect::ApplyModifiers(CardModifierList& list, Card* source, Card* target) const
{
    if (target == nullptr)
        return;
    // "Your next turn" is the source's: on an enemy card it is the enemy's.
    Cards::Duration duration = Duration;
    if (duration == Cards::Duration_UntilYourNextTurn && source != nullptr &&
        source->GetController() != target->GetController())
        duration = Cards::Duration_UntilEnemyNextTurn;
    const bool persistent = m_pTargetInfo != nullptr && m_pTargetInfo->IsPersistent();
    const bool evaluateLast = m_pTargetInfo != nullptr && m_pTargetInfo->IsEvaluateLast();
    if (GlobalEffect)
    {
        QUILL_ASSERT_TEXT(target->GetHeroCard() != nullptr, "pTargetCard->GetHeroCard()", "card/cardeffect",
                          "Invalid target for GlobalEffect");
        list.AddGlobalEffectModifier(GlobalEffectType, duration, source, CardFilter.Get(), OwnerAbility, ValueSource,
                                     Value, persistent, evaluateLast);
    }
    if (Modifiers.HasModifiers())
        list.AppendCopies(Modifiers, duration, source, persistent);
    if (IncreaseLevel)
        list.AddLevelModifier(GetValue(target), static_cast<Vimble::S32>(LevelType), duration, source, OwnerAbility,
                              persistent, evaluateLast);
    if (MaxHp)
        list.AddMaxHpModifier(GetValue(target), duration, source, OwnerAbility, persistent, evaluateLast);
    if (ModifyAttack)
        list.AddAttackModifier(GetValue(target), duration, source, OwnerAbility, persistent, evaluateLast);
    if (ModifyCost)
        list.AddCostModifier(GetValue(target), duration, source, OwnerAbility, persistent, evaluateLast);
    if (ModifyDamage)
        list.AddDamageModifier(GetValue(target), DamageIncludeFlags, DamageExcludeFlags, Reverse, duration, source,
                               static_cast<Vimble::S32>(ModifyDamageSide), OwnerAbility, persistent, evaluateLast);
    if (ModifyRetaliate)
        list.AddRetaliateModifier(GetValue(target), duration, source, OwnerAbility, persistent, evaluateLast);
    if (ModifySubType)
        list.AddSubTypeModifier(SubType, duration, source, OwnerAbility, persistent, evaluateLast);
    if (PlayEffect)
        list.AddPlayEffectModifier(PlayEffectType, GetValue(target), duration, source, CardFilter.Get(), OwnerAbility,
                                   persistent, evaluateLast);
    if (ModifyAbilityValue)
        list.AddAbilityValueModifier(Ability, GetValue(target), duration, source, OwnerAbility, persistent,
                                     evaluateLast);
}
} // namespace CardEffects
