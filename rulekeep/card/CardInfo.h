// CardInfo: the values of a card as the host shows them: cost, level
// requirements, attack, retaliation, hit points and a copy of the card's
// effective modifiers. The card refreshes it after each game step; the host
// reads it through const pointers. Rules thread only.
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifierList.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/typesdef/Level.h"
#include "vimble/core/Types.h"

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

private:
    // Cost and levels are the card's own to write.
    friend class Card;

    Vimble::S32 m_iCost = 0;
    Cards::Level m_Levels;
    Vimble::S32 m_iAttack = 0;
    Vimble::S32 m_iRetaliate = 0;
    Vimble::S32 m_iRemainingHP = 0;
    Vimble::S32 m_iMaxHP = 0;
    CardModifierList m_Modifiers;
};
