// Card: the effects of the ability templates that a card holds through its
// modifiers, and of its poison counters, injected into the card: their
// triggers become trigger lists of the card.
#include "rulekeep/card/Card.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/memory/QuillMemory.h"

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
    // The poison trigger's damage step joins with the target readers.
}
