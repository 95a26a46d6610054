// DamageableCardComponent: the hit points of a hero or a creature, kept as a
// base maximum and a damage count, with the record of all damage received and
// of the enemy creature that dealt it. Owned by its card, which reaches it
// through Card::GetDamageableComponent. For now it keeps and sets these
// values; taking damage, healing and a hero's defeat join with combat and
// effects. Rules thread only.
#pragma once

#include "rulekeep/entity/GameEntity.h"
#include "vimble/core/Types.h"

class Card;

class DamageableCardComponent : public GameEntity
{
public:
    explicit DamageableCardComponent(Card* card);
    // Every value copied, bound to the same card; a new entity.
    DamageableCardComponent(const DamageableCardComponent& other);
    DamageableCardComponent& operator=(const DamageableCardComponent&) = delete;
    ~DamageableCardComponent() override;

    // A copy bound to another card, or null when it cannot be allocated.
    DamageableCardComponent* Clone(Card* card) const;

    Card* GetCard() const { return m_pCard; }
    void SetCard(Card* card) { m_pCard = card; }

    // The maximum before modifiers.
    Vimble::S32 GetBaseMaxHP() const { return m_iBaseMaxHP; }
    void SetBaseMaxHP(Vimble::S32 maxHP) { m_iBaseMaxHP = maxHP; }
    // The maximum hit points (the base until maximum-HP modifiers join).
    Vimble::S32 GetMaxHP() const { return m_iBaseMaxHP; }
    Vimble::S32 GetDamage() const { return m_iDamage; }
    Vimble::S32 GetRemainingHP() const { return GetMaxHP() - m_iDamage; }
    bool IsAlive() const { return m_iDamage < GetMaxHP(); }
    // A rise of the damage count adds to the total damage received.
    void SetDamage(Vimble::S32 damage);

    Vimble::S32 GetTotalDamageReceived() const { return m_iTotalDamageReceived; }
    Vimble::U32 GetLastDamageSource() const { return m_uLastDamageSource; }
    bool IsUniqueUnitDamageSource() const { return m_bUniqueUnitDamageSource; }

private:
    Card* m_pCard; // not owned
    Vimble::S32 m_iTotalDamageReceived;
    Vimble::S32 m_iBaseMaxHP;
    Vimble::S32 m_iDamage;
    Vimble::U32 m_uLastDamageSource;
    bool m_bUniqueUnitDamageSource;
};
