#include "rulekeep/card/cardmodifiers/CardModifierList.h"

#include "rulekeep/card/Card.h"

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
    , m_pCard(nullptr)
    , m_bExpireOnEvents(other.m_bExpireOnEvents)
    , m_Abilities(other.m_Abilities)
    , m_PlayEffects(other.m_PlayEffects)
{
    SetCard(other.m_pCard);
}

CardModifierList& CardModifierList::operator=(const CardModifierList& other)
{
    if (this == &other)
        return *this;
    SetCard(other.m_pCard);
    m_bExpireOnEvents = other.m_bExpireOnEvents;
    m_Abilities = other.m_Abilities;
    m_PlayEffects = other.m_PlayEffects;
    return *this;
}

CardModifierList::~CardModifierList() = default;

bool CardModifierList::operator==(const CardModifierList& other) const
{
    return m_pCard == other.m_pCard && m_bExpireOnEvents == other.m_bExpireOnEvents;
}

void CardModifierList::SetCard(Card* card)
{
    m_pCard = card;
    SetParent(card);
}

void CardModifierList::AddAbilityModifier(EAbility ability, Cards::Duration duration, bool remove)
{
    m_Abilities.PushBack(AbilityMark{ability, duration, remove});
}

void CardModifierList::AddPlayEffectModifier(CardModifier_PlayEffect::PlayEffect playEffect, Cards::Duration duration)
{
    m_PlayEffects.PushBack(PlayEffectMark{playEffect, duration});
}

bool CardModifierList::HasAbility(EAbility ability, bool skipStatic) const
{
    bool found = false;
    for (const AbilityMark* mark = m_Abilities.Begin(); mark != m_Abilities.End(); ++mark)
    {
        if (mark->m_eAbility != ability || (skipStatic && mark->m_eDuration == Cards::Duration_Static))
            continue;
        if (mark->m_bRemove)
            return false;
        found = true;
    }
    return found;
}

bool CardModifierList::HasPlayEffect(CardModifier_PlayEffect::PlayEffect playEffect, bool skipStatic) const
{
    for (const PlayEffectMark* mark = m_PlayEffects.Begin(); mark != m_PlayEffects.End(); ++mark)
    {
        if (mark->m_ePlayEffect == playEffect && !(skipStatic && mark->m_eDuration == Cards::Duration_Static))
            return true;
    }
    return false;
}
