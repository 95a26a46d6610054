#include "rulekeep/card/cardscontainer/battleground/BattlegroundQuery.h"

BattlegroundQuery::BattlegroundQuery()
    : m_coordinate(CO_Absolute)
    , m_type(QT_None)
    , m_line(0)
    , m_column(0)
    , m_player(Player_Invalid)
    , m_state(BattlegroundPosition::PosState_Open)
    , m_stateMask(BattlegroundPosition::DontCare)
{
}

BattlegroundQuery::BattlegroundQuery(CoordinateType coordinate, EPlayers player, QueryType type, Vimble::S32 column,
                                     Vimble::S32 line, BattlegroundPosition::PosState state,
                                     BattlegroundPosition::E_BattlegroundPositionState stateMask)
    : m_coordinate(coordinate)
    , m_type(type)
    , m_line(line)
    , m_column(column)
    , m_player(player)
    , m_state(state)
    , m_stateMask(stateMask)
{
    if (coordinate == CO_Logical)
        m_line = (line == 0 || line == 3) ? 1 : 0;
}

BattlegroundQuery::BattlegroundQuery(const BattlegroundPosition* cell, QueryType type,
                                     BattlegroundPosition::PosState state,
                                     BattlegroundPosition::E_BattlegroundPositionState stateMask)
    : BattlegroundQuery()
{
    if (cell)
    {
        const BattlegroundQuery logical = cell->GetLogicalQuery();
        m_coordinate = logical.m_coordinate;
        m_line = logical.m_line;
        m_column = logical.m_column;
        m_player = logical.m_player;
    }
    m_type = type;
    m_state = state;
    m_stateMask = stateMask;
}
