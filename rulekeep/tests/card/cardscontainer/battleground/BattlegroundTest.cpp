#include "rulekeep/card/cardscontainer/battleground/Battleground.h"

#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardSpell.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"

#include "support/RecordingAssertHandler.h"
#include "support/RecordingCallbackHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using RulekeepTest::RecordingCallbackHandler;
using RulekeepTest::RecordingLog;
using RulekeepTest::RulesLibraryScope;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::RecordingAssertHandler;

namespace
{
using Cell = std::pair<S32, S32>; // line, column
using Cells = std::vector<Cell>;
using Query = BattlegroundQuery;

struct CardDeleter
{
    void operator()(Card* card) const { QUILL_DELETE(card); }
};

class BattlegroundTest : public ::testing::Test
{
protected:
    BattlegroundPosition* At(S32 line, S32 column) { return m_Board.GetAbsoluteBattlegroundPosition(line, column); }

    static Cells CellsOf(const Battleground::PositionSet& set)
    {
        Cells cells;
        for (Battleground::PositionSet::ConstIterator it = set.Begin(); it != set.End(); ++it)
            cells.emplace_back((*it)->GetLine(), (*it)->GetColumn());
        return cells;
    }

    Cells Run(const BattlegroundQuery& query)
    {
        Battleground::PositionSet set;
        m_Board.QueryBattlegroundPositions(query, set);
        return CellsOf(set);
    }

    CardUnit* MakeUnit(Unit::Type type, EPlayers controller, std::initializer_list<EAbility> abilities = {})
    {
        CardUnit* const unit = QUILL_NEW(CardUnit, GP_CARD_ID(1), "Unit");
        m_Owned.emplace_back(unit);
        unit->SetUnitType(type);
        unit->SetController(controller);
        unit->SetOwner(controller);
        unit->GetDamageableComponent()->SetBaseMaxHP(3);
        for (EAbility ability : abilities)
            unit->GetEffectiveModifiers().AddAbilityModifier(ability, Cards::Duration_Static, nullptr, false,
                                                             Ability_Invalid, false, false);
        return unit;
    }

    CardUnit* Place(Unit::Type type, EPlayers controller, S32 line, S32 column,
                    std::initializer_list<EAbility> abilities = {})
    {
        CardUnit* const unit = MakeUnit(type, controller, abilities);
        m_Board.DeployToBattlegroundPosition(unit, At(line, column));
        unit->SetController(controller); // a deployment onto the other side hands it over
        return unit;
    }

    CardHero* MakeHero(EPlayers player)
    {
        CardHero* const hero = QUILL_NEW(CardHero, GP_CARD_ID(9), "Hero");
        m_Owned.emplace_back(hero);
        hero->SetController(player);
        m_Board.SetHero(player, hero);
        return hero;
    }

    // Takes the cards off the board and deletes them, but the first keep of them.
    void ClearCards(size_t keep = 0)
    {
        for (size_t index = keep; index < m_Owned.size(); ++index)
            m_Board.RemoveCard(m_Owned[index].get());
        m_Owned.resize(keep);
    }

    RulesLibraryScope m_Rules;
    Battleground m_Board;
    std::vector<std::unique_ptr<Card, CardDeleter>> m_Owned;
};

// [Cells]

TEST_F(BattlegroundTest, CellsById)
{
    EXPECT_EQ(m_Board.GetPositionFromID(24), At(4, 4));
    EXPECT_EQ(m_Board.GetPositionFromID(25), nullptr);
    EXPECT_EQ(m_Board.GetPositionFromID(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(Battleground::GetIDFromPosition(At(3, 2)), 17u);
    for (U32 id = 0; id < Battleground::CellCount; ++id)
    {
        EXPECT_EQ(m_Board.GetPositionFromID(id)->GetLine(), static_cast<S32>(id / 5));
        EXPECT_EQ(m_Board.GetPositionFromID(id)->GetColumn(), static_cast<S32>(id % 5));
    }
}

TEST_F(BattlegroundTest, SingleCellQueries)
{
    struct Case
    {
        EPlayers player;
        S32 line;
        S32 column;
        bool found;
        Cell cell;
    } const logical[] = {
        {Player_1, 0, 2, true, {2, 2}}, {Player_1, 1, 2, true, {3, 2}},       {Player_1, 2, 2, false, {}},
        {Player_1, 3, 2, true, {2, 2}}, {Player_2, 0, 2, true, {1, 2}},       {Player_2, 1, 2, true, {0, 2}},
        {Player_2, 2, 2, false, {}},    {Player_Invalid, 1, 0, true, {0, 0}}, {Player_Both, 0, 4, true, {1, 4}},
        {Player_1, 0, 5, false, {}},    {Player_1, 0, -1, false, {}},
    };
    for (const Case& c : logical)
    {
        const BattlegroundPosition* const cell =
            m_Board.GetLogicalBattlegroundPosition(c.player, static_cast<Battleground::Line>(c.line), c.column);
        ASSERT_EQ(cell != nullptr, c.found) << c.player << " " << c.line << " " << c.column;
        if (cell)
        {
            EXPECT_EQ(Cell(cell->GetLine(), cell->GetColumn()), c.cell);
        }
    }
    for (const Cell& outside : Cells{{-1, 0}, {5, 0}, {0, 5}, {0, -1}})
        EXPECT_EQ(m_Board.GetAbsoluteBattlegroundPosition(outside.first, outside.second), nullptr);

    // A required state and the contents mask filter the cell.
    At(1, 1)->SetState(BattlegroundPosition::PosState_Locked);
    EXPECT_EQ(m_Board.GetAbsoluteBattlegroundPosition(1, 1, BattlegroundPosition::PosState_Locked), At(1, 1));
    EXPECT_EQ(m_Board.GetAbsoluteBattlegroundPosition(1, 2, BattlegroundPosition::PosState_Locked), nullptr);
    EXPECT_EQ(m_Board.GetAbsoluteBattlegroundPosition(1, 2, BattlegroundPosition::PosState_Open,
                                                      BattlegroundPosition::WithUnit),
              nullptr);
}

TEST_F(BattlegroundTest, NeutralCellsAndLineCards)
{
    EXPECT_EQ(m_Board.GetNeutralLinePosition(2), At(2, 4));
    EXPECT_EQ(m_Board.GetNeutralColumnPosition(3), At(4, 3));
    CardSpell lineSpell(GP_CARD_ID(2), "LineSpell");
    At(2, 4)->AddCard(&lineSpell);
    EXPECT_EQ(m_Board.GetLineCard(Cards::Type_Spell, 2), &lineSpell);
    EXPECT_EQ(m_Board.GetLineCard(Cards::Type_Spell, 4), nullptr);
    EXPECT_EQ(m_Board.GetColumnCard(Cards::Type_Spell, -1), nullptr);
    At(2, 4)->ClearCards();

    // Indices from data and commands are checked.
    RecordingAssertHandler recorder;
    EXPECT_EQ(m_Board.GetNeutralLinePosition(5), nullptr);
    EXPECT_EQ(m_Board.GetNeutralColumnPosition(-1), nullptr);
    EXPECT_EQ(recorder.Conditions(),
              (std::vector<std::string>{"line >= 0 && line <= 4", "column >= 0 && column <= 4"}));
}

// [Queries]

TEST_F(BattlegroundTest, QueriesReturnTheirCellsInIdOrder)
{
    const auto absolute = [](Query::QueryType type, S32 line, S32 column)
    {
        return Query(Query::CO_Absolute, Player_Invalid, type, column, line, BattlegroundPosition::PosState_Open,
                     BattlegroundPosition::DontCare);
    };
    const auto logical = [](Query::QueryType type, EPlayers player, S32 line, S32 column)
    {
        Query query(Query::CO_Logical, player, type, column, 0, BattlegroundPosition::PosState_Open,
                    BattlegroundPosition::DontCare);
        query.m_line = line;
        return query;
    };
    Cells all;
    for (S32 line = 0; line < 4; ++line)
        for (S32 column = 0; column < 4; ++column)
            all.emplace_back(line, column);
    Cells withNeutral;
    for (S32 id = 0; id < 24; ++id)
        withNeutral.emplace_back(id / 5, id % 5);

    struct Case
    {
        const char* name;
        Query query;
        Cells expected;
    } const cases[] = {
        {"adjacent (2,3)", absolute(Query::QT_Adjacent, 2, 3), {{1, 3}, {2, 2}, {2, 4}, {3, 3}}},
        {"adjacent (3,0)", absolute(Query::QT_Adjacent, 3, 0), {{2, 0}, {3, 1}, {4, 0}}},
        {"single and adjacent (0,0)", absolute(Query::QT_Single | Query::QT_Adjacent, 0, 0), {{0, 0}, {0, 1}, {1, 0}}},
        {"in front of (1,2)", absolute(Query::QT_AllInFrontOf, 1, 2), {{2, 2}, {3, 2}, {4, 2}}},
        {"in front of (3,2)", absolute(Query::QT_AllInFrontOf, 3, 2), {{0, 2}, {1, 2}, {2, 2}}},
        {"in front of (0,1)", absolute(Query::QT_AllInFrontOf, 0, 1), {{1, 1}, {2, 1}, {3, 1}}},
        {"in front of (4,1)", absolute(Query::QT_AllInFrontOf, 4, 1), {}},
        {"line 1", absolute(Query::QT_Line, 1, 3), {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {"column 2", absolute(Query::QT_Column, 0, 2), {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
        {"adjacent column (1,0)", absolute(Query::QT_AdjacentColumn, 1, 0), {{1, 0}, {1, 1}}},
        {"adjacent line (0,3)", absolute(Query::QT_AdjacentLine, 0, 3), {{0, 3}, {1, 3}}},
        {"all, absolute", absolute(Query::QT_All, 0, 0), all},
        {"all including neutral, absolute", absolute(Query::QT_AllIncludingNeutral, 0, 0), withNeutral},
        {"line 0 of Player_1", logical(Query::QT_Line, Player_1, 0, 2), {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
        {"column 2 of Player_2", logical(Query::QT_Column, Player_2, 0, 2), {{0, 2}, {1, 2}}},
        {"all of Player_1",
         logical(Query::QT_All, Player_1, 0, 0),
         {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        {"all of Player_2",
         logical(Query::QT_All, Player_2, 0, 0),
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {"all including neutral of Player_2",
         logical(Query::QT_AllIncludingNeutral, Player_2, 0, 0),
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {"adjacent outside the grid", absolute(Query::QT_Adjacent, 5, 0), {}},
        {"no type", absolute(Query::QT_None, 1, 1), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.query), c.expected) << c.name;
}

TEST_F(BattlegroundTest, QueriesFilterByStateAndContents)
{
    CardUnit* const unit = Place(Unit::Type_Melee, Player_1, 2, 0);
    Place(Unit::Type_Melee, Player_1, 2, 1);
    // With a required state the anchor must have it too.
    At(1, 2)->SetState(BattlegroundPosition::PosState_Locked);
    At(2, 2)->SetState(BattlegroundPosition::PosState_Locked);
    At(4, 2)->SetState(BattlegroundPosition::PosState_Locked);

    Query front(Query::CO_Absolute, Player_Invalid, Query::QT_AllInFrontOf, 2, 1, BattlegroundPosition::PosState_Locked,
                BattlegroundPosition::DontCare);
    EXPECT_EQ(Run(front), (Cells{{2, 2}, {4, 2}}));

    Query adjacent(Query::CO_Absolute, Player_Invalid, Query::QT_Adjacent, 3, 2, BattlegroundPosition::PosState_Open,
                   BattlegroundPosition::WithUnit);
    EXPECT_EQ(Run(adjacent), Cells{});
    adjacent.m_line = 2;
    adjacent.m_column = 0;
    EXPECT_EQ(Run(adjacent), (Cells{{2, 1}}));

    // The mask decides only whether column 0 of the line resolves.
    Query line(Query::CO_Absolute, Player_Invalid, Query::QT_Line, 3, 2, BattlegroundPosition::PosState_Open,
               BattlegroundPosition::WithUnit);
    EXPECT_EQ(Run(line), (Cells{{2, 0}, {2, 1}, {2, 2}, {2, 3}}));
    line.m_line = 3;
    EXPECT_EQ(Run(line), Cells{});

    // A query adds to the set and holds each cell once.
    Battleground::PositionSet set;
    m_Board.QueryBattlegroundPositionsFromColumn(set, 1, BattlegroundPosition::DontCare);
    m_Board.QueryBattlegroundPositionsFromColumn(set, 1, BattlegroundPosition::DontCare);
    m_Board.QueryBattlegroundPositionsFromLine(set, 0, BattlegroundPosition::DontCare);
    EXPECT_EQ(CellsOf(set), (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 1}, {2, 1}, {3, 1}}));

    RecordingAssertHandler recorder;
    m_Board.QueryAdjacentBattlegroundPositions(nullptr, set);
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"position!=0"}));
    EXPECT_EQ(set.Size(), 7u);
    Battleground::PositionSet around;
    m_Board.QueryAdjacentBattlegroundPositions(unit->GetBattlegroundPosition(), around);
    EXPECT_EQ(CellsOf(around), (Cells{{1, 0}, {2, 1}, {3, 0}}));
}

TEST_F(BattlegroundTest, AdjacentCreaturesBySide)
{
    CardUnit* const centre = Place(Unit::Type_Melee, Player_1, 2, 1);
    CardUnit* const left = Place(Unit::Type_Melee, Player_1, 2, 0);
    CardUnit* const right = Place(Unit::Type_Melee, Player_2, 2, 2);
    CardUnit* const behind = Place(Unit::Type_Shooter, Player_1, 3, 1);
    CardUnit* const front = Place(Unit::Type_Melee, Player_2, 1, 1);
    struct Case
    {
        Targets::Side side;
        bool sameLine;
        bool sameColumn;
        std::vector<Card*> expected;
    } const cases[] = {
        {Targets::Side_Any, false, false, {front, left, right, behind}},
        {Targets::Side_Any, true, false, {left, right}},
        {Targets::Side_Any, false, true, {front, behind}},
        {Targets::Side_Enemy, false, false, {front, right}},
        {Targets::Side_Friendly, false, false, {left, behind}},
    };
    for (const Case& c : cases)
    {
        Vector<Card*> out;
        m_Board.GetAdjacentCreatures(out, centre, c.side, c.sameLine, c.sameColumn);
        EXPECT_EQ(std::vector<Card*>(out.Begin(), out.End()), c.expected) << c.side << c.sameLine << c.sameColumn;
    }
}

// [Placement]

TEST_F(BattlegroundTest, DeployMoveSwapAndRemove)
{
    RecordingCallbackHandler handler;
    Quill::Instance()->SetCallbackHandler(&handler);
    CardUnit* const unit = MakeUnit(Unit::Type_Flyer, Player_1);
    m_Board.DeployToBattlegroundPosition(unit, At(2, 1));
    EXPECT_EQ(unit->GetBattlegroundPosition(), At(2, 1));
    EXPECT_EQ(m_Board.GetCardPosition(unit), At(2, 1));
    EXPECT_EQ(unit->GetLocation(), Cards::Loc_InPlay);
    EXPECT_TRUE(unit->IsDeployedThisTurn());
    EXPECT_TRUE(m_Board.GetAllCards().Contains(unit));

    // Deploying it again takes it out of the list of cards in play first.
    m_Board.DeployToBattlegroundPosition(unit, At(3, 1));
    EXPECT_EQ(m_Board.GetAllCards().Size(), 1u);
    EXPECT_FALSE(At(2, 1)->ContainsCard(unit));

    // Moving to the other side hands the unit over; a neutral cell does not.
    unit->SetDeployedThisTurn(false);
    m_Board.MoveToBattlegroundPosition(unit, At(1, 1));
    EXPECT_EQ(unit->GetController(), Player_2);
    EXPECT_TRUE(unit->IsDeployedThisTurn());
    m_Board.MoveToBattlegroundPosition(unit, At(4, 1));
    EXPECT_EQ(unit->GetController(), Player_2);
    EXPECT_EQ(handler.MovedToBoard().size(), 4u);

    CardUnit* const other = Place(Unit::Type_Melee, Player_1, 2, 3);
    m_Board.SwapTwoUnitPosition(unit, other);
    EXPECT_EQ(unit->GetBattlegroundPosition(), At(2, 3));
    EXPECT_EQ(other->GetBattlegroundPosition(), At(4, 1));
    EXPECT_EQ(unit->GetController(), Player_1);

    EXPECT_TRUE(m_Board.RemoveCard(unit));
    EXPECT_EQ(unit->GetBattlegroundPosition(), nullptr);
    EXPECT_FALSE(At(2, 3)->ContainsCard(unit));
    EXPECT_FALSE(m_Board.RemoveCard(unit));
    Quill::Instance()->SetCallbackHandler(nullptr);
}

TEST_F(BattlegroundTest, BadPlacementsReportAndChangeNothing)
{
    CardUnit* const unit = Place(Unit::Type_Melee, Player_1, 2, 1);
    CardUnit* const offBoard = MakeUnit(Unit::Type_Melee, Player_1);
    RecordingAssertHandler recorder;
    m_Board.MoveToBattlegroundPosition(unit, m_Board.GetPositionFromID(25));
    m_Board.DeployToBattlegroundPosition(offBoard, nullptr);
    m_Board.SwapTwoUnitPosition(unit, offBoard);
    m_Board.SetHero(Player_Invalid, nullptr);
    EXPECT_EQ(m_Board.GetHeroCard(Player_Both), nullptr);
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"card && position", "card && position",
                                                               "pSourceUnit->GetBattlegroundPosition() && "
                                                               "pDestinationUnit->GetBattlegroundPosition()",
                                                               "player == Player_1 || player == Player_2",
                                                               "player == Player_1 || player == Player_2"}));
    EXPECT_EQ(unit->GetBattlegroundPosition(), At(2, 1));
    EXPECT_EQ(offBoard->GetCardHolder(), nullptr);
    EXPECT_EQ(m_Board.GetAllCards().Size(), 1u);
}

// [Heroes]

TEST_F(BattlegroundTest, HeroesAndTheirHitPoints)
{
    CardHero* const hero = MakeHero(Player_2);
    hero->GetDamageableComponent()->SetBaseMaxHP(20);
    hero->GetDamageableComponent()->SetDamage(6);
    hero->GetRefLevels()[Resource_Magic] = 2;
    EXPECT_EQ(m_Board.GetHeroCard(Player_2), hero);
    EXPECT_TRUE(m_Board.GetAllCards().Contains(hero));
    EXPECT_EQ(hero->GetBattlegroundPosition(), nullptr);
    EXPECT_EQ(m_Board.GetRemainingHP(Player_2), 14);
    EXPECT_EQ(m_Board.GetTotalDamageReceived(Player_2), 6);
    EXPECT_EQ(m_Board.GetMaxHP(Player_2), 20);
    EXPECT_EQ(m_Board.GetStartingLevels(Player_2)[Resource_Magic], 2);

    RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    EXPECT_EQ(m_Board.GetRemainingHP(Player_1), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "GameplayTrace: Error : GetHeroCard()->GetDamageableComponent() return NULL\n");
}

TEST_F(BattlegroundTest, DeleteBattlegroundEndsTheDuelTwice)
{
    CardUnit* const unit = QUILL_NEW(CardUnit, GP_CARD_ID(1), "Deleted");
    m_Board.DeployToBattlegroundPosition(unit, At(2, 2));
    At(0, 0)->SetState(BattlegroundPosition::PosState_Locked);
    m_Board.DeleteBattleground();
    m_Board.DeleteBattleground();
    EXPECT_TRUE(At(2, 2)->GetCards().IsEmpty());
    EXPECT_EQ(At(0, 0)->GetState(), BattlegroundPosition::PosState_Open);
    EXPECT_EQ(m_Board.GetAllCards().Size(), 0u);
}

// [Reach]

TEST_F(BattlegroundTest, WhereAUnitMayGo)
{
    struct Case
    {
        Unit::Type type;
        S32 line;
        S32 column;
        bool deploy;
    } const cases[] = {
        {Unit::Type_Melee, 2, 1, true},   {Unit::Type_Melee, 3, 1, false},
        {Unit::Type_Melee, 4, 1, false},  {Unit::Type_Melee, 2, 4, false},
        {Unit::Type_Melee, 1, 1, true},   {Unit::Type_Shooter, 2, 1, false},
        {Unit::Type_Shooter, 3, 1, true}, {Unit::Type_Shooter, 4, 1, false},
        {Unit::Type_Shooter, 0, 2, true}, {Unit::Type_Flyer, 2, 1, true},
        {Unit::Type_Flyer, 3, 1, true},   {Unit::Type_Flyer, 4, 1, false},
        {Unit::Type_Flyer, 3, 4, false},  {Unit::Type_Magic, 2, 1, false},
        {Unit::Type_None, 3, 1, false},   {Unit::Type_Melee | Unit::Type_Shooter, 3, 0, true},
    };
    for (const Case& c : cases)
    {
        const CardUnit* const unit = MakeUnit(c.type, Player_1);
        EXPECT_EQ(m_Board.UnitCanGoThere(At(c.line, c.column), unit, false, false), c.deploy)
            << "type " << c.type << " at " << c.line << "," << c.column;
        EXPECT_EQ(m_Board.IsUnitPotentialMovePosition(unit, At(c.line, c.column)), c.deploy);
    }

    At(2, 2)->SetState(BattlegroundPosition::PosState_Locked);
    EXPECT_FALSE(m_Board.UnitCanGoThere(At(2, 2), MakeUnit(Unit::Type_Flyer, Player_1), false, false));
    const CardBuilding building(GP_CARD_ID(4), "Tower");
    EXPECT_FALSE(m_Board.BuildingCanGoThere(At(2, 2), &building));
    EXPECT_FALSE(m_Board.BuildingCanGoThere(At(4, 0), &building));
    EXPECT_TRUE(m_Board.BuildingCanGoThere(At(3, 3), &building));
}

TEST_F(BattlegroundTest, DeployingOntoAnOccupiedCell)
{
    struct Case
    {
        const char* name;
        std::vector<EAbility> unitAbilities;
        S32 unitMight;
        std::vector<EAbility> occupantAbilities;
        S32 occupantMight;
        bool deploy;
    } const cases[] = {
        {"plain", {}, 2, {}, 1, false},
        {"switch", {Ability_Switch}, 2, {}, 1, true},
        {"switch onto anchored", {Ability_Switch}, 2, {Ability_Anchored}, 1, false},
        {"onto replaceable, lower might", {}, 2, {Ability_Replaceable}, 1, true},
        {"onto replaceable, equal might", {}, 2, {Ability_Replaceable}, 2, false},
        {"onto replaceable and anchored", {}, 2, {Ability_Replaceable, Ability_Anchored}, 1, false},
        {"switch onto replaceable, equal might", {Ability_Switch}, 2, {Ability_Replaceable}, 2, false},
        {"switch onto replaceable, lower might", {Ability_Switch}, 2, {Ability_Replaceable}, 1, true},
    };
    for (const Case& c : cases)
    {
        ClearCards();
        CardUnit* const occupant = Place(Unit::Type_Melee, Player_1, 2, 1);
        for (EAbility ability : c.occupantAbilities)
            occupant->GetEffectiveModifiers().AddAbilityModifier(ability, Cards::Duration_Static, nullptr, false,
                                                                 Ability_Invalid, false, false);
        occupant->GetRefLevels()[Resource_Might] = c.occupantMight;
        CardUnit* const unit = MakeUnit(Unit::Type_Melee, Player_1);
        for (EAbility ability : c.unitAbilities)
            unit->GetEffectiveModifiers().AddAbilityModifier(ability, Cards::Duration_Static, nullptr, false,
                                                             Ability_Invalid, false, false);
        unit->GetRefLevels()[Resource_Might] = c.unitMight;
        EXPECT_EQ(m_Board.IsUnitPotentialDeployPosition(unit, At(2, 1), Player_1), c.deploy) << c.name;
        // Moving onto an occupied cell is never allowed.
        EXPECT_FALSE(m_Board.IsUnitPotentialMovePosition(unit, At(2, 1))) << c.name;
    }
}

TEST_F(BattlegroundTest, PotentialCellsOfAPlayer)
{
    CardUnit* const melee = MakeUnit(Unit::Type_Melee, Player_1);
    CardUnit* const shooter = MakeUnit(Unit::Type_Shooter, Player_2);
    CardUnit* const flyer = Place(Unit::Type_Flyer, Player_1, 2, 0);
    EXPECT_EQ(CellsOf(m_Board.GetUnitPotentialDeployPositions(melee, Player_Invalid)), (Cells{{2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(CellsOf(m_Board.GetUnitPotentialDeployPositions(shooter, Player_Invalid)),
              (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(CellsOf(m_Board.GetUnitPotentialMovePositions(flyer, Player_1)),
              (Cells{{2, 1}, {2, 2}, {2, 3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}}));
    EXPECT_EQ(CellsOf(m_Board.GetUnitPotentialDeployPositions(nullptr, Player_1)), Cells{});

    // A building may share a cell with a unit, not with a building.
    CardBuilding* const tower = QUILL_NEW(CardBuilding, GP_CARD_ID(4), "Tower");
    m_Owned.emplace_back(tower);
    tower->SetController(Player_1);
    m_Board.DeployToBattlegroundPosition(tower, At(3, 3));
    const CardBuilding building(GP_CARD_ID(4), "Wall");
    EXPECT_EQ(CellsOf(m_Board.GetBuildingPotentialBuildPositions(&building, Player_1)),
              (Cells{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 0}, {3, 1}, {3, 2}}));
}

TEST_F(BattlegroundTest, OnlyAnEnemyBlockDeployUnitInFrontBlocks)
{
    const CardUnit* const shooter = MakeUnit(Unit::Type_Shooter, Player_1);
    EXPECT_TRUE(m_Board.IsUnitPotentialDeployPosition(shooter, At(3, 2), Player_1));
    CardUnit* const friendly = Place(Unit::Type_Melee, Player_1, 2, 2, {Ability_BlockDeploy});
    EXPECT_TRUE(m_Board.IsUnitPotentialDeployPosition(shooter, At(3, 2), Player_1));
    m_Board.RemoveCard(friendly);
    for (const Cell& cell : Cells{{1, 2}, {0, 2}})
    {
        CardUnit* const blocker = Place(Unit::Type_Shooter, Player_2, cell.first, cell.second, {Ability_BlockDeploy});
        EXPECT_FALSE(m_Board.IsUnitPotentialDeployPosition(shooter, At(3, 2), Player_1));
        EXPECT_TRUE(m_Board.IsUnitPotentialDeployPosition(shooter, At(3, 1), Player_1));
        m_Board.RemoveCard(blocker);
    }
}

TEST_F(BattlegroundTest, WhatAUnitMayAttack)
{
    using Target = Battleground::Target;
    CardHero* const enemyHero = MakeHero(Player_2);
    struct Case
    {
        const char* name;
        Unit::Type type;
        std::vector<EAbility> abilities;
        S32 line; // the attacker's cell, in column 1
        bool frontUnit;
        bool backUnit;
        bool phased;
        bool ignoreAttackAnywhere;
        // F: the front unit, B: the back unit, f and b their empty cells, H the hero
        const char* expected;
    } const cases[] = {
        {"melee, empty front", Unit::Type_Melee, {}, 2, false, true, false, false, "B"},
        {"melee, both", Unit::Type_Melee, {}, 2, true, true, false, false, "F"},
        {"melee, nobody", Unit::Type_Melee, {}, 2, false, false, false, false, "H"},
        {"melee with shockwave, empty front",
         Unit::Type_Melee,
         {Ability_Shockwave},
         2,
         false,
         true,
         false,
         false,
         "fB"},
        {"melee with shockwave, nobody", Unit::Type_Melee, {Ability_Shockwave}, 2, false, false, false, false, "fbH"},
        {"shooter from the back, both", Unit::Type_Shooter, {}, 3, true, true, false, false, "FB"},
        // Phased units neither block the hero nor may be attacked.
        {"shooter, both phased", Unit::Type_Shooter, {}, 3, true, true, true, false, "H"},
        {"flyer from the front, front only", Unit::Type_Flyer, {}, 2, true, false, false, false, "F"},
        {"melee attacking the back line",
         Unit::Type_Melee,
         {Ability_AttackBackLine},
         2,
         true,
         true,
         false,
         false,
         "FB"},
        {"unblockable", Unit::Type_Melee, {Ability_Unblockable}, 2, true, true, false, false, "FH"},
        {"unblockable shooter", Unit::Type_Shooter, {Ability_Unblockable}, 3, true, true, false, false, "FBH"},
        {"unblockable, cannot attack hero",
         Unit::Type_Shooter,
         {Ability_Unblockable, Ability_CannotAttackHero},
         3,
         true,
         true,
         false,
         false,
         "FB"},
        {"from the neutral line", Unit::Type_Melee, {}, 4, false, false, false, false, "H"},
    };
    for (const Case& c : cases)
    {
        ClearCards(1);
        CardUnit* const attacker = Place(c.type, Player_1, c.line, 1);
        for (EAbility ability : c.abilities)
            attacker->GetEffectiveModifiers().AddAbilityModifier(ability, Cards::Duration_Static, nullptr, false,
                                                                 Ability_Invalid, false, false);
        const std::initializer_list<EAbility> phased = {Ability_Phased};
        const std::initializer_list<EAbility> none = {};
        CardUnit* const front =
            c.frontUnit ? Place(Unit::Type_Melee, Player_2, 1, 1, c.phased ? phased : none) : nullptr;
        CardUnit* const back =
            c.backUnit ? Place(Unit::Type_Shooter, Player_2, 0, 1, c.phased ? phased : none) : nullptr;

        std::string targets;
        const Battleground::TargetList list =
            m_Board.GetUnitPotentialTargets(attacker, Player_Invalid, nullptr, c.ignoreAttackAnywhere);
        for (Battleground::TargetList::ConstIterator it = list.Begin(); it != list.End(); ++it)
        {
            const Target& target = *it;
            if (target.m_pCard == front && front)
                targets += 'F';
            else if (target.m_pCard == back && back)
                targets += 'B';
            else if (target.m_pCard == enemyHero)
                targets += 'H';
            else if (target.m_pPosition == At(1, 1))
                targets += 'f';
            else if (target.m_pPosition == At(0, 1))
                targets += 'b';
            else
                targets += '?';
        }
        EXPECT_EQ(targets, c.expected) << c.name;
        EXPECT_EQ(m_Board.IsUnitPotentialAttackCard(attacker, enemyHero), targets.find('H') != std::string::npos)
            << c.name;
        EXPECT_EQ(m_Board.IsUnitPotentialAttackBattlegroundPos(attacker, At(1, 1)),
                  targets.find('f') != std::string::npos)
            << c.name;
    }
}

TEST_F(BattlegroundTest, AttackAnywhereReachesTheEightEnemyCells)
{
    CardHero* const enemyHero = MakeHero(Player_2);
    CardUnit* const attacker = Place(Unit::Type_Melee, Player_1, 2, 1, {Ability_AttackAnywhere});
    CardUnit* const far = Place(Unit::Type_Melee, Player_2, 0, 3);
    CardUnit* const near = Place(Unit::Type_Melee, Player_2, 1, 0);
    Battleground::TargetList list = m_Board.GetUnitPotentialTargets(attacker, Player_Invalid, nullptr, false);
    // Front line first, then the back line; the hero by the column rule.
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list[0].m_pCard, near);
    EXPECT_EQ(list[1].m_pCard, far);
    EXPECT_EQ(list[2].m_pCard, enemyHero);
    list = m_Board.GetUnitPotentialTargets(attacker, Player_Invalid, nullptr, true);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list[0].m_pCard, enemyHero);

    // With Shockwave the empty enemy cells count too.
    attacker->GetEffectiveModifiers().AddAbilityModifier(Ability_Shockwave, Cards::Duration_Static, nullptr, false,
                                                         Ability_Invalid, false, false);
    list = m_Board.GetUnitPotentialTargets(attacker, Player_Invalid, nullptr, false);
    ASSERT_EQ(list.Size(), 9u);
    EXPECT_EQ(list[0].m_pCard, near);
    EXPECT_EQ(list[1].m_pPosition, At(1, 1));
    EXPECT_EQ(list[4].m_pPosition, At(0, 0));
    EXPECT_EQ(list[7].m_pCard, far);
    EXPECT_EQ(list[8].m_pCard, enemyHero);
}

TEST_F(BattlegroundTest, ADeadUnitBlocksTheTargetListButNotTheHeroCheck)
{
    MakeHero(Player_2);
    CardUnit* const attacker = Place(Unit::Type_Melee, Player_1, 2, 2);
    CardUnit* const dead = Place(Unit::Type_Melee, Player_2, 1, 2);
    dead->GetDamageableComponent()->SetDamage(3);
    EXPECT_FALSE(dead->IsAlive());
    EXPECT_TRUE(m_Board.CanUnitAttackEnemyHero(attacker, nullptr, nullptr));
    EXPECT_FALSE(m_Board.IsUnitPotentialAttackCard(attacker, m_Board.GetHeroCard(Player_2)));

    // A living unit blocks, unless it is the one the caller ignores.
    dead->GetDamageableComponent()->SetDamage(0);
    EXPECT_FALSE(m_Board.CanUnitAttackEnemyHero(attacker, nullptr, nullptr));
    EXPECT_TRUE(m_Board.CanUnitAttackEnemyHero(attacker, nullptr, dead));
    EXPECT_TRUE(m_Board.CanUnitAttackEnemyHero(attacker, At(2, 0), nullptr));
    const CardUnit* const offBoard = MakeUnit(Unit::Type_Melee, Player_1);
    EXPECT_FALSE(m_Board.CanUnitAttackEnemyHero(offBoard, nullptr, nullptr));
    EXPECT_TRUE(m_Board.GetUnitPotentialTargets(offBoard, Player_Invalid, nullptr, false).IsEmpty());
}
} // namespace

namespace
{
TEST_F(BattlegroundTest, ADecoyOnTheSameSideDrawsTheDeployment)
{
    struct Case
    {
        const char* name;
        Unit::Type deployed;
        S32 decoyLine;
        CardModifier_PlayEffect::PlayEffect shield; // None: no shield
        bool expected;
    } const cases[] = {
        {"melee, decoy in front", Unit::Type_Melee, 2, CardModifier_PlayEffect::None, true},
        {"melee, decoy behind", Unit::Type_Melee, 3, CardModifier_PlayEffect::None, false},
        {"shooter, decoy behind", Unit::Type_Shooter, 3, CardModifier_PlayEffect::None, true},
        {"flyer, decoy behind", Unit::Type_Flyer, 3, CardModifier_PlayEffect::None, true},
        {"decoy on the other side", Unit::Type_Melee, 1, CardModifier_PlayEffect::None, false},
        {"decoy with ward", Unit::Type_Melee, 2, CardModifier_PlayEffect::Ward, false},
        {"decoy that cannot be targeted", Unit::Type_Melee, 2, CardModifier_PlayEffect::CannotTarget, false},
    };
    for (const Case& c : cases)
    {
        ClearCards();
        CardUnit* const decoy = Place(Unit::Type_Flyer, Player_1, c.decoyLine, 0);
        decoy->GetEffectiveModifiers().AddPlayEffectModifier(CardModifier_PlayEffect::Decoy, IntOperator(),
                                                             Cards::Duration_Static, nullptr, nullptr, Ability_Invalid,
                                                             false, false);
        if (c.shield != CardModifier_PlayEffect::None)
            decoy->GetEffectiveModifiers().AddPlayEffectModifier(c.shield, IntOperator(), Cards::Duration_Static,
                                                                 nullptr, nullptr, Ability_Invalid, false, false);
        Place(Unit::Type_Flyer, Player_1, 2, 3); // no decoy
        const CardUnit* const unit = MakeUnit(c.deployed, Player_1);
        EXPECT_EQ(m_Board.HasDecoyUnitAsDeployPosition(At(2, 1), unit), c.expected) << c.name;
    }
}

TEST_F(BattlegroundTest, TheTickChecksThatCardsPointBackToTheirCells)
{
    CardUnit* const unit = Place(Unit::Type_Melee, Player_1, 2, 2);
    m_Board.Tick();
    RecordingAssertHandler recorder;
    unit->SetBattlegroundPosition(At(2, 3));
    m_Board.Tick();
    EXPECT_EQ(recorder.Conditions(), (std::vector<std::string>{"(*it)->GetBattlegroundPosition() == &batPos"}));
    unit->SetBattlegroundPosition(At(2, 2));
}
} // namespace
