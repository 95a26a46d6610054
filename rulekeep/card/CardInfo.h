// CardInfo: the values of a card as the host shows them: cost, level
// requirements, attack, retaliation, hit points, a copy of the card's
// effective modifiers and static abilities, and its visual statuses. The card
// refreshes it after each game step; the host reads it through const
// pointers. Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifierList.h"
#include "rulekeep/card/cardmodifiers/CardModifier_Ability.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/Level.h"
#include "vimble/core/Types.h"

namespace Cards
{
// One visual status of a card: its code and its value (0 where the status
// has none).
struct VSEStruct
{
    Vimble::S32 m_iCode;
    Vimble::S32 m_iValue;

    bool operator==(const VSEStruct& other) const = default;
};
} // namespace Cards

class QUILL_API CardInfo
{
public:
    CardInfo() = default;
    CardInfo(const CardInfo& other) = default;
    CardInfo& operator=(const CardInfo& other) = default;

    Vimble::S32 GetCost() const { return m_iCost; }
    Vimble::S32 GetMight() const { return m_Levels[Resource_Might]; }
    Vimble::S32 GetMagic() const { return m_Levels[Resource_Magic]; }
    // The third level, Destiny.
    Vimble::S32 GetMovement() const { return m_Levels[Resource_Destiny]; }

    // Written by the creature and hero cards.
    Vimble::S32 GetAttack() const { return m_iAttack; }
    void SetAttack(Vimble::S32 attack) { m_iAttack = attack; }
    Vimble::S32 GetRetaliate() const { return m_iRetaliate; }
    void SetRetaliate(Vimble::S32 retaliate) { m_iRetaliate = retaliate; }
    Vimble::S32 GetRemainingHP() const { return m_iRemainingHP; }
    void SetRemainingHP(Vimble::S32 remainingHP) { m_iRemainingHP = remainingHP; }
    Vimble::S32 GetMaxHP() const { return m_iMaxHP; }
    void SetMaxHP(Vimble::S32 maxHP) { m_iMaxHP = maxHP; }

    const CardModifierList& GetModifiers() const { return m_Modifiers; }
    CardModifierList& GetModifiers() { return m_Modifiers; }
    const Vector<CardModifier_Ability>& GetAbilities() const { return m_Abilities; }
    const Vector<Cards::VSEStruct>& GetVisualStatus() const { return m_VisualStatus; }

private:
    // Cost, levels, abilities and statuses are the card's own to write.
    friend class Card;

    Vimble::S32 m_iCost = 0;
    Cards::Level m_Levels;
    Vimble::S32 m_iAttack = 0;
    Vimble::S32 m_iRetaliate = 0;
    Vimble::S32 m_iRemainingHP = 0;
    Vimble::S32 m_iMaxHP = 0;
    CardModifierList m_Modifiers;
    Vector<CardModifier_Ability> m_Abilities;
    Vector<Cards::VSEStruct> m_VisualStatus;
};
