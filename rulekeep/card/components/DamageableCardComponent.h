// DamageableCardComponent: the hit points of a hero or a creature, kept as a
// base maximum and a damage count: it changes damage by the global and own
// damage modifiers, applies damage and healing, tells when the card is dead,
// records all damage received and the enemy creature that dealt it, and
// reports the defeat of a hero's owner to the controller. Owned by its card,
// which reaches it through Card::GetDamageableComponent. Rules thread only.
#pragma once

#include "rulekeep/entity/GameEntity.h"
#include "vimble/core/Types.h"

class Card;
class Damage;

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
    // The base maximum through the maximum-HP modifiers of the card's
    // effective list.
    Vimble::S32 GetMaxHP() const;
    Vimble::S32 GetDamage() const { return m_iDamage; }
    Vimble::S32 GetRemainingHP() const;
    bool IsAlive() const { return m_iDamage < GetMaxHP(); }
    // A rise adds to the total damage received; a hero that is then dead
    // makes its owner lose.
    void SetDamage(Vimble::S32 damage);

    // Changes a damage by the global ModifyDamage effects of its source's
    // hero and the card's own damage modifiers, without applying it; an
    // INFINITE damage is left alone and becomes the remaining hit points.
    void ModifyDamage(Damage& damage);
    // The whole procedure for one damage: nothing out of play; modified; not
    // applied against a warding card; otherwise OnPreDamage, then healing for
    // a reversed damage or damage counted with its source, then OnPostDamage
    // when not reversed. Answers the final amount.
    Vimble::S32 TakeDamage(Damage& damage);
    // Removes up to amount of damage and tells the host how much.
    void Heal(Vimble::S32 amount);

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
