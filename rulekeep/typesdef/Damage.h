// Damage: one damage event of a duel, how much, of what kind (Damage::Flags:
// how it was dealt, by which card type, of which element) and from which
// card. Built by whoever deals it, passed through the damage hooks, applied by
// the target's damageable component; the host reads it in CardDamaged, so the
// field order is part of the interface. A plain value; rules thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/BitEnumOperators.h"
#include "vimble/core/Types.h"

class Card;

class QUILL_API Damage
{
public:
    enum Flags : Vimble::S32
    {
        None = 0,
        Attack = 0x1,
        Retaliate = 0x2,
        Combat = 0x3, // Attack or Retaliate
        Melee = 0x4,
        Flyer = 0x8,
        Shooter = 0x10,
        Magic = 0x20,
        Splash = 0x40,
        Explode = 0x80,
        Mirror = 0x100,
        Creature = 0x400,
        Fortune = 0x800,
        Spell = 0x1000,
        Hero = 0x2000,
        Event = 0x4000,
        Air = 0x8000,
        Earth = 0x10000,
        Fire = 0x20000,
        Water = 0x40000,
        Dark = 0x80000,
        Light = 0x100000,
        Prime = 0x200000,
        PassedOn = 0x400000,    // no keyword: an ability passed the damage on to another card
        FirstTarget = 0x800000, // no keyword: attack damage to the first target of an attack
        All = 0xFFFFFF,         // bits 0 to 23, Building excluded
        Building = 0x1000000,
    };

    Damage(Vimble::S32 amount, Flags flags, Card* source)
        : m_iAmount(amount)
        , m_eFlags(flags)
        , m_pSource(source)
        , m_bReversed(false)
    {
    }

    Vimble::S32 GetAmount() const { return m_iAmount; }
    // A negative amount is stored as 0.
    void SetAmount(Vimble::S32 amount) { m_iAmount = amount < 0 ? 0 : amount; }

    Flags GetFlags() const { return m_eFlags; }
    // True when any bit of flags is set.
    bool HasFlag(Flags flags) const
    {
        return (static_cast<Vimble::U32>(m_eFlags) & static_cast<Vimble::U32>(flags)) != 0;
    }

    Card* GetSource() const { return m_pSource; }

    // A reversed damage heals its target and raises no post-damage event.
    bool IsReversed() const { return m_bReversed; }
    void SetReversed(bool reversed) { m_bReversed = reversed; }

    // The damage-flag test of triggers and damage modifiers: include All
    // matches every damage; include holding both Attack and Retaliate matches
    // either (both bits leave both sides when the damage has one); then the
    // damage has every include bit and no exclude bit.
    static bool MatchesFlags(Flags damageFlags, Flags include, Flags exclude);

    // The flags of a "|" list of keywords (case-free); null gives None. The
    // first unknown word is an error and ends the reading with the flags
    // gathered so far.
    static Flags GetFlagsFromString(const char* list);

private:
    Vimble::S32 m_iAmount;
    Flags m_eFlags;
    Card* m_pSource;
    bool m_bReversed;
};
QUILL_BIT_ENUM_OPERATORS(Damage::Flags)
