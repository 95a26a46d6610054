#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"

#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundQuery.h"

#include "support/RecordingAssertHandler.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>

using RulekeepTest::RulesLibraryScope;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
class BattlegroundPositionTest : public ::testing::Test
{
protected:
    BattlegroundPosition& Cell(S32 line, S32 column) { return *m_Board.GetAbsoluteBattlegroundPosition(line, column); }

    RulesLibraryScope m_Rules;
    Battleground m_Board;
};

TEST_F(BattlegroundPositionTest, TextFormNamesTheCellById)
{
    struct Case
    {
        S32 line;
        S32 column;
        const char* text;
    } const cases[] = {
        {0, 0, "Battleground0"},
        {2, 3, "Battleground13"},
        {3, 2, "Battleground17"},
        {4, 4, "Battleground24"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(Cell(c.line, c.column).ToString().CZar(), c.text);
        EXPECT_EQ(m_Board.GetPositionFromID(Battleground::GetIDFromPosition(&Cell(c.line, c.column))),
                  &Cell(c.line, c.column));
    }
}

TEST_F(BattlegroundPositionTest, SidesAndNeutralCells)
{
    struct Case
    {
        S32 line;
        S32 column;
        EPlayers owner;
        bool neutralLine;
        bool neutralColumn;
    } const cases[] = {
        {0, 0, Player_2, false, false},  {1, 3, Player_2, false, false},   {2, 0, Player_1, false, false},
        {3, 3, Player_1, false, false},  {4, 0, Player_Both, true, false}, {0, 4, Player_Both, false, true},
        {4, 4, Player_Both, true, true},
    };
    for (const Case& c : cases)
    {
        const BattlegroundPosition& cell = Cell(c.line, c.column);
        EXPECT_EQ(cell.GetPlayer(), c.owner) << c.line << "," << c.column;
        EXPECT_EQ(cell.IsNeutralLine(), c.neutralLine);
        EXPECT_EQ(cell.IsNeutralColumn(), c.neutralColumn);
    }
    EXPECT_TRUE(Cell(4, 0).IsSameSide(&Cell(0, 4)));
    EXPECT_TRUE(Cell(0, 0).IsSameSide(&Cell(1, 3)));
    EXPECT_FALSE(Cell(1, 0).IsSameSide(&Cell(2, 0)));
    EXPECT_FALSE(Cell(1, 0).IsSameSide(nullptr));
}

TEST_F(BattlegroundPositionTest, AdjacencyOfTheCells)
{
    struct Case
    {
        S32 fromLine, fromColumn, toLine, toColumn;
        bool line, column;
        bool expected;
        bool expectedStatic;
    } const cases[] = {
        {2, 3, 1, 3, true, false, true, true},  {2, 3, 3, 3, true, true, true, true},
        {2, 3, 2, 2, false, true, true, true},  {2, 3, 2, 4, false, true, true, true},
        {2, 3, 2, 2, true, false, false, true}, {2, 3, 1, 2, true, true, false, false},
        {2, 3, 2, 3, true, true, false, false}, {3, 2, 4, 2, true, false, true, true},
        {4, 2, 3, 2, true, false, false, true}, {0, 1, 2, 1, true, true, false, false},
    };
    for (const Case& c : cases)
    {
        const BattlegroundPosition& from = Cell(c.fromLine, c.fromColumn);
        const BattlegroundPosition& to = Cell(c.toLine, c.toColumn);
        EXPECT_EQ(from.IsAdjacent(&to, c.line, c.column), c.expected)
            << c.fromLine << c.fromColumn << " to " << c.toLine << c.toColumn;
        EXPECT_EQ(BattlegroundPosition::IsAdjacent(from, to), c.expectedStatic);
    }
    EXPECT_FALSE(Cell(2, 3).IsAdjacent(nullptr, true, true));
}

TEST_F(BattlegroundPositionTest, LogicalQueryOfACell)
{
    struct Case
    {
        S32 line;
        S32 column;
        S32 logicalLine;
        EPlayers player;
    } const cases[] = {
        {0, 1, 1, Player_2}, {1, 1, 0, Player_2}, {2, 3, 0, Player_1}, {3, 0, 1, Player_1}, {4, 2, 0, Player_1},
    };
    for (const Case& c : cases)
    {
        const BattlegroundQuery query = Cell(c.line, c.column).GetLogicalQuery();
        EXPECT_EQ(query.m_coordinate, BattlegroundQuery::CO_Logical);
        EXPECT_EQ(query.m_type, BattlegroundQuery::QT_Single);
        EXPECT_EQ(query.m_line, c.logicalLine);
        EXPECT_EQ(query.m_column, c.column);
        EXPECT_EQ(query.m_player, c.player);
        EXPECT_EQ(m_Board.QueryBattlegroundPosition(query), &Cell(c.line == 4 ? 2 : c.line, c.column));
    }
}

TEST_F(BattlegroundPositionTest, ContentsAndStateMasks)
{
    CardUnit unit(GP_CARD_ID(1), "Unit");
    CardSpell spell(GP_CARD_ID(2), "Spell");
    BattlegroundPosition& cell = Cell(2, 2);
    cell.AddCard(&unit);
    cell.AddCard(&spell);
    EXPECT_EQ(cell.GetCard(Cards::Type_Creature), &unit);
    EXPECT_EQ(cell.GetCard(Cards::Type_Building), nullptr);
    EXPECT_TRUE(cell.ContainsCard(&spell));

    using Mask = BattlegroundPosition::E_BattlegroundPositionState;
    struct Case
    {
        Mask mask;
        bool expected;
    } const cases[] = {
        {BattlegroundPosition::DontCare, true},
        {BattlegroundPosition::WithUnit, true},
        {BattlegroundPosition::NoUnit, false},
        {BattlegroundPosition::WithUnit | BattlegroundPosition::NoBuilding, true},
        {BattlegroundPosition::WithSpell | BattlegroundPosition::WithBuilding, false},
        {BattlegroundPosition::NoSpell, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell.IsValidBattlegroundPositionState(c.mask), c.expected) << c.mask;

    // A second card of one type is reported and kept; the first stays the one found.
    CardUnit second(GP_CARD_ID(3), "Second");
    RecordingAssertHandler recorder;
    cell.AddCard(&second);
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"!ContainsCardOfType(card->GetType())"}));
    EXPECT_EQ(cell.GetCards().Size(), 3u);
    EXPECT_EQ(cell.GetCard(Cards::Type_Creature), &unit);
    cell.RemoveCard(&unit);
    EXPECT_EQ(cell.GetCard(Cards::Type_Creature), &second);
    cell.ClearCards();
    EXPECT_TRUE(cell.GetCards().IsEmpty());
}
} // namespace
