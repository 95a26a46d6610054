// BattlegroundQuery: which cells of the board an effect, a target or the rule
// set asks for: a coordinate system (absolute, or one side's logical lines),
// a set of query types, a line and a column, the side, a required lock state
// and a mask of what the cells must hold. A plain value passed by copy; the
// board resolves it (Battleground::QueryBattlegroundPosition(s)).
#pragma once

#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/BitEnumOperators.h"
#include "vimble/core/Types.h"

class QUILL_API BattlegroundQuery
{
public:
    enum CoordinateType : Vimble::S32
    {
        CO_Absolute = 0,
        CO_Logical = 1, // line 0 the side's front line, 1 its back line
    };

    // Bits; each adds its cells, in this order. 4 names no type.
    enum QueryType : Vimble::S32
    {
        QT_None = 0,
        QT_Single = 1,
        QT_Adjacent = 2,
        QT_Line = 8,
        QT_Column = 16,
        QT_AdjacentColumn = 32,
        QT_AdjacentLine = 64,
        QT_AllInFrontOf = 128,
        QT_All = 256,
        QT_AllIncludingNeutral = 512,
    };

    // Absolute, no type, cell (0, 0), Player_Invalid, any state, any contents.
    BattlegroundQuery();
    // A logical query takes line as an absolute line and stores logical line 1
    // for the back lines 0 and 3, 0 for any other value.
    BattlegroundQuery(CoordinateType coordinate, EPlayers player, QueryType type, Vimble::S32 column, Vimble::S32 line,
                      BattlegroundPosition::PosState state,
                      BattlegroundPosition::E_BattlegroundPositionState stateMask);
    // The cell's logical query with this type, state and mask; a null cell
    // keeps the defaults for the rest.
    BattlegroundQuery(const BattlegroundPosition* cell, QueryType type, BattlegroundPosition::PosState state,
                      BattlegroundPosition::E_BattlegroundPositionState stateMask);

    CoordinateType m_coordinate;
    QueryType m_type;
    Vimble::S32 m_line;
    Vimble::S32 m_column;
    EPlayers m_player;
    BattlegroundPosition::PosState m_state;
    BattlegroundPosition::E_BattlegroundPositionState m_stateMask;
};

QUILL_BIT_ENUM_OPERATORS(BattlegroundQuery::QueryType)
