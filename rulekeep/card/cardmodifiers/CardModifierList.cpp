// CardModifierList, by section: [Construction] [Adding] [Removing]
// [Priorities] [Values] [Abilities and effects] [Counters] [Reading] [Hooks]
#include "rulekeep/card/cardmodifiers/CardModifierList.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardFilter.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/card/cardmodifiers/CardModifier_AbilityValue.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Attack.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Cost.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Damage.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Level.h"
#include "rulekeep/card/cardmodifiers/CardModifier_MaxHp.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Retaliate.h"
#include "rulekeep/card/cardmodifiers/CardModifier_SubType.h"
#include "rulekeep/container/Set.h"
#include "rulekeep/inputoutput/RapidXMLUtility.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/typesdef/TypeHelper.h"
#include "standalone/container/Algorithm.h"
#include "vimble/core/Assert.h"
#include "vimble/math/Scalar.h"
#include "vimble/string/Zar.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceFile = "card/cardmodifiers/cardmodifierlist";

// A modifier without an effect card counts as the owner's.
const Card* EffectCardOf(const CardModifier* modifier, const Card* owner)
{
    return modifier->GetEffectCard() != nullptr ? modifier->GetEffectCard() : owner;
}

U32 EffectCardStamp(const CardModifier* modifier, const Card* owner)
{
    const Card* const card = EffectCardOf(modifier, owner);
    return card != nullptr ? card->GetPriorityStamp() : GameEntity::NoPriorityStamp;
}

// a + b kept within 32 bits.
S32 SaturatedSum(S32 a, S32 b)
{
    return Vimble::SaturateToS32(static_cast<Vimble::f64>(a) + b);
}

struct ByEffectCardStamp
{
    const Card* m_pOwner;
    bool operator()(const CardModifier* a, const CardModifier* b) const
    {
        return EffectCardStamp(a, m_pOwner) < EffectCardStamp(b, m_pOwner);
    }
};

struct ByPriority
{
    bool operator()(const CardModifier* a, const CardModifier* b) const { return a->GetPriority() < b->GetPriority(); }
};
} // namespace

// ---------------------------------------------------------------------------
// [Construction]
// ---------------------------------------------------------------------------

CardModifierList::CardModifierList()
    : m_pCard(nullptr)
    , m_bExpireOnEvents(true)
{
}

CardModifierList::CardModifierList(GE_Static)
    : GameEntity(GE_StaticStorage)
    , m_pCard(nullptr)
    , m_bExpireOnEvents(true)
{
}

CardModifierList::CardModifierList(const CardModifierList& other)
    : GameEntity()
    , m_pCard(other.m_pCard)
    , m_bExpireOnEvents(other.m_bExpireOnEvents)
{
    AppendCopies(other);
    SetParent(m_pCard);
}

CardModifierList& CardModifierList::operator=(const CardModifierList& other)
{
    if (this == &other)
        return *this;
    DestroyAll();
    AppendCopies(other);
    SetCard(other.m_pCard);
    m_bExpireOnEvents = other.m_bExpireOnEvents;
    return *this;
}

CardModifierList::~CardModifierList()
{
    DestroyAll();
}

bool CardModifierList::operator==(const CardModifierList& other) const
{
    if (m_pCard != other.m_pCard || m_bExpireOnEvents != other.m_bExpireOnEvents ||
        m_modifiers.Size() != other.m_modifiers.Size())
        return false;
    for (U32 index = 0; index < m_modifiers.Size(); ++index)
    {
        if (!m_modifiers[index]->IsEqual(other.m_modifiers[index]))
            return false;
    }
    return true;
}

void CardModifierList::SetCard(Card* card)
{
    if (card != m_pCard)
    {
        for (CardModifier* modifier : m_modifiers)
        {
            if (modifier->GetEffectCard() == m_pCard)
                modifier->SetEffectCard(card);
        }
        m_pCard = card;
    }
    SetParent(card);
}

// ---------------------------------------------------------------------------
// [Adding]
// ---------------------------------------------------------------------------

void CardModifierList::AddModifier(CardModifier* modifier)
{
    if (modifier != nullptr)
        m_modifiers.PushBack(modifier);
}

void CardModifierList::AddCostModifier(IntOperator value, Cards::Duration duration, Card* effectCard,
                                       EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
{
    AddModifier(
        QUILL_NEW(CardModifier_Cost, value, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast));
}

void CardModifierList::AddLevelModifier(IntOperator value, S32 levelType, Cards::Duration duration, Card* effectCard,
                                        EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
{
    AddModifier(QUILL_NEW(CardModifier_Level, value, levelType, duration, effectCard, ownerAbility,
                          persistUntilDuration, evaluateLast));
}

void CardModifierList::AddAttackModifier(IntOperator value, Cards::Duration duration, Card* effectCard,
                                         EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
{
    AddModifier(
        QUILL_NEW(CardModifier_Attack, value, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast));
}

void CardModifierList::AddRetaliateModifier(IntOperator value, Cards::Duration duration, Card* effectCard,
                                            EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
{
    AddModifier(QUILL_NEW(CardModifier_Retaliate, value, duration, effectCard, ownerAbility, persistUntilDuration,
                          evaluateLast));
}

void CardModifierList::AddMaxHpModifier(IntOperator value, Cards::Duration duration, Card* effectCard,
                                        EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
{
    AddModifier(
        QUILL_NEW(CardModifier_MaxHp, value, duration, effectCard, ownerAbility, persistUntilDuration, evaluateLast));
}

void CardModifierList::AddDamageModifier(IntOperator value, Damage::Flags includeFlags, Damage::Flags excludeFlags,
                                         bool reverse, Cards::Duration duration, Card* effectCard, S32 side,
                                         EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
{
    AddModifier(QUILL_NEW(CardModifier_Damage, value, includeFlags, excludeFlags, reverse, duration, effectCard, side,
                          ownerAbility, persistUntilDuration, evaluateLast));
}

void CardModifierList::AddAbilityValueModifier(EAbility ability, IntOperator value, Cards::Duration duration,
                                               Card* effectCard, EAbility ownerAbility, bool persistUntilDuration,
                                               bool evaluateLast)
{
    AddModifier(QUILL_NEW(CardModifier_AbilityValue, ability, value, duration, effectCard, ownerAbility,
                          persistUntilDuration, evaluateLast));
}

void CardModifierList::AddGlobalEffectModifier(CardModifier_GlobalEffect::GlobalEffect globalEffect,
                                               Cards::Duration duration, Card* effectCard, CardFilter* filter,
                                               EAbility ownerAbility, S32 valueSource, IntOperator value,
                                               bool persistUntilDuration, bool evaluateLast)
{
    AddModifier(QUILL_NEW(CardModifier_GlobalEffect, globalEffect, duration, effectCard, filter, ownerAbility,
                          valueSource, value, persistUntilDuration, evaluateLast));
}

void CardModifierList::AddSubTypeModifier(Unit::Type subType, Cards::Duration duration, Card* effectCard,
                                          EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
{
    AddModifier(QUILL_NEW(CardModifier_SubType, subType, duration, effectCard, ownerAbility, persistUntilDuration,
                          evaluateLast));
}

void CardModifierList::AddPlayEffectModifier(CardModifier_PlayEffect::PlayEffect playEffect, IntOperator value,
                                             Cards::Duration duration, Card* effectCard, CardFilter* filter,
                                             EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
{
    if (playEffect == CardModifier_PlayEffect::Ward)
    {
        const CardModifier_PlayEffect ward(playEffect, value, duration, effectCard, filter, ownerAbility,
                                           persistUntilDuration, evaluateLast);
        for (const CardModifier* modifier : m_modifiers)
        {
            if (modifier->IsEqual(&ward))
                return;
        }
    }
    AddModifier(QUILL_NEW(CardModifier_PlayEffect, playEffect, value, duration, effectCard, filter, ownerAbility,
                          persistUntilDuration, evaluateLast));
}

void CardModifierList::AddAbilityModifier(EAbility ability, Cards::Duration duration, Card* effectCard, bool remove,
                                          EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
{
    AddModifier(QUILL_NEW(CardModifier_Ability, ability, duration, effectCard, remove, ownerAbility,
                          persistUntilDuration, evaluateLast));
}

void CardModifierList::AddAbilityModifier(EAbility ability, U32 variableBinding, IntOperator value,
                                          Cards::Duration duration, Card* effectCard, bool remove,
                                          EAbility ownerAbility, bool persistUntilDuration, bool evaluateLast)
{
    AddModifier(QUILL_NEW(CardModifier_Ability, ability, variableBinding, value, duration, effectCard, remove,
                          ownerAbility, persistUntilDuration, evaluateLast));
}

void CardModifierList::AppendCopies(const CardModifierList& other)
{
    const U32 count = other.m_modifiers.Size();
    for (U32 index = 0; index < count; ++index)
        AddModifier(other.m_modifiers[index]->Duplicate());
}

void CardModifierList::AppendCopies(const CardModifierList& other, Cards::Duration duration, Card* effectCard,
                                    bool persistUntilDuration)
{
    const U32 count = other.m_modifiers.Size();
    for (U32 index = 0; index < count; ++index)
    {
        CardModifier* const copy = other.m_modifiers[index]->Duplicate();
        if (copy == nullptr)
            continue;
        copy->SetDuration(duration);
        copy->SetEffectCard(effectCard);
        copy->SetPersistUntilDuration(persistUntilDuration);
        m_modifiers.PushBack(copy);
    }
}

// ---------------------------------------------------------------------------
// [Removing]
// ---------------------------------------------------------------------------

Card* CardModifierList::TakeModifier(U32 index)
{
    CardModifier* const modifier = m_modifiers[index];
    Card* const effectCard = modifier->GetEffectCard();
    QUILL_DELETE(modifier);
    m_modifiers.Erase(m_modifiers.Begin() + index);
    return effectCard;
}

void CardModifierList::DetachEffectCard(Card* effectCard)
{
    if (effectCard == nullptr || !effectCard->IsAttached())
        return;
    effectCard->GetParent()->Detach(effectCard);
    effectCard->PutToDetachTarget();
}

template <class Predicate> bool CardModifierList::EraseModifiersWhere(Predicate erase)
{
    // Every modifier leaves first: the cards that then fall off their parents
    // may move and set off removals on this list again.
    Vector<Card*> effectCards;
    for (U32 index = 0; index < m_modifiers.Size();)
    {
        if (erase(m_modifiers[index]))
            effectCards.PushBack(TakeModifier(index));
        else
            ++index;
    }
    for (Card* const effectCard : effectCards)
        DetachEffectCard(effectCard);
    return !effectCards.IsEmpty();
}

U32 CardModifierList::EraseModifier(U32 index)
{
    if (!VIMBLE_VERIFY(index < m_modifiers.Size()))
        return m_modifiers.Size();
    DetachEffectCard(TakeModifier(index));
    return index;
}

bool CardModifierList::RemoveModifiersWithDuration(Cards::Duration duration)
{
    return EraseModifiersWhere([duration](const CardModifier* modifier)
                               { return modifier->GetDuration() == duration; });
}

void CardModifierList::DestroyAll()
{
    for (CardModifier* modifier : m_modifiers)
        QUILL_DELETE(modifier);
    m_modifiers.Clear();
}

void CardModifierList::Clear(bool all)
{
    if (all)
    {
        DestroyAll();
        return;
    }
    EraseModifiersWhere([](const CardModifier* modifier) { return modifier->GetDuration() != Cards::Duration_Static; });
}

void CardModifierList::RemoveAbility(EAbility ability)
{
    for (U32 index = 0; index < m_modifiers.Size();)
    {
        const CardModifier* const modifier = m_modifiers[index];
        const CardModifier_Ability* const abilityModifier = modifier->GetModifier_Ability();
        if ((abilityModifier != nullptr && abilityModifier->GetAbility() == ability) ||
            modifier->GetOwnerAbility() == ability)
            TakeModifier(index);
        else
            ++index;
    }
}

void CardModifierList::RemoveCancelledAbilities()
{
    Set<EAbility> cancelled;
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_Ability* const abilityModifier = modifier->GetModifier_Ability();
        if (abilityModifier != nullptr && abilityModifier->IsRemove())
            cancelled.Insert(abilityModifier->GetAbility());
    }
    for (Set<EAbility>::Iterator it = cancelled.Begin(); it != cancelled.End(); ++it)
        RemoveAbility(*it);
}

// ---------------------------------------------------------------------------
// [Priorities]
// ---------------------------------------------------------------------------

void CardModifierList::UpdatePriorities()
{
    ComputePriorities();
    SortByPriority();
}

void CardModifierList::SortByEffectCardStamp()
{
    Vimble::Sort(m_modifiers.Begin(), m_modifiers.End(), ByEffectCardStamp{m_pCard});
}

void CardModifierList::SortByPriority()
{
    Vimble::Sort(m_modifiers.Begin(), m_modifiers.End(), ByPriority());
}

void CardModifierList::ComputePriorities()
{
    SortByEffectCardStamp();
    U32 ownerModifierPriority = 0;
    U32 staticCount = 0;
    U32 otherCount = 0;
    U32 lastCount = 0;
    for (CardModifier* modifier : m_modifiers)
    {
        const Card* const effectCard = EffectCardOf(modifier, m_pCard);
        const U32 stamp = EffectCardStamp(modifier, m_pCard);
        U32 priority = 0;
        if (modifier->IsEvaluatedLast())
        {
            priority = stamp + lastCount++ + EVALUATE_LAST_MODIFIER_PRIORITY_LEVEL;
            if (priority < EVALUATE_LAST_MODIFIER_PRIORITY_LEVEL)
                GameplayReport::AssertFailed("priority >= EVALUATE_LAST_MODIFIER_PRIORITY_LEVEL", SourceFile, __LINE__,
                                             "The priority of the evaluate last modifier is invalid");
        }
        else if (effectCard == m_pCard)
        {
            priority = ownerModifierPriority++;
            if (priority >= OTHER_STATIC_MODIFIER_PRIORITY_LEVEL)
                GameplayReport::AssertFailed("ownerModifierPriority < OTHER_STATIC_MODIFIER_PRIORITY_LEVEL", SourceFile,
                                             __LINE__, "The priority of the owner modifier is invalid");
        }
        else if (modifier->GetOwnerAbility() != Ability_Invalid && effectCard != nullptr &&
                 effectCard->HasStaticAbilityModifier(modifier->GetOwnerAbility()))
        {
            priority = stamp + staticCount++ + OTHER_STATIC_MODIFIER_PRIORITY_LEVEL;
            if (priority < OTHER_STATIC_MODIFIER_PRIORITY_LEVEL || priority >= OTHER_MODIFIER_PRIORITY_LEVEL)
                GameplayReport::AssertFailed("priority >= OTHER_STATIC_MODIFIER_PRIORITY_LEVEL && priority < "
                                             "OTHER_MODIFIER_PRIORITY_LEVEL",
                                             SourceFile, __LINE__,
                                             "The priority of the other static modifier is invalid");
        }
        else
        {
            priority = stamp + otherCount++ + OTHER_MODIFIER_PRIORITY_LEVEL;
            if (priority < OTHER_MODIFIER_PRIORITY_LEVEL || priority >= EVALUATE_LAST_MODIFIER_PRIORITY_LEVEL)
                GameplayReport::AssertFailed("priority >= OTHER_MODIFIER_PRIORITY_LEVEL && priority < "
                                             "EVALUATE_LAST_MODIFIER_PRIORITY_LEVEL",
                                             SourceFile, __LINE__, "The priority of the other modifier is invalid");
        }
        modifier->SetPriority(priority);
    }
}

void CardModifierList::EvaluateAllLast()
{
    for (CardModifier* modifier : m_modifiers)
        modifier->EvaluateLast();
}

// ---------------------------------------------------------------------------
// [Values]
// ---------------------------------------------------------------------------

S32 CardModifierList::GetCost(S32 base) const
{
    for (const CardModifier* modifier : m_modifiers)
    {
        if (const CardModifier_Cost* const cost = modifier->GetModifier_Cost())
            base = cost->Apply(base);
    }
    return base;
}

S32 CardModifierList::GetAttack(S32 base) const
{
    for (const CardModifier* modifier : m_modifiers)
    {
        if (const CardModifier_Attack* const attack = modifier->GetModifier_Attack())
            base = attack->Apply(base);
    }
    return base;
}

S32 CardModifierList::GetRetaliate(S32 base) const
{
    for (const CardModifier* modifier : m_modifiers)
    {
        if (const CardModifier_Retaliate* const retaliate = modifier->GetModifier_Retaliate())
            base = retaliate->Apply(base);
    }
    return base;
}

S32 CardModifierList::GetMaxHp(S32 base) const
{
    for (const CardModifier* modifier : m_modifiers)
    {
        if (const CardModifier_MaxHp* const maxHp = modifier->GetModifier_MaxHp())
            base = maxHp->Apply(base);
    }
    return base;
}

Cards::Level CardModifierList::GetLevels(const Cards::Level& levels) const
{
    Cards::Level result = levels;
    for (const CardModifier* modifier : m_modifiers)
    {
        if (const CardModifier_Level* const level = modifier->GetModifier_Level())
        {
            // A type outside 0-2 is reported and names a spare that no level shares.
            S32& requirement = result[level->GetLevelType()];
            requirement = level->Apply(requirement);
        }
    }
    return result;
}

S32 CardModifierList::GetIntAbilityValue(EAbility ability) const
{
    if (AbilityDef::GetAbilityDefinition(ability).GetType() != AT_Int)
        Vimble::ReportAssert("AbilityDef::GetAbilityDefinition(eAbility).GetType()==AT_Int", "", SourceFile,
                             static_cast<U32>(__LINE__), 0);
    S32 value = 0;
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_Ability* const abilityModifier = modifier->GetModifier_Ability();
        if (abilityModifier == nullptr || abilityModifier->GetAbility() != ability)
            continue;
        if (abilityModifier->IsRemove())
            return 0;
        value = SaturatedSum(value, abilityModifier->GetIntValue());
    }
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_AbilityValue* const abilityValue = modifier->GetModifier_AbilityValue();
        if (abilityValue != nullptr && abilityValue->GetAbility() == ability)
            value = abilityValue->Apply(value);
    }
    return value;
}

Unit::Type CardModifierList::GetSubTypes() const
{
    Unit::Type subTypes = Unit::Type_None;
    for (const CardModifier* modifier : m_modifiers)
    {
        if (const CardModifier_SubType* const subType = modifier->GetModifier_SubType())
            subTypes |= subType->GetSubType();
    }
    return subTypes;
}

void CardModifierList::ApplyDamageModifiers(Damage& damage) const
{
    S32 amount = damage.GetAmount();
    const Card* const source = damage.GetSource();
    Quill* const controller = Quill::GetExisting();
    const bool evaluatingAI = controller != nullptr && controller->IsProcessingAI();
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_Damage* const damageModifier = modifier->GetModifier_Damage();
        if (damageModifier == nullptr || !Damage::MatchesFlags(damage.GetFlags(), damageModifier->GetIncludeFlags(),
                                                               damageModifier->GetExcludeFlags()))
            continue;
        // A damage without a source matches only modifiers for any source.
        const S32 side = damageModifier->GetSide();
        const bool sameController =
            source != nullptr && m_pCard != nullptr && source->GetController() == m_pCard->GetController();
        if (!(side == CardModifier_Damage::Side_AnySource ||
              (side == CardModifier_Damage::Side_OwnSide && source != nullptr && sameController) ||
              (side == CardModifier_Damage::Side_OtherSide && source != nullptr && !sameController)))
            continue;
        const S32 before = amount;
        damageModifier->GetValue().Apply(amount);
        if (damageModifier->IsReverse())
            damage.SetReversed(true);
        if (!evaluatingAI && modifier->GetEffectCard() != nullptr)
            modifier->GetEffectCard()->OnProcessDamageModifier(before, amount);
    }
    damage.SetAmount(amount);
}

S32 CardModifierList::GetDamageReduction(Damage::Flags flags) const
{
    S32 reduction = 0;
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_Damage* const damageModifier = modifier->GetModifier_Damage();
        if (damageModifier != nullptr && damageModifier->GetValue().IsAdd() &&
            damageModifier->GetIncludeFlags() == flags && damageModifier->GetExcludeFlags() == Damage::None)
            reduction = SaturatedSum(reduction, damageModifier->GetValue().GetIntValue());
    }
    return Vimble::SaturateToS32(-static_cast<Vimble::f64>(reduction));
}

bool CardModifierList::HasDamageModifier(bool excludeStatic) const
{
    for (const CardModifier* modifier : m_modifiers)
    {
        if (modifier->GetType() == CardModifier::MT_Damage &&
            !(excludeStatic && modifier->GetDuration() == Cards::Duration_Static))
            return true;
    }
    return false;
}

const CardModifier* CardModifierList::FindModifier(CardModifier::Type type, Cards::Duration duration) const
{
    for (const CardModifier* modifier : m_modifiers)
    {
        if (modifier->GetType() == type && modifier->GetDuration() == duration)
            return modifier;
    }
    return nullptr;
}

bool CardModifierList::HasModifierFromCard(const Card* card) const
{
    for (const CardModifier* modifier : m_modifiers)
    {
        if (modifier->GetEffectCard() == card)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// [Abilities and effects]
// ---------------------------------------------------------------------------

bool CardModifierList::HasAbility(EAbility ability, bool excludeStatic) const
{
    bool found = false;
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_Ability* const abilityModifier = modifier->GetModifier_Ability();
        if (abilityModifier == nullptr || abilityModifier->GetAbility() != ability ||
            (excludeStatic && modifier->GetDuration() == Cards::Duration_Static))
            continue;
        if (abilityModifier->IsRemove())
            return false;
        found = true;
    }
    return found;
}

bool CardModifierList::HasStaticAbilityModifier(EAbility ability) const
{
    bool found = false;
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_Ability* const abilityModifier = modifier->GetModifier_Ability();
        if (abilityModifier == nullptr || abilityModifier->GetAbility() != ability ||
            modifier->GetDuration() != Cards::Duration_Static)
            continue;
        if (abilityModifier->IsRemove())
            return false;
        found = true;
    }
    return found;
}

void CardModifierList::GetWinningAbilities(Vector<const CardModifier_Ability*>& winners) const
{
    winners.Clear();
    // Most lists hold no ability at all.
    bool anyAbility = false;
    for (const CardModifier* modifier : m_modifiers)
        anyAbility = anyAbility || modifier->GetModifier_Ability() != nullptr;
    if (!anyAbility)
        return;
    const CardModifier_Ability* kept[Ability_Count] = {};
    bool removed[Ability_Count] = {};
    const auto stamp = [this](const CardModifier_Ability* modifier)
    {
        const Card* const card = modifier->GetEffectCard() != nullptr ? modifier->GetEffectCard() : m_pCard;
        return card != nullptr ? card->GetPriorityStamp() : GameEntity::NoPriorityStamp;
    };
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_Ability* const ability = modifier->GetModifier_Ability();
        if (ability == nullptr || ability->GetAbility() <= Ability_Invalid || ability->GetAbility() >= Ability_Count)
            continue;
        const U32 index = static_cast<U32>(ability->GetAbility());
        if (ability->IsRemove())
        {
            removed[index] = true;
            continue;
        }
        const CardModifier_Ability*& current = kept[index];
        if (current == nullptr || ability->GetDuration() == Cards::Duration_Static ||
            (current->GetDuration() != Cards::Duration_Static && stamp(ability) < stamp(current)))
            current = ability;
    }
    for (U32 index = 0; index < Ability_Count; ++index)
    {
        if (kept[index] != nullptr && !removed[index])
            winners.PushBack(kept[index]);
    }
}

const CardModifier_PlayEffect* CardModifierList::HasPlayEffect(CardModifier_PlayEffect::PlayEffect playEffect,
                                                               const Card* card, bool excludeStatic) const
{
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_PlayEffect* const effect = modifier->GetModifier_PlayEffect();
        if (effect == nullptr || effect->GetPlayEffect() != playEffect ||
            (excludeStatic && modifier->GetDuration() == Cards::Duration_Static))
            continue;
        const CardFilter* const filter = effect->GetFilter();
        if (!CardModifier_PlayEffect::IsFiltered(playEffect) || filter == nullptr)
            return effect;
        if (filter->IsCardValid(card, m_pCard) || filter->IsCardValid(card, effect->GetEffectCard()))
            return effect;
    }
    return nullptr;
}

namespace
{
// Whether a global-effect modifier reaches card (see HasGlobalEffect).
bool GlobalEffectApplies(const CardModifier_GlobalEffect* effect, const Card* card, const Card* owner)
{
    if (card == nullptr)
        return true;
    if (card->GetLocation() == Cards::Loc_InPlay &&
        card->HasPlayEffect(CardModifier_PlayEffect::Ward, effect->GetEffectCard(), false) != nullptr)
        return false;
    if (!CardModifier_GlobalEffect::IsFiltered(effect->GetGlobalEffect()) || effect->GetFilter() == nullptr)
        return true;
    return effect->GetFilter()->IsCardValid(card, owner);
}
} // namespace

bool CardModifierList::HasGlobalEffect(CardModifier_GlobalEffect::GlobalEffect globalEffect, const Card* card) const
{
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_GlobalEffect* const effect = modifier->GetModifier_GlobalEffect();
        if (effect != nullptr && effect->GetGlobalEffect() == globalEffect &&
            GlobalEffectApplies(effect, card, m_pCard))
            return true;
    }
    return false;
}

void CardModifierList::GetGlobalEffects(CardModifier_GlobalEffect::GlobalEffect globalEffect, const Card* card,
                                        Vector<const CardModifier*>& out) const
{
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_GlobalEffect* const effect = modifier->GetModifier_GlobalEffect();
        if (effect != nullptr && effect->GetGlobalEffect() == globalEffect &&
            GlobalEffectApplies(effect, card, m_pCard))
            out.PushBack(modifier);
    }
}

// ---------------------------------------------------------------------------
// [Counters]
// ---------------------------------------------------------------------------

void CardModifierList::AddCounter(CardModifier_Counter::CounterType type, S32 count, EAbility ownerAbility)
{
    if (m_pCard != nullptr &&
        m_pCard->HasPlayEffect(CardModifier_PlayEffect::CannotPutCounter, nullptr, false) != nullptr)
        return;
    for (CardModifier* modifier : m_modifiers)
    {
        if (modifier->GetType() != CardModifier::MT_Counter)
            continue;
        CardModifier_Counter* const counter = static_cast<CardModifier_Counter*>(modifier);
        if (type == CardModifier_Counter::Any || counter->GetCounterType() == type)
        {
            counter->AddCount(count);
            return;
        }
    }
    if (type != CardModifier_Counter::Any)
        AddModifier(QUILL_NEW(CardModifier_Counter, type, count, m_pCard, ownerAbility));
}

void CardModifierList::RemoveCounter(CardModifier_Counter::CounterType type, S32 count)
{
    for (U32 index = 0; index < m_modifiers.Size();)
    {
        CardModifier* const modifier = m_modifiers[index];
        CardModifier_Counter* const counter =
            modifier->GetType() == CardModifier::MT_Counter ? static_cast<CardModifier_Counter*>(modifier) : nullptr;
        if (counter == nullptr || !(type == CardModifier_Counter::Any || counter->GetCounterType() == type))
        {
            ++index;
            continue;
        }
        if (count == AllCounters)
        {
            TakeModifier(index);
            continue;
        }
        counter->RemoveCount(count);
        ++index;
    }
}

S32 CardModifierList::GetCounter(CardModifier_Counter::CounterType mask) const
{
    S32 total = 0;
    for (const CardModifier* modifier : m_modifiers)
    {
        const CardModifier_Counter* const counter = modifier->GetModifier_Counter();
        if (counter != nullptr && (counter->GetCounterType() & mask) != 0)
            total = SaturatedSum(total, counter->GetCount());
    }
    return total;
}

// ---------------------------------------------------------------------------
// [Reading]
// ---------------------------------------------------------------------------

void CardModifierList::ReadAbilities(rapidxml::xml_node<char>* element, bool attachTemplate)
{
    if (element == nullptr)
        return;
    for (rapidxml::xml_node<char>* child = element->first_node("Ability"); child != nullptr;
         child = child->next_sibling("Ability"))
        ParseAbility(child, attachTemplate);
}

S32 CardModifierList::ParseAbility(rapidxml::xml_node<char>* abilityElement, bool attachTemplate)
{
    const char* const type = RapidXMLUtility::GetAttribute(abilityElement, "Type");
    const EAbility ability = AbilityDef::GetAbilityFromString(type);
    if (ability == Ability_Invalid)
    {
        GameplayReport::Warning("Unknown ability %s", type != nullptr ? type : "");
        return 0;
    }
    const bool remove = RapidXMLUtility::CheckAttributeEqual(abilityElement, "Remove", "True");
    IntOperator value;
    U32 variableBinding = 0;
    if (const char* const valueText = RapidXMLUtility::GetAttribute(abilityElement, "Value"))
    {
        if (Vimble::Zar::StringCompareN(valueText, "Variable", 8) == 0)
        {
            const S32 slot = TypeHelper::GetVariableIndexFromString(valueText);
            const bool variableIndexSupported = slot >= 0;
            QUILL_ASSERT_MSG(variableIndexSupported, "card/cardxml",
                             "Ability got a variable with an unsupported index.");
            if (variableIndexSupported)
                variableBinding = static_cast<U32>(CardModifier::FirstVariableCode + slot);
        }
        else
        {
            value = IntOperator(valueText, IntOperator::Add);
        }
    }
    CardModifier_Ability* const modifier = QUILL_NEW(CardModifier_Ability, ability, variableBinding, value,
                                                     Cards::Duration_Static, m_pCard, remove, ability, false, false);
    if (modifier == nullptr)
        return 0;
    m_modifiers.PushBack(modifier);
    if (attachTemplate)
        CardManager::Instance()->AttachAbilityTemplate(modifier, m_pCard);
    return 0;
}

// ---------------------------------------------------------------------------
// [Hooks]
// ---------------------------------------------------------------------------

void CardModifierList::MarkOwner(bool removed) const
{
    if (removed && m_pCard != nullptr)
        m_pCard->NeedUpdate();
}

bool CardModifierList::IsOwnerControllerCurrentPlayer() const
{
    Quill* const controller = Quill::GetExisting();
    const EPlayers current = controller != nullptr ? controller->GetCurrentPlayer() : Player_1;
    return m_pCard->GetController() == current;
}

void CardModifierList::OnTurnBegin(U32)
{
    if (!m_bExpireOnEvents || m_pCard == nullptr)
        return;
    MarkOwner(RemoveModifiersWithDuration(IsOwnerControllerCurrentPlayer() ? Cards::Duration_UntilYourNextTurn
                                                                           : Cards::Duration_UntilEnemyNextTurn));
}

void CardModifierList::OnTurnEnd()
{
    if (!m_bExpireOnEvents)
        return;
    MarkOwner(RemoveModifiersWithDuration(Cards::Duration_UntilEndOfTurn));
    if (m_pCard == nullptr)
        return;
    MarkOwner(RemoveModifiersWithDuration(IsOwnerControllerCurrentPlayer() ? Cards::Duration_UntilYourEndOfTurn
                                                                           : Cards::Duration_UntilEnemyEndOfTurn));
}

void CardModifierList::OnPostDamage(Card*, Damage& dealt, Damage&, Card* damaged)
{
    if (!m_bExpireOnEvents || m_pCard == nullptr || damaged != m_pCard || dealt.GetAmount() <= 0)
        return;
    MarkOwner(RemoveModifiersWithDuration(Cards::Duration_UntilDamaged));
}

void CardModifierList::OnPostPlay(Card* card, EPlayers)
{
    if (card != nullptr && card->GetType() == Cards::Type_Spell)
        MarkOwner(RemoveModifiersWithDuration(Cards::Duration_UntilPlaySpellThisTurn));
}

void CardModifierList::OnPostDeploy(Card* card)
{
    if (card != nullptr && card->GetType() == Cards::Type_Creature)
        MarkOwner(RemoveModifiersWithDuration(Cards::Duration_UntilDeployThisTurn));
}

void CardModifierList::OnPreCardLeavePlay(Card* card)
{
    if (m_pCard == nullptr || card == m_pCard)
        return;
    EraseModifiersWhere([card](const CardModifier* modifier)
                        { return modifier->GetEffectCard() == card && !modifier->GetPersistUntilDuration(); });
}
