// Card: the effects of the ability templates that a card holds through its
// modifiers, and of its poison counters, injected into the card: template
// steps lay their modifiers on the card (or, shaped, on the other cards in
// play) and template triggers become trigger lists of the card.
#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Counter.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/card";
// The kind of the damage that poison counters deal.
constexpr Damage::Flags PoisonDamage = static_cast<Damage::Flags>(0x200);

// The template steps of an integer ability, or null.
TargetInfoList* TemplateSteps(const CardModifier_Ability* ability)
{
    const CardManager* const cards = CardManager::GetExisting();
    const CardManager::AbilityTemplate* const abilityTemplate =
        cards != nullptr ? cards->GetAbilityTemplate(ability->GetAbility()) : nullptr;
    return abilityTemplate != nullptr && ability->GetType() == AT_Int ? abilityTemplate->m_pTargets : nullptr;
}
} // namespace

void Card::UpdateInjectedTriggers()
{
    ClearInjectedTriggerLists();
    InjectTriggerFromCounter();
    InjectTriggerFromNonStaticAbilities(m_EffectiveModifiers);
}

void Card::InjectTriggerFromNonStaticAbilities(const CardModifierList& list)
{
    Vector<const CardModifier_Ability*> winners;
    list.GetWinningAbilities(winners);
    for (const CardModifier_Ability* const ability : winners)
    {
        if (ability->GetDuration() == Cards::Duration_Static)
            continue;
        InjectTriggerFromTemplate(ability, ability->GetEffectCard() != nullptr ? ability->GetEffectCard() : this);
    }
}

void Card::InjectTriggerFromTemplate(const CardModifier_Ability* ability, Card* effectCard)
{
    const CardManager* const cards = CardManager::GetExisting();
    const CardManager::AbilityTemplate* const abilityTemplate =
        cards != nullptr ? cards->GetAbilityTemplate(ability->GetAbility()) : nullptr;
    if (abilityTemplate == nullptr || abilityTemplate->m_pTriggers == nullptr || ability->GetType() != AT_Int)
        return;
    CardTriggerList* const list = QUILL_NEW(CardTriggerList, *abilityTemplate->m_pTriggers);
    if (list == nullptr)
        return;
    list->SetCard(this);
    list->SetPriorityStamp(effectCard->GetPriorityStamp());
    AddInjectedTriggerList(list);
}

void Card::InjectTriggerFromCounter()
{
    const Vimble::S32 poison = m_ModifierList.GetCounter(CardModifier_Counter::Poison);
    if (poison <= 0)
        return;
    CardTriggerList* const list = QUILL_NEW(CardTriggerList, this);
    TargetInfo* const damage = QUILL_NEW(TargetInfo, this);
    if (list == nullptr || damage == nullptr)
    {
        QUILL_DELETE(list);
        QUILL_DELETE(damage);
        return;
    }
    damage->SetZone(Zones::Zone_Battleground);
    damage->SetTargetSide(Targets::Side_Friendly);
    damage->SetBattlegroundPositionState(BattlegroundPosition::WithUnit);
    damage->SetNumberOfTarget(TargetInfo::Target_Self);
    damage->SetTargetShape(Targets::Shape_Self);
    damage->SetCardTypeFilter(Cards::Type_Creature);
    CardEffects::Effect& effect = damage->GetEffects();
    effect.Damage = true;
    effect.DamageFlags = PoisonDamage;
    effect.Value = IntOperator(poison);
    effect.Duration = Cards::Duration_Immediate;
    TargetInfoList steps;
    steps.PushBack(damage);
    list->SetPriorityStamp(GetPriorityStamp());
    // At the start of the supply phase of the card's controller.
    list->AddTrigger(TriggerType_OnSupplyPhaseBegin, steps, Targets::Side_Friendly, Damage::All, Damage::None, nullptr,
                     false, false);
    AddInjectedTriggerList(list);
}

void Card::InjectTargetInfoFromNonStaticAbilities(CardModifierList& list)
{
    Vector<const CardModifier_Ability*> winners;
    list.GetWinningAbilities(winners);
    for (const CardModifier_Ability* const ability : winners)
    {
        if (ability->GetDuration() == Cards::Duration_Static || HasStaticAbilityModifier(ability->GetAbility()))
            continue;
        InjectTargetInfoFromTemplate(ability, ability->GetEffectCard() != nullptr ? ability->GetEffectCard() : this,
                                     &list);
    }
}

void Card::InjectTargetInfoFromTemplate(const CardModifier_Ability* ability, Card* effectCard, CardModifierList* list)
{
    TargetInfoList* const steps = TemplateSteps(ability);
    if (steps == nullptr)
        return;
    for (U32 index = 0; index < steps->Size(); ++index)
    {
        TargetInfo* const step = steps->GetIndex(index);
        QUILL_ASSERT_TEXT(step->GetNumberOfTarget() == TargetInfo::Target_Self,
                          "pTI->GetNumberOfTarget() == TargetInfo::Target_Self", SourceFile,
                          "An injected target info should be self targeting");
        // The template is shared: each injection binds it to its card.
        step->SetCard(this);
        if (step->CanExecuteOnCard(this, GetController()))
            step->GetEffects().ApplyModifiers(*list, effectCard, this);
    }
}

void Card::InjectGlobalTargetInfoFromAbilities(const CardModifierList& list)
{
    const CardManager* const cards = CardManager::GetExisting();
    if (cards == nullptr)
        return;
    Vector<const CardModifier_Ability*> winners;
    list.GetWinningAbilities(winners);
    const CardVector& instances = cards->GetCardInstances();
    for (const CardModifier_Ability* const ability : winners)
    {
        for (U32 index = 0; index < instances.Size(); ++index)
        {
            Card* const other = instances[index];
            if (other != this && other->GetLocation() == Cards::Loc_InPlay)
                other->InjectGlobalTargetInfoFromTemplate(ability, this, &other->GetEffectiveModifiers());
        }
    }
}

void Card::InjectGlobalTargetInfoFromTemplate(const CardModifier_Ability* ability, Card* holder,
                                              CardModifierList* list)
{
    TargetInfoList* const steps = TemplateSteps(ability);
    if (steps == nullptr)
        return;
    for (U32 index = 0; index < steps->Size(); ++index)
    {
        TargetInfo* const step = steps->GetIndex(index);
        if (step->GetNumberOfTarget() != TargetInfo::Target_Self || step->GetTargetShape() == Targets::Shape_Self)
            continue;
        step->SetCard(holder);
        if (step->CanExecuteOnCard(this, holder->GetController()))
            step->GetEffects().ApplyModifiers(*list, holder, this);
    }
}
