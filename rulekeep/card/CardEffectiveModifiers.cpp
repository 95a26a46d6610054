// Card: the effective modifiers, rebuilt at each update from the card's own
// list and everything that acts on it: its own lasting steps, its attached
// cards, the buildings in play, the board's global effects and the templates
// of the abilities these give. A source the card is warded against gives it
// nothing.
#include "rulekeep/card/Card.h"

#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/card/cardmodifiers/ModifierInjectionGuard.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"

using Vimble::U32;

namespace
{
bool IsWard(const CardModifier* modifier)
{
    const CardModifier_Ability* const ability = modifier->GetModifier_Ability();
    if (ability != nullptr)
        return ability->IsWardAbility();
    const CardModifier_PlayEffect* const playEffect = modifier->GetModifier_PlayEffect();
    return playEffect != nullptr && playEffect->GetPlayEffect() == CardModifier_PlayEffect::Ward;
}
} // namespace

void Card::UpdateEffectiveModifiers()
{
    InjectTargetInfoFromNonStaticAbilities(m_EffectiveModifiers);
    if (GetController() == Player_Invalid)
        return;
    // Wards first, then abilities, then the rest: each collection sees what
    // the passes before it added, so a ward gained here keeps out the
    // modifiers of the card it wards against, and a gained ability's
    // template adds its modifiers.
    const auto pass = [this](bool (*take)(const CardModifier*))
    {
        CardModifierList collected(GameEntity::GE_StaticStorage);
        GetAllModifiers(collected);
        for (const CardModifier* const modifier : collected.GetModifiers())
        {
            if (take(modifier) &&
                HasPlayEffect(CardModifier_PlayEffect::Ward, modifier->GetEffectCard(), false) == nullptr)
                m_EffectiveModifiers.AddModifier(modifier->Duplicate());
        }
    };
    pass([](const CardModifier* modifier) { return IsWard(modifier); });
    pass([](const CardModifier* modifier)
         { return modifier->GetModifier_Ability() != nullptr && !modifier->GetModifier_Ability()->IsWardAbility(); });
    pass([](const CardModifier* modifier) { return modifier->GetModifier_Ability() == nullptr && !IsWard(modifier); });
    m_EffectiveModifiers.RemoveCancelledAbilities();
    m_EffectiveModifiers.UpdatePriorities();
    if (GetLocation() == Cards::Loc_InPlay)
        InjectGlobalTargetInfoFromAbilities(m_EffectiveModifiers);
}

void Card::GetAllModifiers(CardModifierList& list)
{
    list.SetCard(this);
    InjectModifierFromTargetInfoList(m_TargetInfos, list, this);
    GetChildEffectiveCardModifiers(list);
    GetBuildingEffectiveCardModifiers(list);
    if (const Battleground* const board = Quill::GetCurrentExistingBattleground())
        board->GetEffectiveModifiers(list, this);
    InjectTargetInfoFromNonStaticAbilities(list);
    list.UpdatePriorities();
}

void Card::GetChildEffectiveCardModifiers(CardModifierList& list) const
{
    for (const Card* const child : m_Children)
        InjectModifierFromTargetInfoList(child->GetTargetInfoList(), list, child);
}

void Card::GetBuildingEffectiveCardModifiers(CardModifierList& list) const
{
    const Battleground* const board = Quill::GetCurrentExistingBattleground();
    if (board == nullptr)
        return;
    const Card* buildings[Battleground::PlayingCellCount];
    const U32 count = board->GetPlayingCellBuildings(buildings);
    for (U32 index = 0; index < count; ++index)
        InjectModifierFromTargetInfoList(buildings[index]->GetTargetInfoList(), list, buildings[index]);
}

void Card::InjectModifierFromTargetInfoList(const TargetInfoList& targetInfos, CardModifierList& list,
                                            const Card* source) const
{
    const bool own = source == this;
    for (U32 index = 0; index < targetInfos.Size(); ++index)
    {
        const TargetInfo* const step = targetInfos.GetIndex(index);
        const bool counts = !own || (step->GetEffects().Duration != Cards::Duration_Static &&
                                     step->GetNumberOfTarget() == TargetInfo::Target_Self && !step->IsGlobalTarget());
        if (counts && !ModifierInjectionGuard::Find(step, this))
        {
            ModifierInjectionGuard::Add(step, this);
            step->InjectModifierListFromContext(list, this, !own);
            ModifierInjectionGuard::Remove(step, this);
        }
        if (step->GetSubTargets() != nullptr)
            InjectModifierFromTargetInfoList(*step->GetSubTargets(), list, source);
    }
}

// ---------------------------------------------------------------------------
// The board's view of the card
// ---------------------------------------------------------------------------

bool Card::HasGlobalEffect() const
{
    return m_TargetInfos.HasGlobalEffect();
}

bool Card::HasActiveGlobalEffect() const
{
    const Battleground* const board = Quill::GetCurrentExistingBattleground();
    return board != nullptr && board->HasActiveGlobalEffect(this);
}

bool Card::HasActivableActiveGlobalEffect() const
{
    const Battleground* const board = Quill::GetCurrentExistingBattleground();
    return board != nullptr && board->HasActivableActiveGlobalEffect(this);
}

bool Card::HasDynamicTriggerEnabled() const
{
    const Battleground* const board = Quill::GetCurrentExistingBattleground();
    return board != nullptr && board->HasDynamicTriggerEnabled(this);
}
