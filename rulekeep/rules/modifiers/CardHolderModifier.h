// CardHolderModifier (Type "CardHolder"): cards a rule creates before the
// first turn, for one side, on the board (in play without a cell) or on top
// of the event deck in the order listed, which fixes the order in which the
// events of the duel appear. Acts once while switched on, then switches
// itself off. Rules thread only.
#pragma once

#include "rulekeep/rules/modifiers/RuleModifier.h"
#include "rulekeep/typesdef/RulesEnums.h"

class CardHolderModifier : public RuleModifier
{
public:
    // "Zone" (a zone name, 0 when absent), "Player" (a side name, else
    // Player_1) and the "Card" children up to the first unknown one.
    CardHolderModifier(Rule* owner, XmlNode* node);

    // Nothing while inactive or without cards. "Battleground": each card is
    // made for the side and put in play; "Events": each card is put on the
    // event deck, the first listed on top, and the event sequence restarts.
    // Any other zone makes no card. Then switched off.
    void Apply() override;

    Zones::Zone GetZone() const { return m_Zone; }
    const Vector<DB_CARD_ID>& GetCards() const { return m_Cards; }

private:
    Zones::Zone m_Zone;
    Vector<DB_CARD_ID> m_Cards;
};
