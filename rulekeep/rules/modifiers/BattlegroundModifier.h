// BattlegroundModifier (Type "Battleground"): cards a rule places on board
// cells and cells it locks before the first turn. The cells are found by
// board queries when the rule is read and kept as coordinates, so they serve
// every duel's board. Acts whenever applied, switched on or not. Rules thread
// only.
#pragma once

#include "rulekeep/card/DB_CARD_ID.h"
#include "rulekeep/rules/modifiers/RuleModifier.h"

class BattlegroundQuery;

// One cell of the board by absolute coordinates, with the card placed there
// (none for a locked cell).
struct PositionCardEntry
{
    Vimble::S32 m_Column;
    Vimble::S32 m_Line;
    DB_CARD_ID m_Card;
};

class BattlegroundModifier : public RuleModifier
{
public:
    // Each "Position" child: a query from "Coordinate" and "QueryType" (both
    // required, else the position is skipped) with "Line", "Column" and
    // "Player"; its first "Action" with "Locked" "true" locks every cell
    // found, its first "CardRef" with a known "Name" places that card on
    // every cell found.
    BattlegroundModifier(Rule* owner, XmlNode* node);

    // Deploys each placed card on its cell for the cell's side, not counted
    // as deployed this turn; then locks the locked cells.
    void Apply() override;

    const Vector<PositionCardEntry>& GetPlacements() const { return m_Placements; }
    const Vector<PositionCardEntry>& GetLockedPositions() const { return m_LockedPositions; }

private:
    // False when the position names no coordinate system or no query type.
    static bool ReadQuery(XmlNode* position, BattlegroundQuery& query);
    // Appends an entry of card for every cell the query finds, in board order.
    static void AddEntries(const BattlegroundQuery& query, DB_CARD_ID card, Vector<PositionCardEntry>& out);

    Vector<PositionCardEntry> m_Placements;
    Vector<PositionCardEntry> m_LockedPositions;
};
