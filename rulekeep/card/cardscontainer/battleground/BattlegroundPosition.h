// BattlegroundPosition: one cell of the five-by-five board, with its absolute
// line and column, its lock state and the cards on it (at most one of each
// card type: a unit, a building, a spell). The board owns its 25 cells; the
// host reads them through the const members. A game command names a cell
// "Battleground<id>". Rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/IGameCommandParameter.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/BitEnumOperators.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

class BattlegroundQuery;
class Card;

class QUILL_API BattlegroundPosition : public IGameCommandParameter
{
public:
    // Lines 0-3 and columns 0-3 are the playing field; line 4 and column 4 are
    // neutral.
    static constexpr Vimble::S32 Size = 5;
    static constexpr Vimble::S32 NeutralIndex = 4;

    enum PosState : Vimble::S32
    {
        PosState_Open = 0,
        PosState_Locked = 1,
    };

    // What a cell must hold; every set bit is a condition (0: any cell).
    enum E_BattlegroundPositionState : Vimble::S32
    {
        DontCare = 0,
        NoUnit = 1,
        WithUnit = 2,
        NoSpell = 4,
        WithSpell = 8,
        NoBuilding = 16,
        WithBuilding = 32,
    };

    BattlegroundPosition();
    BattlegroundPosition(const BattlegroundPosition& other) = default;
    BattlegroundPosition& operator=(const BattlegroundPosition& other) = default;

    // "Battleground<id>", id = line * 5 + column.
    Vimble::VimbleStringA ToString() const override;
    virtual ~BattlegroundPosition();

    // A second card of a type already on the cell reports and is added all the same.
    void AddCard(Card* card);
    void RemoveCard(const Card* card);
    bool ContainsCard(const Card* card) const;
    // A card whose type equals type.
    bool ContainsCardOfType(Cards::Type type) const;
    // The first card of exactly that type, or null.
    Card* GetCard(Cards::Type type);
    const Card* GetCard(Cards::Type type) const;
    Vector<Card*>& GetCards() { return m_cards; }
    const Vector<Card*>& GetCards() const { return m_cards; }
    // Forgets the cards; deletes none.
    void ClearCards() { m_cards.Clear(); }
    void ClearAndDeleteCards();

    Vimble::S32 GetLine() const { return m_line; }
    void SetLine(Vimble::S32 line) { m_line = line; }
    Vimble::S32 GetColumn() const { return m_column; }
    void SetColumn(Vimble::S32 column) { m_column = column; }
    PosState GetState() const { return m_state; }
    void SetState(PosState state) { m_state = state; }
    // line * 5 + column.
    Vimble::U32 GetID() const;

    bool IsNeutralLine() const { return m_line > 3; }
    bool IsNeutralColumn() const { return m_column > 3; }
    bool IsNeutral() const { return IsNeutralLine() || IsNeutralColumn(); }
    // Player_Both on a neutral cell, Player_2 on lines 0-1, Player_1 on lines 2-3.
    EPlayers GetPlayer() const;
    // Both cells have the same owner (two neutral cells are on the same side).
    bool IsSameSide(const BattlegroundPosition* other) const;

    // Never from a neutral cell: the other cell one line away in this column
    // (adjacentLine) or one column away on this line (adjacentColumn).
    bool IsAdjacent(const BattlegroundPosition* other, bool adjacentLine, bool adjacentColumn) const;
    // Line distance plus column distance is 1.
    static bool IsAdjacent(const BattlegroundPosition& first, const BattlegroundPosition& second);
    // Both cards stand on adjacent cells.
    static bool IsAdjacent(const Card* first, const Card* second);

    // The cell satisfies every condition of the mask.
    bool IsValidBattlegroundPositionState(E_BattlegroundPositionState mask) const;
    // The cell from its owner's point of view: CO_Logical, QT_Single, line 1
    // for the back lines 0 and 3 and 0 otherwise, Player_2 on lines 0-1 and
    // Player_1 otherwise (so the neutral line reads as Player_1's front line).
    BattlegroundQuery GetLogicalQuery() const;

private:
    Vimble::S32 m_column;
    Vimble::S32 m_line;
    PosState m_state;
    Vector<Card*> m_cards;
};

QUILL_BIT_ENUM_OPERATORS(BattlegroundPosition::E_BattlegroundPositionState)
