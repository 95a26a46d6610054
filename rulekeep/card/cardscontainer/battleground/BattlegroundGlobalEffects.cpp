// Battleground: the global effects, steps that aim at the whole board or a
// player and lay their modifiers on every card they reach: the activated
// copies with their durations, and the passive steps of the cards in play.
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardscontainer/BoardTickOrders.h"
#include "rulekeep/card/cardscontainer/battleground/GlobalEffect.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TargetInfoList.h"
#include "standalone/container/Algorithm.h"

using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/cardscontainer/battleground/battleground";

// The step lasts, aims at the board or a player, needs activation as asked,
// and belongs to its card's last option.
bool IsGlobalEffectToRegister(const TargetInfo& step, bool activated)
{
    const Card* const card = step.GetCard();
    return step.GetEffects().Duration != Cards::Duration_Static && step.IsGlobalTarget() &&
           step.NeedActivation() == activated && step.CheckForOption(card != nullptr ? card->GetLastOption() : -1);
}

// Where a new entry goes: in front of the EvaluateLast entries at the end,
// but a list of them alone has its new entry put first, and between a normal
// entry and the EvaluateLast ones the new entry goes before that normal one.
template <class Entry, class EvaluateLast>
U32 InsertionIndex(const Vector<Entry>& entries, bool newEvaluatesLast, EvaluateLast evaluatesLast)
{
    const U32 count = entries.Size();
    if (count == 0 || newEvaluatesLast || !evaluatesLast(entries[count - 1]))
        return count;
    U32 index = count - 1;
    while (index > 0 && evaluatesLast(entries[index]))
        --index;
    return index;
}

void ReportInsertion(bool listed, const TargetInfo& effect, const char* listedCondition)
{
    QUILL_ASSERT_TEXT(!listed || effect.IsPersistent(), listedCondition, SourceFile,
                      "A global effect is registered twice");
    QUILL_ASSERT_TEXT(!effect.IsPersistent() || effect.GetEffects().Duration != Cards::Duration_Immediate,
                      "!pEffect->IsPersistent() || pEffect->GetEffects().Duration != Cards::Duration_Immediate",
                      SourceFile, "A persistent global effect must last");
    QUILL_ASSERT_TEXT(effect.GetCard() != nullptr, "pEffect->m_pCard", SourceFile, "A global effect without a card");
}

} // namespace

// ---------------------------------------------------------------------------
// [Global effects]
// ---------------------------------------------------------------------------

void Battleground::AddGlobalEffectsOfCard(const Card* card)
{
    if (card != nullptr && card->GetTargetInfoList().HasGlobalEffect())
        AddGlobalEffectsOfTargetInfoList(card->GetTargetInfoList());
}

void Battleground::AddGlobalEffectsOfTargetInfoList(const TargetInfoList& targetInfos)
{
    for (U32 index = 0; index < targetInfos.Size(); ++index)
    {
        const TargetInfo* const step = targetInfos.GetIndex(index);
        if (step->GetSubTargets() != nullptr)
            AddGlobalEffectsOfTargetInfoList(*step->GetSubTargets());
        if (IsGlobalEffectToRegister(*step, false) && (!IsInPassiveGlobalEffectList(step) || step->IsPersistent()))
            SetAsPassiveGlobalEffect(step);
    }
}

void Battleground::AddActivatedGlobalEffectsOfTargetInfoList(const TargetInfoList& targetInfos)
{
    for (U32 index = 0; index < targetInfos.Size(); ++index)
    {
        const TargetInfo* const step = targetInfos.GetIndex(index);
        if (IsGlobalEffectToRegister(*step, true) && (!IsInActivatedGlobalEffectList(step) || step->IsPersistent()))
            SetAsActivatedGlobalEffect(step);
    }
}

void Battleground::SetAsPassiveGlobalEffect(const TargetInfo* effect)
{
    ReportInsertion(IsInPassiveGlobalEffectList(effect), *effect,
                    "!IsInPassiveGlobalEffectList(pEffect) || pEffect->IsPersistent()");
    const U32 index = InsertionIndex(m_PassiveGlobalEffects, effect->IsEvaluateLast(),
                                     [](const TargetInfo* entry) { return entry->IsEvaluateLast(); });
    m_PassiveGlobalEffects.Insert(m_PassiveGlobalEffects.Begin() + index, effect);
    BringIntoPlay(effect->GetCard());
}

void Battleground::SetAsActivatedGlobalEffect(const TargetInfo* effect)
{
    GlobalEffect* const record = QUILL_NEW(GlobalEffect, *effect);
    if (record == nullptr)
        return;
    if (record->GetEffect() == nullptr)
    {
        QUILL_DELETE(record);
        return;
    }
    ReportInsertion(IsInActivatedGlobalEffectList(effect), *effect,
                    "!IsInActivatedGlobalEffectList(pEffect) || pEffect->IsPersistent()");
    const U32 index = InsertionIndex(m_ActivatedGlobalEffects, record->GetEffect()->IsEvaluateLast(),
                                     [](const GlobalEffect* entry) { return entry->GetEffect()->IsEvaluateLast(); });
    m_ActivatedGlobalEffects.Insert(m_ActivatedGlobalEffects.Begin() + index, record);
    BringIntoPlay(effect->GetCard());
}

void Battleground::BringIntoPlay(Card* card)
{
    // A card whose global effect acts is in play, even without a cell; one
    // that is already there stays where it is.
    if (card == nullptr || card->GetType() == Cards::Type_Event || card->GetType() == Cards::Type_Hero ||
        GetAllCards().Contains(card))
        return;
    AddCard(card, false);
}

bool Battleground::IsInActivatedGlobalEffectList(const TargetInfo* effect) const
{
    for (const GlobalEffect* const record : m_ActivatedGlobalEffects)
    {
        if (record->GetSource() == effect && record->GetController() == effect->GetController())
            return true;
    }
    return false;
}

bool Battleground::IsInPassiveGlobalEffectList(const TargetInfo* effect) const
{
    return m_PassiveGlobalEffects.Contains(effect);
}

bool Battleground::HasActiveGlobalEffect(const Card* card) const
{
    for (const GlobalEffect* const record : m_ActivatedGlobalEffects)
    {
        if (record->GetEffect()->GetCard() == card)
            return true;
    }
    for (const TargetInfo* const effect : m_PassiveGlobalEffects)
    {
        if (effect->GetCard() == card)
            return true;
    }
    return false;
}

bool Battleground::HasActivableActiveGlobalEffect(const Card* card) const
{
    for (const GlobalEffect* const record : m_ActivatedGlobalEffects)
    {
        if (record->GetEffect()->GetCard() == card && record->GetEffect()->NeedActivation())
            return true;
    }
    return false;
}

void Battleground::GetEffectiveModifiers(CardModifierList& list, const Card* card) const
{
    for (const GlobalEffect* const record : m_ActivatedGlobalEffects)
        record->GetEffect()->InjectModifierListFromContext(list, card, false);
    for (const TargetInfo* const effect : m_PassiveGlobalEffects)
        effect->InjectModifierListFromContext(list, card, false);
}

void Battleground::TryRemoveGlobalEffects(Cards::Duration duration, bool activeOnly)
{
    const EPlayers active = Quill::GetCurrentActivePlayer();
    for (U32 index = 0; index < m_ActivatedGlobalEffects.Size();)
    {
        GlobalEffect* const record = m_ActivatedGlobalEffects[index];
        if (record->GetEffect()->GetEffects().Duration == duration &&
            (!activeOnly || record->GetController() == active))
        {
            m_ActivatedGlobalEffects.Erase(m_ActivatedGlobalEffects.Begin() + index);
            QUILL_DELETE(record);
        }
        else
            ++index;
    }
    for (U32 index = 0; index < m_PassiveGlobalEffects.Size();)
    {
        const TargetInfo* const effect = m_PassiveGlobalEffects[index];
        if (effect->GetEffects().Duration == duration && (!activeOnly || effect->GetController() == active))
            m_PassiveGlobalEffects.Erase(m_PassiveGlobalEffects.Begin() + index);
        else
            ++index;
    }
}

void Battleground::DeleteActivatedGlobalEffects()
{
    for (GlobalEffect* const record : m_ActivatedGlobalEffects)
        QUILL_DELETE(record);
    m_ActivatedGlobalEffects.Clear();
}

void Battleground::PreTick()
{
    CardHolder::PreTick();
    for (U32 index = 0; index < m_PassiveGlobalEffects.Size();)
    {
        const TargetInfo* const effect = m_PassiveGlobalEffects[index];
        const Card* const card = effect->GetCard();
        if ((card == nullptr || card->GetLocation() != Cards::Loc_InPlay) && !effect->IsPersistent())
            m_PassiveGlobalEffects.Erase(m_PassiveGlobalEffects.Begin() + index);
        else
            ++index;
    }
    if (const CardManager* const cards = CardManager::GetExisting())
    {
        const CardVector& instances = cards->GetCardInstances();
        for (U32 index = 0; index < instances.Size(); ++index)
        {
            if (instances[index]->GetLocation() == Cards::Loc_InPlay)
                AddGlobalEffectsOfCard(instances[index]);
        }
    }
    Vimble::Sort(m_PassiveGlobalEffects.Begin(), m_PassiveGlobalEffects.End(), SortGlobalEffectFunctor());
}
