#include "rulekeep/card/components/DamageableCardComponent.h"

#include "rulekeep/memory/QuillMemory.h"

DamageableCardComponent::DamageableCardComponent(Card* card)
    : m_pCard(card)
    , m_iTotalDamageReceived(0)
    , m_iBaseMaxHP(0)
    , m_iDamage(0)
    , m_uLastDamageSource(0)
    , m_bUniqueUnitDamageSource(true)
{
}

DamageableCardComponent::DamageableCardComponent(const DamageableCardComponent& other)
    : GameEntity(other)
    , m_pCard(other.m_pCard)
    , m_iTotalDamageReceived(other.m_iTotalDamageReceived)
    , m_iBaseMaxHP(other.m_iBaseMaxHP)
    , m_iDamage(other.m_iDamage)
    , m_uLastDamageSource(other.m_uLastDamageSource)
    , m_bUniqueUnitDamageSource(other.m_bUniqueUnitDamageSource)
{
}

DamageableCardComponent::~DamageableCardComponent() = default;

DamageableCardComponent* DamageableCardComponent::Clone(Card* card) const
{
    DamageableCardComponent* const copy = QUILL_NEW(DamageableCardComponent, *this);
    if (copy != nullptr)
        copy->SetCard(card);
    return copy;
}

void DamageableCardComponent::SetDamage(Vimble::S32 damage)
{
    if (damage == m_iDamage)
        return;
    if (damage > m_iDamage)
        m_iTotalDamageReceived += damage - m_iDamage;
    m_iDamage = damage;
}
