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
{
    SetCard(other.m_pCard);
}

CardModifierList& CardModifierList::operator=(const CardModifierList& other)
{
    if (this == &other)
        return *this;
    SetCard(other.m_pCard);
    m_bExpireOnEvents = other.m_bExpireOnEvents;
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
