#include "rulekeep/rules/modifiers/BattlegroundModifier.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/quill/Quill.h"

#include "support/ModifierTestScope.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using RulekeepTest::ModifierTestScope;
using Vimble::S32;
using Vimble::U32;

namespace
{
class BattlegroundModifierTest : public ::testing::Test
{
protected:
    ModifierTestScope m_Scope;
};

// (line, column, card) of each entry.
using Entries = std::vector<std::tuple<S32, S32, U32>>;

Entries EntriesOf(const Vector<PositionCardEntry>& entries)
{
    Entries out;
    for (U32 index = 0; index < entries.Size(); ++index)
        out.emplace_back(entries[index].m_Line, entries[index].m_Column, entries[index].m_Card.GetValue());
    return out;
}
} // namespace

TEST_F(BattlegroundModifierTest, PositionsAreFoundByTheirQueriesWhenTheRuleIsRead)
{
    struct Case
    {
        const char* name;
        const char* position;
        Entries locked;
        Entries placed;
    };
    const Case cases[] = {
        {"an absolute cell",
         R"(<Position Coordinate="CO_Absolute" QueryType="QT_Single" Line="1" Column="2">
                                  <Action Locked="TRUE"/><CardRef Name="Bui_Tower"/></Position>)",
         {{1, 2, 0}},
         {{1, 2, 4}}},
        {"Player_2's back line, logically",
         R"(<Position Coordinate="co_logical" QueryType="QT_Single" Player="1"
                                                  Line="1" Column="3"><CardRef Name="1"/></Position>)",
         {},
         {{0, 3, 1}}},
        {"a column in board order",
         R"(<Position Coordinate="CO_Absolute" QueryType="QT_Column" Column="1">
                                          <Action Locked="true"/></Position>)",
         {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}},
         {}},
        {"no coordinate system", R"(<Position QueryType="QT_Single"><Action Locked="true"/></Position>)", {}, {}},
        {"an unknown query type",
         R"(<Position Coordinate="CO_Absolute" QueryType="QT_Corner">
                                       <Action Locked="true"/></Position>)",
         {},
         {}},
        {"an unknown card and no lock",
         R"(<Position Coordinate="CO_Absolute" QueryType="QT_Single">
                                             <Action Locked="false"/><CardRef Name="Nowhere"/></Position>)",
         {},
         {}},
        {"outside the board",
         R"(<Position Coordinate="CO_Absolute" QueryType="QT_Single" Line="7">
                                   <Action Locked="true"/></Position>)",
         {},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto modifier = ModifierTestScope::Make<BattlegroundModifier>(
            std::string(R"(<RuleModifier Type="Battleground">)") + c.position + "</RuleModifier>");
        EXPECT_EQ(EntriesOf(modifier->GetLockedPositions()), c.locked);
        EXPECT_EQ(EntriesOf(modifier->GetPlacements()), c.placed);
    }
}

TEST_F(BattlegroundModifierTest, ApplyDeploysThePlacedCardsForTheCellsSideAndLocksCellsWhetherActiveOrNot)
{
    const auto modifier = ModifierTestScope::Make<BattlegroundModifier>(R"(<RuleModifier Type="Battleground">
        <Position Coordinate="CO_Absolute" QueryType="QT_Single" Line="0" Column="1"><CardRef Name="Uni_Squire"/></Position>
        <Position Coordinate="CO_Absolute" QueryType="QT_Single" Line="3" Column="2"><CardRef Name="Bui_Tower"/></Position>
        <Position Coordinate="CO_Absolute" QueryType="QT_Single" Line="2" Column="0"><Action Locked="true"/></Position>
    </RuleModifier>)");
    modifier->Apply();
    Battleground* const board = Quill::Instance()->GetBattleground();
    ASSERT_EQ(board->GetAllCards().Size(), 2u);
    struct Expected
    {
        S32 line;
        S32 column;
        U32 card;
        EPlayers side;
    };
    for (const Expected& e : {Expected{0, 1, 1, Player_2}, Expected{3, 2, 4, Player_1}})
    {
        const BattlegroundPosition* const cell = board->GetAbsoluteBattlegroundPosition(e.line, e.column);
        ASSERT_EQ(cell->GetCards().Size(), 1u);
        const Card* const card = cell->GetCards()[0];
        EXPECT_EQ(card->GetDatabaseID(), DB_CARD_ID(e.card));
        EXPECT_EQ(card->GetController(), e.side);
        EXPECT_EQ(card->GetOwner(), e.side);
        EXPECT_FALSE(card->IsDeployedThisTurn());
    }
    EXPECT_EQ(board->GetAbsoluteBattlegroundPosition(2, 0)->GetState(), BattlegroundPosition::PosState_Locked);
    EXPECT_EQ(board->GetAbsoluteBattlegroundPosition(2, 1)->GetState(), BattlegroundPosition::PosState_Open);
    EXPECT_FALSE(modifier->IsActive());
}
