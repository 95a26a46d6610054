// Index: [Cells] ids and single cells, [Queries] groups of cells,
// [Placement] deploy, move, swap, remove, [Heroes] heroes and unit searches,
// [Reach] deployment, movement and attack reach, [Effects and triggers]
// global effects and the trigger registry, [Triggers] the update pass and
// the events, [Counts] attacks and counters.
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardBuilding.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardManager.h"
#include "rulekeep/card/CardTriggerList.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/BoardTickOrders.h"
#include "rulekeep/card/components/DamageableCardComponent.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/typesdef/AbilityDef.h"
#include "standalone/container/Algorithm.h"
#include "vimble/core/Assert.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
constexpr const char* SourceName = "card/cardscontainer/battleground/battleground";
constexpr S32 PlayingSize = 4; // lines and columns 0-3
constexpr S32 GridSize = BattlegroundPosition::Size;

using PosState = BattlegroundPosition::PosState;
using PositionMask = BattlegroundPosition::E_BattlegroundPositionState;

bool InGrid(S32 value)
{
    return value >= 0 && value < GridSize;
}

bool IsRealPlayer(EPlayers player)
{
    return player == Player_1 || player == Player_2;
}

bool HasAbility(const Card* card, EAbility ability)
{
    return card && card->GetAbility(ability, false);
}

bool IsUnitOfType(const CardUnit* unit, Unit::Type types)
{
    return unit->IsUnitOfType(types, Unit::Type_None);
}

const Cards::Level g_NoLevels{};
} // namespace

Battleground::Battleground()
    : CardHolder(Cards::Loc_InPlay, true)
    , m_pHeroes{nullptr, nullptr}
    , m_AttacksPerLine{}
    , m_AttacksPerKind{}
    , m_PreviousAttacksPerKind{}
{
    m_bIsBattleground = true;
    m_bChooseCardModeAllowed = false;
    for (S32 line = 0; line < GridSize; ++line)
    {
        for (S32 column = 0; column < GridSize; ++column)
        {
            Cell(line, column).SetLine(line);
            Cell(line, column).SetColumn(column);
        }
    }
}

Battleground::~Battleground()
{
    DeleteActivatedGlobalEffects();
    FreeRetiredTriggerLists();
}

void Battleground::DeleteBattleground()
{
    for (BattlegroundPosition& position : m_positions)
    {
        position.ClearAndDeleteCards();
        position.SetState(BattlegroundPosition::PosState_Open);
    }
    GetAllCards().Clear();
    DeleteActivatedGlobalEffects();
    m_PassiveGlobalEffects.Clear();
}

// ---------------------------------------------------------------------------
// [Cells]
// ---------------------------------------------------------------------------

BattlegroundPosition* Battleground::GetPositionFromID(U32 id)
{
    return id < CellCount ? &m_positions[id] : nullptr;
}

const BattlegroundPosition* Battleground::GetPositionFromID(U32 id) const
{
    return id < CellCount ? &m_positions[id] : nullptr;
}

U32 Battleground::GetIDFromPosition(const BattlegroundPosition* cell)
{
    if (!VIMBLE_VERIFY(cell != nullptr))
        return CellCount;
    return cell->GetID();
}

BattlegroundPosition* Battleground::QueryBattlegroundPosition(const BattlegroundQuery& query)
{
    S32 line = query.m_line;
    if (query.m_coordinate == BattlegroundQuery::CO_Logical)
    {
        if (query.m_line == 2 || !InGrid(query.m_column))
            return nullptr;
        if (query.m_player == Player_1)
            line = query.m_line == Line_Back ? 3 : 2;
        else
            line = query.m_line == Line_Back ? 0 : 1;
    }
    else if (!InGrid(line) || !InGrid(query.m_column))
    {
        return nullptr;
    }
    BattlegroundPosition& position = Cell(line, query.m_column);
    if (query.m_state != BattlegroundPosition::PosState_Open && query.m_state != position.GetState())
        return nullptr;
    if (!position.IsValidBattlegroundPositionState(query.m_stateMask))
        return nullptr;
    return &position;
}

const BattlegroundPosition* Battleground::QueryBattlegroundPosition(const BattlegroundQuery& query) const
{
    return const_cast<Battleground*>(this)->QueryBattlegroundPosition(query);
}

BattlegroundPosition* Battleground::GetAbsoluteBattlegroundPosition(S32 line, S32 column, PosState state,
                                                                    PositionMask stateMask)
{
    return QueryBattlegroundPosition(BattlegroundQuery(BattlegroundQuery::CO_Absolute, Player_Invalid,
                                                       BattlegroundQuery::QT_Single, column, line, state, stateMask));
}

const BattlegroundPosition* Battleground::GetAbsoluteBattlegroundPosition(S32 line, S32 column, PosState state,
                                                                          PositionMask stateMask) const
{
    return const_cast<Battleground*>(this)->GetAbsoluteBattlegroundPosition(line, column, state, stateMask);
}

BattlegroundPosition* Battleground::GetLogicalBattlegroundPosition(EPlayers player, Line line, S32 column,
                                                                   PosState state)
{
    // The logical line is stored as given, not taken as an absolute line.
    BattlegroundQuery query;
    query.m_coordinate = BattlegroundQuery::CO_Logical;
    query.m_type = BattlegroundQuery::QT_Single;
    query.m_line = line;
    query.m_column = column;
    query.m_player = player;
    query.m_state = state;
    return QueryBattlegroundPosition(query);
}

const BattlegroundPosition* Battleground::GetLogicalBattlegroundPosition(EPlayers player, Line line, S32 column,
                                                                         PosState state) const
{
    return const_cast<Battleground*>(this)->GetLogicalBattlegroundPosition(player, line, column, state);
}

BattlegroundPosition* Battleground::GetNeutralLinePosition(S32 line)
{
    if (!InGrid(line))
    {
        GameplayReport::AssertFailed("line >= 0 && line <= 4", SourceName, __LINE__,
                                     "Battleground::GetNeutralLinePosition: no line %d", line);
        return nullptr;
    }
    return &Cell(line, BattlegroundPosition::NeutralIndex);
}

BattlegroundPosition* Battleground::GetNeutralColumnPosition(S32 column)
{
    if (!InGrid(column))
    {
        GameplayReport::AssertFailed("column >= 0 && column <= 4", SourceName, __LINE__,
                                     "Battleground::GetNeutralColumnPosition: no column %d", column);
        return nullptr;
    }
    return &Cell(BattlegroundPosition::NeutralIndex, column);
}

Card* Battleground::GetLineCard(Cards::Type type, S32 line)
{
    if (line < 0 || line >= PlayingSize)
        return nullptr;
    return Cell(line, BattlegroundPosition::NeutralIndex).GetCard(type);
}

Card* Battleground::GetColumnCard(Cards::Type type, S32 column)
{
    if (column < 0 || column >= PlayingSize)
        return nullptr;
    return Cell(BattlegroundPosition::NeutralIndex, column).GetCard(type);
}

BattlegroundPosition* Battleground::GetCardPosition(const Card* card)
{
    if (!card)
        return nullptr;
    for (BattlegroundPosition& position : m_positions)
    {
        if (position.ContainsCard(card))
            return &position;
    }
    return nullptr;
}

const BattlegroundPosition* Battleground::GetCardPosition(const Card* card) const
{
    return const_cast<Battleground*>(this)->GetCardPosition(card);
}

// ---------------------------------------------------------------------------
// [Queries]
// ---------------------------------------------------------------------------

U32 Battleground::GetPlayingCellBuildings(const Card* (&buildings)[PlayingCellCount]) const
{
    // Every card's update asks, three times: the empty cells cost no call.
    U32 count = 0;
    for (S32 line = 0; line < PlayingSize; ++line)
    {
        for (S32 column = 0; column < PlayingSize; ++column)
        {
            const BattlegroundPosition& cell = m_positions[line * GridSize + column];
            if (cell.GetCards().IsEmpty())
                continue;
            if (const Card* const building = cell.GetCard(Cards::Type_Building))
                buildings[count++] = building;
        }
    }
    return count;
}

void Battleground::QueryBattlegroundPositions(const BattlegroundQuery& query, PositionSet& cells)
{
    BattlegroundQuery single(query);
    single.m_type = BattlegroundQuery::QT_Single;
    BattlegroundPosition* const anchor = QueryBattlegroundPosition(single);
    const auto add = [&cells](BattlegroundPosition* position)
    {
        if (position)
            cells.Insert(position);
    };
    const auto has = [&query](BattlegroundQuery::QueryType type) { return (query.m_type & type) != 0; };

    if (has(BattlegroundQuery::QT_Single))
        add(anchor);

    if (has(BattlegroundQuery::QT_Adjacent) && anchor)
    {
        static const S32 offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& offset : offsets)
        {
            add(GetAbsoluteBattlegroundPosition(anchor->GetLine() + offset[0], anchor->GetColumn() + offset[1],
                                                query.m_state, query.m_stateMask));
        }
    }

    if (has(BattlegroundQuery::QT_Line))
    {
        // The state and mask decide only whether column 0 of the line resolves.
        BattlegroundQuery lineAnchor(single);
        lineAnchor.m_column = 0;
        if (const BattlegroundPosition* const first = QueryBattlegroundPosition(lineAnchor))
        {
            for (S32 column = 0; column < PlayingSize; ++column)
                add(GetAbsoluteBattlegroundPosition(first->GetLine(), column, query.m_state));
        }
    }

    if (has(BattlegroundQuery::QT_Column))
    {
        for (S32 line = 0; line < PlayingSize; ++line)
        {
            BattlegroundQuery cell(single);
            cell.m_line = line;
            add(QueryBattlegroundPosition(cell));
        }
    }

    const bool adjacentColumn = has(BattlegroundQuery::QT_AdjacentColumn);
    const bool adjacentLine = has(BattlegroundQuery::QT_AdjacentLine);
    if (adjacentColumn || adjacentLine)
    {
        // Defined for absolute queries; a logical one reports and is read
        // around the cell that it names.
        if (query.m_coordinate != BattlegroundQuery::CO_Absolute)
            Vimble::ReportAssert("query.coordinate == CO_Absolute", "", __FILE__, static_cast<U32>(__LINE__), 0);
        for (S32 step = -1; anchor && step <= 1; ++step)
        {
            if (adjacentColumn)
            {
                add(GetAbsoluteBattlegroundPosition(anchor->GetLine(), anchor->GetColumn() + step, query.m_state,
                                                    query.m_stateMask));
            }
        }
        for (S32 step = -1; anchor && step <= 1; ++step)
        {
            if (adjacentLine)
            {
                add(GetAbsoluteBattlegroundPosition(anchor->GetLine() + step, anchor->GetColumn(), query.m_state,
                                                    query.m_stateMask));
            }
        }
    }

    if (has(BattlegroundQuery::QT_AllInFrontOf) && anchor)
    {
        for (S32 step = 1; step <= 3; ++step)
            add(GetCellInFrontOf(*anchor, step, query.m_state));
    }

    if (has(BattlegroundQuery::QT_All))
    {
        for (S32 line = 0; line < PlayingSize; ++line)
        {
            for (S32 column = 0; column < PlayingSize; ++column)
            {
                BattlegroundQuery cell(single);
                cell.m_line = line;
                cell.m_column = column;
                add(QueryBattlegroundPosition(cell));
            }
        }
    }

    if (has(BattlegroundQuery::QT_AllIncludingNeutral))
    {
        for (S32 line = 0; line < GridSize; ++line)
        {
            for (S32 column = 0; column < GridSize; ++column)
            {
                if (line == BattlegroundPosition::NeutralIndex && column == BattlegroundPosition::NeutralIndex)
                    continue;
                if (query.m_coordinate == BattlegroundQuery::CO_Logical)
                    add(GetLogicalBattlegroundPosition(query.m_player, static_cast<Line>(line), column, query.m_state));
                else
                    add(GetAbsoluteBattlegroundPosition(line, column, query.m_state));
            }
        }
    }
}

void Battleground::QueryAdjacentBattlegroundPositions(const BattlegroundPosition* position, PositionSet& cells)
{
    if (!position)
    {
        GameplayReport::AssertFailed("position!=0", SourceName, __LINE__,
                                     "Calling QueryAdjacentBattlegroundPositions without a battleground position");
        return;
    }
    QueryBattlegroundPositions(BattlegroundQuery(BattlegroundQuery::CO_Absolute, Player_Invalid,
                                                 BattlegroundQuery::QT_Adjacent, position->GetColumn(),
                                                 position->GetLine(), BattlegroundPosition::PosState_Open,
                                                 BattlegroundPosition::DontCare),
                               cells);
}

void Battleground::QueryBattlegroundPositionsFromLine(PositionSet& cells, S32 line, PositionMask stateMask)
{
    QueryBattlegroundPositions(BattlegroundQuery(BattlegroundQuery::CO_Absolute, Player_Invalid,
                                                 BattlegroundQuery::QT_Line, 0, line,
                                                 BattlegroundPosition::PosState_Open, stateMask),
                               cells);
}

void Battleground::QueryBattlegroundPositionsFromColumn(PositionSet& cells, S32 column, PositionMask stateMask)
{
    QueryBattlegroundPositions(BattlegroundQuery(BattlegroundQuery::CO_Absolute, Player_Invalid,
                                                 BattlegroundQuery::QT_Column, column, 0,
                                                 BattlegroundPosition::PosState_Open, stateMask),
                               cells);
}

void Battleground::GetAdjacentCreatures(Vector<Card*>& out, const CardUnit* unit, Targets::Side side, bool sameLine,
                                        bool sameColumn)
{
    const BattlegroundPosition* const centre = unit ? unit->GetBattlegroundPosition() : nullptr;
    if (!centre)
        return;
    BattlegroundQuery::QueryType type = BattlegroundQuery::QT_Adjacent;
    if (sameLine)
        type = BattlegroundQuery::QT_AdjacentColumn;
    else if (sameColumn)
        type = BattlegroundQuery::QT_AdjacentLine;
    PositionSet cells;
    QueryBattlegroundPositions(BattlegroundQuery(BattlegroundQuery::CO_Absolute, Player_Invalid, type,
                                                 centre->GetColumn(), centre->GetLine(),
                                                 BattlegroundPosition::PosState_Open, BattlegroundPosition::WithUnit),
                               cells);
    for (PositionSet::Iterator it = cells.Begin(); it != cells.End(); ++it)
    {
        BattlegroundPosition* const position = *it;
        Card* const neighbour = position->GetCard(Cards::Type_Creature);
        if (!neighbour || neighbour == unit)
            continue;
        const bool friendly = neighbour->GetController() == unit->GetController();
        if ((side == Targets::Side_Friendly && !friendly) || (side == Targets::Side_Enemy && friendly))
            continue;
        out.PushBack(neighbour);
    }
}

// ---------------------------------------------------------------------------
// [Placement]
// ---------------------------------------------------------------------------

bool Battleground::RemoveCard(Card* card)
{
    const bool removed = CardHolder::RemoveCard(card);
    BattlegroundPosition* const position = GetCardPosition(card);
    if (position)
    {
        card->SetBattlegroundPosition(nullptr);
        position->RemoveCard(card);
        if (GameEntityManager* const entities = GameEntityManager::Instance())
            entities->OnPostCardRemoved(card, this);
    }
    return removed;
}

void Battleground::DeployToBattlegroundPosition(Card* card, BattlegroundPosition* position)
{
    if (!card || !position)
    {
        GameplayReport::AssertFailed("card && position", SourceName, __LINE__,
                                     "Battleground::DeployToBattlegroundPosition without a card or a position");
        return;
    }
    RemoveCard(card);
    AddCard(card, false);
    MoveToBattlegroundPosition(card, position);
    card->SetDeployedThisTurn(true);
}

void Battleground::MoveToBattlegroundPosition(Card* card, BattlegroundPosition* position)
{
    if (!card || !position)
    {
        GameplayReport::AssertFailed("card && position", SourceName, __LINE__,
                                     "Battleground::MoveToBattlegroundPosition without a card or a position");
        return;
    }
    if (BattlegroundPosition* const previous = GetCardPosition(card))
        previous->RemoveCard(card);
    position->AddCard(card);
    card->SetBattlegroundPosition(position);
    card->SetKnowledge(Player_Both, true);
    if (!position->IsNeutral() && position->GetPlayer() != card->GetController())
    {
        card->SetDeployedThisTurn(true);
        card->SetController(position->GetPlayer());
    }
    Quill::GetCurrentCallbackHandler()->OnMoveCardToBattleground(card);
}

void Battleground::SwapTwoUnitPosition(CardUnit* pSourceUnit, CardUnit* pDestinationUnit)
{
    BattlegroundPosition* const sourcePosition = pSourceUnit ? pSourceUnit->GetBattlegroundPosition() : nullptr;
    BattlegroundPosition* const destinationPosition =
        pDestinationUnit ? pDestinationUnit->GetBattlegroundPosition() : nullptr;
    if (!sourcePosition || !destinationPosition)
    {
        GameplayReport::AssertFailed(
            "pSourceUnit->GetBattlegroundPosition() && pDestinationUnit->GetBattlegroundPosition()", SourceName,
            __LINE__, "Swapping to unit with no valid position");
        return;
    }
    sourcePosition->RemoveCard(pSourceUnit);
    destinationPosition->RemoveCard(pDestinationUnit);
    MoveToBattlegroundPosition(pSourceUnit, destinationPosition);
    MoveToBattlegroundPosition(pDestinationUnit, sourcePosition);
}

// ---------------------------------------------------------------------------
// [Heroes]
// ---------------------------------------------------------------------------

void Battleground::SetHero(EPlayers player, CardHero* hero)
{
    if (!IsRealPlayer(player))
    {
        GameplayReport::AssertFailed("player == Player_1 || player == Player_2", SourceName, __LINE__,
                                     "Battleground::SetHero: invalid player %d", static_cast<S32>(player));
        return;
    }
    m_pHeroes[player] = hero;
    if (hero)
        AddCard(hero, false);
}

CardHero* Battleground::GetHeroCard(EPlayers player)
{
    if (!IsRealPlayer(player))
    {
        GameplayReport::AssertFailed("player == Player_1 || player == Player_2", SourceName, __LINE__,
                                     "Battleground::GetHeroCard: invalid player %d", static_cast<S32>(player));
        return nullptr;
    }
    return m_pHeroes[player];
}

const CardHero* Battleground::GetHeroCard(EPlayers player) const
{
    return const_cast<Battleground*>(this)->GetHeroCard(player);
}

namespace
{
const DamageableCardComponent* HeroDamage(const CardHero* hero)
{
    const DamageableCardComponent* const damage = hero ? hero->GetDamageableComponent() : nullptr;
    if (!damage)
        GameplayReport::Trace("Error : GetHeroCard()->GetDamageableComponent() return NULL");
    return damage;
}
} // namespace

S32 Battleground::GetRemainingHP(EPlayers player) const
{
    const DamageableCardComponent* const damage = HeroDamage(GetHeroCard(player));
    return damage ? damage->GetRemainingHP() : 0;
}

S32 Battleground::GetTotalDamageReceived(EPlayers player) const
{
    const DamageableCardComponent* const damage = HeroDamage(GetHeroCard(player));
    return damage ? damage->GetTotalDamageReceived() : 0;
}

S32 Battleground::GetMaxHP(EPlayers player) const
{
    const DamageableCardComponent* const damage = HeroDamage(GetHeroCard(player));
    return damage ? damage->GetMaxHP() : 0;
}

const Cards::Level& Battleground::GetStartingLevels(EPlayers player) const
{
    const CardHero* const hero = GetHeroCard(player);
    return hero ? hero->GetLevels() : g_NoLevels;
}

Card* Battleground::FindPlayableUnit(EPlayers player)
{
    const Quill* const quill = Quill::GetExisting();
    const EPlayers localPlayer = quill ? quill->GetOwnerPlayer() : Player_Invalid;
    for (S32 line = Line_Front; line <= Line_Back; ++line)
    {
        for (S32 column = 0; column < GridSize; ++column)
        {
            BattlegroundPosition* const position =
                GetLogicalBattlegroundPosition(player, static_cast<Line>(line), column);
            Card* const unit = position ? position->GetCard(Cards::Type_Creature) : nullptr;
            if (!unit)
                continue;
            unit->CheckPlayability();
            if (IsRealPlayer(localPlayer) && unit->GetPlayability(localPlayer))
                return unit;
        }
    }
    return nullptr;
}

void Battleground::SanityCheck() const
{
    for (S32 r = 0; r < GridSize; ++r)
    {
        for (S32 c = 0; c < GridSize; ++c)
        {
            const BattlegroundPosition& batPos = m_positions[r * GridSize + c];
            VIMBLE_ASSERT(batPos.GetLine() == r && batPos.GetColumn() == c);
            for (const Card* const* it = batPos.GetCards().Begin(); it != batPos.GetCards().End(); ++it)
            {
                VIMBLE_ASSERT((*it)->GetLocation() == Cards::Loc_InPlay);
                VIMBLE_ASSERT((*it)->GetBattlegroundPosition() == &batPos);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// [Reach]
// ---------------------------------------------------------------------------

bool Battleground::UnitCanGoThere(const BattlegroundPosition* position, const CardUnit* unit, bool ignoreOccupant,
                                  bool isMove) const
{
    if (!position || !unit)
        return false;
    if (position->GetState() == BattlegroundPosition::PosState_Locked)
        return false;
    const Card* const occupant = position->GetCard(Cards::Type_Creature);
    if (!ignoreOccupant && occupant &&
        (isMove || !(HasAbility(unit, Ability_Switch) || HasAbility(occupant, Ability_Replaceable))))
    {
        return false;
    }
    if (!isMove && HasAbility(unit, Ability_Switch) && HasAbility(occupant, Ability_Anchored))
        return false;
    if (!isMove && HasAbility(occupant, Ability_Replaceable))
    {
        if (HasAbility(occupant, Ability_Anchored))
            return false;
        if (occupant->GetLevels()[Resource_Might] >= unit->GetLevels()[Resource_Might])
            return false;
    }
    if (position->IsNeutral())
        return false;
    if (position->GetLogicalQuery().m_line == Line_Back)
        return IsUnitOfType(unit, Unit::Type_Shooter | Unit::Type_Flyer);
    return IsUnitOfType(unit, Unit::Type_Melee | Unit::Type_Flyer);
}

bool Battleground::BuildingCanGoThere(const BattlegroundPosition* position, const CardBuilding*) const
{
    return position && position->GetState() != BattlegroundPosition::PosState_Locked &&
           !position->ContainsCardOfType(Cards::Type_Building) && !position->IsNeutral();
}

bool Battleground::IsUnitPotentialDeployPosition(const CardUnit* unit, const BattlegroundPosition* position,
                                                 EPlayers player)
{
    if (!UnitCanGoThere(position, unit, false, false))
        return false;
    if (PlayerHasCantDeploy(player, unit))
        return false;
    // A playing cell (UnitCanGoThere refuses the neutral ones), so the cells
    // in front of it are its query's.
    for (S32 step = 1; step <= 3; ++step)
    {
        const BattlegroundPosition* const cell = GetCellInFrontOf(*position, step, BattlegroundPosition::PosState_Open);
        const Card* const blocker = cell != nullptr ? cell->GetCard(Cards::Type_Creature) : nullptr;
        if (blocker && blocker->GetController() != position->GetPlayer() && HasAbility(blocker, Ability_BlockDeploy))
            return false;
    }
    return true;
}

bool Battleground::IsUnitPotentialMovePosition(const CardUnit* unit, const BattlegroundPosition* position) const
{
    return UnitCanGoThere(position, unit, false, true);
}

bool Battleground::IsBuildingPotentialBuildPosition(const CardBuilding* building, const BattlegroundPosition* position,
                                                    EPlayers) const
{
    return BuildingCanGoThere(position, building);
}

BattlegroundPosition* Battleground::GetCellInFrontOf(const BattlegroundPosition& cell, S32 step,
                                                    BattlegroundPosition::PosState state)
{
    const S32 direction = cell.GetLine() >= 2 && cell.GetLine() <= 3 ? -1 : 1;
    return GetAbsoluteBattlegroundPosition(cell.GetLine() + direction * step, cell.GetColumn(), state);
}

template <typename Visit> void Battleground::VisitPlayingPositions(EPlayers side, Visit visit)
{
    for (S32 line = Line_Front; line <= Line_Back; ++line)
    {
        for (S32 column = 0; column < PlayingSize; ++column)
        {
            if (!visit(GetLogicalBattlegroundPosition(side, static_cast<Line>(line), column)))
                return;
        }
    }
}

template <typename Accepts>
Battleground::PositionSet Battleground::CollectPlayingPositions(EPlayers side, Accepts accepts)
{
    PositionSet cells;
    VisitPlayingPositions(side,
                          [&](BattlegroundPosition* position)
                          {
                              if (accepts(position))
                                  cells.Insert(position);
                              return true;
                          });
    return cells;
}

template <typename Accepts> bool Battleground::AnyPlayingPosition(EPlayers side, Accepts accepts)
{
    bool found = false;
    VisitPlayingPositions(side,
                          [&](const BattlegroundPosition* position)
                          {
                              found = accepts(position);
                              return !found;
                          });
    return found;
}

Battleground::PositionSet Battleground::GetUnitPotentialDeployPositions(const CardUnit* unit, EPlayers player)
{
    if (!unit)
        return PositionSet();
    const EPlayers side = player == Player_Invalid ? unit->GetController() : player;
    return CollectPlayingPositions(side, [&](const BattlegroundPosition* position)
                                   { return IsUnitPotentialDeployPosition(unit, position, side); });
}

Battleground::PositionSet Battleground::GetUnitPotentialMovePositions(const CardUnit* unit, EPlayers player)
{
    if (!unit)
        return PositionSet();
    const EPlayers side = player == Player_Invalid ? unit->GetController() : player;
    return CollectPlayingPositions(side, [&](const BattlegroundPosition* position)
                                   { return IsUnitPotentialMovePosition(unit, position); });
}

Battleground::PositionSet Battleground::GetBuildingPotentialBuildPositions(const CardBuilding* building,
                                                                           EPlayers player)
{
    if (!building)
        return PositionSet();
    const EPlayers side = player == Player_Invalid ? building->GetController() : player;
    return CollectPlayingPositions(side, [&](const BattlegroundPosition* position)
                                   { return IsBuildingPotentialBuildPosition(building, position, side); });
}

bool Battleground::HasUnitPotentialDeployPosition(const CardUnit* unit, EPlayers player)
{
    if (!unit)
        return false;
    const EPlayers side = player == Player_Invalid ? unit->GetController() : player;
    return AnyPlayingPosition(side, [&](const BattlegroundPosition* position)
                              { return IsUnitPotentialDeployPosition(unit, position, side); });
}

bool Battleground::HasUnitPotentialMovePosition(const CardUnit* unit, EPlayers player)
{
    if (!unit)
        return false;
    const EPlayers side = player == Player_Invalid ? unit->GetController() : player;
    return AnyPlayingPosition(side, [&](const BattlegroundPosition* position)
                              { return IsUnitPotentialMovePosition(unit, position); });
}

bool Battleground::HasBuildingPotentialBuildPosition(const CardBuilding* building, EPlayers player)
{
    if (!building)
        return false;
    const EPlayers side = player == Player_Invalid ? building->GetController() : player;
    return AnyPlayingPosition(side, [&](const BattlegroundPosition* position)
                              { return IsBuildingPotentialBuildPosition(building, position, side); });
}

bool Battleground::HasDecoyUnitAsDeployPosition(const BattlegroundPosition* position, const CardUnit* unit) const
{
    if (!position || !unit)
        return false;
    const CardVector& cards = GetAllCards();
    for (CardVector::ConstIterator it = cards.Begin(); it != cards.End(); ++it)
    {
        const Card* const card = *it;
        const CardUnit* const decoy = card->GetUnitCard();
        const BattlegroundPosition* const decoyPosition = decoy ? decoy->GetBattlegroundPosition() : nullptr;
        if (!decoyPosition)
            continue;
        const bool backLine = decoyPosition->GetLogicalQuery().m_line == Line_Back;
        if (backLine && !IsUnitOfType(unit, Unit::Type_Shooter | Unit::Type_Flyer))
            continue;
        if (!backLine && !IsUnitOfType(unit, Unit::Type_Melee | Unit::Type_Flyer))
            continue;
        if (!decoyPosition->IsSameSide(position))
            continue;
        if (decoy->HasPlayEffect(CardModifier_PlayEffect::Ward, unit, false) ||
            decoy->HasPlayEffect(CardModifier_PlayEffect::CannotTarget, unit, false))
        {
            continue;
        }
        if (decoy->HasPlayEffect(CardModifier_PlayEffect::Decoy, unit, false))
            return true;
    }
    return false;
}

Battleground::TargetList Battleground::GetUnitPotentialTargets(const CardUnit* unit, EPlayers player,
                                                               BattlegroundPosition* position,
                                                               bool ignoreAttackAnywhere)
{
    TargetList targets;
    if (!unit)
        return targets;
    BattlegroundPosition* const from = position ? position : GetCardPosition(unit);
    if (!from)
        return targets;
    const EPlayers attacker = player == Player_Invalid ? unit->GetController() : player;
    const EPlayers enemy = static_cast<EPlayers>((static_cast<S32>(attacker) + 1) % 2);

    BattlegroundPosition* const frontCell = GetLogicalBattlegroundPosition(enemy, Line_Front, from->GetColumn());
    BattlegroundPosition* const backCell = GetLogicalBattlegroundPosition(enemy, Line_Back, from->GetColumn());
    Card* const frontUnit = frontCell ? frontCell->GetCard(Cards::Type_Creature) : nullptr;
    Card* const backUnit = backCell ? backCell->GetCard(Cards::Type_Creature) : nullptr;

    const auto addCell = [&](BattlegroundPosition* cell)
    {
        Card* const occupant = cell->GetCard(Cards::Type_Creature);
        if (occupant && unit->CanAttackUnit(occupant->GetUnitCard()))
            targets.PushBack(Target{occupant, nullptr});
        else if (!occupant && unit->CanAttackBattlegroundPosition())
            targets.PushBack(Target{nullptr, cell});
    };

    if (HasAbility(unit, Ability_AttackAnywhere) && !ignoreAttackAnywhere)
    {
        for (S32 line = Line_Front; line <= Line_Back; ++line)
        {
            for (S32 column = 0; column < PlayingSize; ++column)
            {
                if (BattlegroundPosition* const cell =
                        GetLogicalBattlegroundPosition(enemy, static_cast<Line>(line), column))
                    addCell(cell);
            }
        }
    }
    else
    {
        if (frontCell)
            addCell(frontCell);
        const bool backReachable =
            !frontUnit || IsUnitOfType(unit, Unit::Type_Shooter) || HasAbility(unit, Ability_AttackBackLine);
        if (backCell && backReachable)
            addCell(backCell);
    }

    // The column's two cells decide, dead occupants included.
    const auto blocks = [](const Card* occupant)
    { return occupant && occupant->GetType() == Cards::Type_Creature && !HasAbility(occupant, Ability_Phased); };
    CardHero* const enemyHero = GetHeroCard(enemy);
    if (enemyHero && !HasAbility(unit, Ability_CannotAttackHero) &&
        (HasAbility(unit, Ability_Unblockable) || (!blocks(frontUnit) && !blocks(backUnit))))
    {
        targets.PushBack(Target{enemyHero, nullptr});
    }
    return targets;
}

bool Battleground::CanUnitAttackEnemyHero(const CardUnit* unit, BattlegroundPosition* position,
                                          CardUnit* ignoredUnit) const
{
    if (!unit || HasAbility(unit, Ability_CannotAttackHero))
        return false;
    if (HasAbility(unit, Ability_Unblockable))
        return true;
    const BattlegroundPosition* const from = position ? position : GetCardPosition(unit);
    if (!from)
        return false;
    const EPlayers enemy = Player::GetOtherPlayer(unit->GetController());
    for (S32 line = Line_Front; line <= Line_Back; ++line)
    {
        const BattlegroundPosition* const cell =
            GetLogicalBattlegroundPosition(enemy, static_cast<Line>(line), from->GetColumn());
        const Card* const occupant = cell ? cell->GetCard(Cards::Type_Creature) : nullptr;
        if (occupant && occupant->IsAlive() && occupant != ignoredUnit && !HasAbility(occupant, Ability_Phased))
            return false;
    }
    return true;
}

bool Battleground::IsUnitPotentialAttackCard(const CardUnit* unit, const Card* card)
{
    const TargetList targets = GetUnitPotentialTargets(unit, Player_Invalid, nullptr, false);
    for (TargetList::ConstIterator it = targets.Begin(); it != targets.End(); ++it)
    {
        if (it->m_pCard && it->m_pCard == card)
            return true;
    }
    return false;
}

bool Battleground::IsUnitPotentialAttackBattlegroundPos(const CardUnit* unit, const BattlegroundPosition* position)
{
    const TargetList targets = GetUnitPotentialTargets(unit, Player_Invalid, nullptr, false);
    for (TargetList::ConstIterator it = targets.Begin(); it != targets.End(); ++it)
    {
        if (!it->m_pCard && it->m_pPosition == position)
            return true;
    }
    return false;
}

bool Battleground::PlayerHasCantDeploy(EPlayers player, const CardUnit* unit) const
{
    return PlayerHasGlobalEffectModifier(player, CardModifier_GlobalEffect::CantDeploy, unit);
}

// ---------------------------------------------------------------------------
// [Effects and triggers]
// ---------------------------------------------------------------------------

bool Battleground::PlayerHasGlobalEffectModifier(EPlayers player, CardModifier_GlobalEffect::GlobalEffect globalEffect,
                                                 const Card* card) const
{
    const CardHero* const hero = IsRealPlayer(player) ? m_pHeroes[player] : nullptr;
    return hero != nullptr && hero->HasGlobalEffect(globalEffect, card);
}

void Battleground::AddTriggerListsOfCard(Card* card)
{
    if (card == nullptr)
        return;
    Quill* const controller = Quill::GetExisting();
    const bool leftPlay = controller != nullptr && controller->IsRemovedEntity(card);
    const Cards::Location location = card->GetLocation();
    const auto add = [this, leftPlay, location](CardTriggerList* list)
    {
        if (list != nullptr && (list->GetLocation() == location || leftPlay))
            m_TriggerLists.PushBack(list);
    };
    for (CardTriggerList* const list : card->GetInjectedTriggerLists())
        add(list);
    for (CardTriggerList* const list : card->GetDynamicTriggerLists())
        add(list);
    add(card->GetTriggerListRef());
}

void Battleground::RemoveTriggerListsOfCard(const Card* card)
{
    for (U32 index = 0; index < m_TriggerLists.Size();)
    {
        if (m_TriggerLists[index]->GetCard() == card)
            m_TriggerLists.Erase(m_TriggerLists.Begin() + index);
        else
            ++index;
    }
}

void Battleground::RetireTriggerList(CardTriggerList* list)
{
    m_RetiredTriggerLists.PushBack(list);
}

void Battleground::FreeRetiredTriggerLists()
{
    for (CardTriggerList* const list : m_RetiredTriggerLists)
        QUILL_DELETE(list);
    m_RetiredTriggerLists.Clear();
}

bool Battleground::HasDynamicTriggerEnabled(const Card* card) const
{
    for (const CardTriggerList* const list : m_TriggerLists)
    {
        if (list->GetCard() == card && list->IsDynamic())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// [Triggers]
// ---------------------------------------------------------------------------

void Battleground::Tick()
{
    SanityCheck();
    CardVector& inPlay = GetAllCards();
    for (U32 index = 0; index < inPlay.Size(); ++index)
    {
        inPlay[index]->SetKnowledge(Player_Both, true);
        inPlay[index]->CheckPlayability();
    }
    // The cells keep their states: open (0) or locked (1).
    Quill* const controller = Quill::GetExisting();
    const EPlayers active = controller != nullptr ? controller->GetCurrentPlayer() : Player_Invalid;
    const Player* const player = IsRealPlayer(active) ? controller->GetPlayer(active) : nullptr;
    const PlayerTransaction* const transaction = player != nullptr ? player->GetCurrentTransaction() : nullptr;
    if (transaction == nullptr || !transaction->IsStarted())
        return;
    for (U32 index = 0; index < inPlay.Size(); ++index)
        inPlay[index]->CheckPlayability();
}

void Battleground::PostTick()
{
    CardHolder::PostTick();
    m_TriggerLists.Clear();
    FreeRetiredTriggerLists();
    if (CardManager* const cards = CardManager::GetExisting())
    {
        CardVector& instances = cards->GetCardInstances();
        for (U32 index = 0; index < instances.Size(); ++index)
            AddTriggerListsOfCard(instances[index]);
    }
    Vimble::Sort(m_TriggerLists.Begin(), m_TriggerLists.End(), SortTriggerListFunctor());
}

template <class Hook> void Battleground::ForwardToTriggerLists(Hook hook)
{
    // By index: a list registered meanwhile is heard too, and a grown
    // registry may have moved.
    for (U32 index = 0; index < m_TriggerLists.Size(); ++index)
        hook(*m_TriggerLists[index]);
}

void Battleground::OnTurnBegin(U32 timeStamp)
{
    ForwardToTriggerLists([timeStamp](CardTriggerList& list) { list.OnTurnBegin(timeStamp); });
    CardHolder::OnTurnBegin(timeStamp);
}

void Battleground::OnSupplyPhaseBegin()
{
    ForwardToTriggerLists([](CardTriggerList& list) { list.OnSupplyPhaseBegin(); });
    CardHolder::OnSupplyPhaseBegin();
}

void Battleground::OnSupplyPhaseEnd()
{
    ForwardToTriggerLists([](CardTriggerList& list) { list.OnSupplyPhaseEnd(); });
    CardHolder::OnSupplyPhaseEnd();
}

void Battleground::OnActionPhaseBegin()
{
    ForwardToTriggerLists([](CardTriggerList& list) { list.OnActionPhaseBegin(); });
    CardHolder::OnActionPhaseBegin();
}

void Battleground::OnActionPhaseEnd()
{
    ForwardToTriggerLists([](CardTriggerList& list) { list.OnActionPhaseEnd(); });
    CardHolder::OnActionPhaseEnd();
}

void Battleground::OnTurnEnd()
{
    TryRemoveGlobalEffects(Cards::Duration_UntilEndOfTurn, false);
    TryRemoveGlobalEffects(Cards::Duration_UntilPlaySpellThisTurn, false);
    ForwardToTriggerLists([](CardTriggerList& list) { list.OnTurnEnd(); });
    CardHolder::OnTurnEnd();
}

void Battleground::OnPreCardLeavePlay(Card* card)
{
    ForwardToTriggerLists([card](CardTriggerList& list) { list.OnPreCardLeavePlay(card); });
    CardHolder::OnPreCardLeavePlay(card);
}

void Battleground::OnDiscard(Card* card)
{
    ForwardToTriggerLists([card](CardTriggerList& list) { list.OnDiscard(card); });
    CardHolder::OnDiscard(card);
}

void Battleground::OnMill(Card* card)
{
    ForwardToTriggerLists([card](CardTriggerList& list) { list.OnMill(card); });
    CardHolder::OnMill(card);
}

void Battleground::OnReturnToHand(Card* card, Cards::Location from)
{
    ForwardToTriggerLists([card, from](CardTriggerList& list) { list.OnReturnToHand(card, from); });
    CardHolder::OnReturnToHand(card, from);
}

void Battleground::OnPreCardToGraveyard(Card* card)
{
    ForwardToTriggerLists([card](CardTriggerList& list) { list.OnPreCardToGraveyard(card); });
    CardHolder::OnPreCardToGraveyard(card);
}

void Battleground::OnPostCardToGraveyard(Card* card)
{
    ForwardToTriggerLists([card](CardTriggerList& list) { list.OnPostCardToGraveyard(card); });
    CardHolder::OnPostCardToGraveyard(card);
}

void Battleground::OnPreAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget)
{
    ForwardToTriggerLists([=](CardTriggerList& list) { list.OnPreAttack(attacker, attacked, position, mainTarget); });
    CardHolder::OnPreAttack(attacker, attacked, position, mainTarget);
}

void Battleground::OnPostAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget)
{
    ForwardToTriggerLists([=](CardTriggerList& list) { list.OnPostAttack(attacker, attacked, position, mainTarget); });
    CardHolder::OnPostAttack(attacker, attacked, position, mainTarget);
}

void Battleground::OnPostDamage(Card* source, Damage& dealt, Damage& requested, Card* damaged)
{
    ForwardToTriggerLists([&](CardTriggerList& list) { list.OnPostDamage(source, dealt, requested, damaged); });
    CardHolder::OnPostDamage(source, dealt, requested, damaged);
}

void Battleground::OnPostDeploy(Card* card)
{
    ForwardToTriggerLists([card](CardTriggerList& list) { list.OnPostDeploy(card); });
    CardHolder::OnPostDeploy(card);
}

void Battleground::OnPostMove(Card* card)
{
    ForwardToTriggerLists([card](CardTriggerList& list) { list.OnPostMove(card); });
    CardHolder::OnPostMove(card);
}

void Battleground::OnPostRelocate(Card* card)
{
    ForwardToTriggerLists([card](CardTriggerList& list) { list.OnPostRelocate(card); });
    CardHolder::OnPostRelocate(card);
}

void Battleground::OnPostPlay(Card* card, EPlayers player)
{
    if (card != nullptr && card->GetType() == Cards::Type_Spell)
        TryRemoveGlobalEffects(Cards::Duration_UntilPlaySpellThisTurn, true);
    ForwardToTriggerLists([card, player](CardTriggerList& list) { list.OnPostPlay(card, player); });
    CardHolder::OnPostPlay(card, player);
}

void Battleground::OnAttachCard(Card* carrier, Card* attached)
{
    ForwardToTriggerLists([carrier, attached](CardTriggerList& list) { list.OnAttachCard(carrier, attached); });
    CardHolder::OnAttachCard(carrier, attached);
}

void Battleground::OnPreTurnBegin()
{
    TryRemoveGlobalEffects(Cards::Duration_UntilYourNextTurn, true);
    for (S32& count : m_AttacksPerLine)
        count = 0;
    for (U32 kind = 0; kind < 3; ++kind)
    {
        m_PreviousAttacksPerKind[kind] = m_AttacksPerKind[kind];
        m_AttacksPerKind[kind] = 0;
    }
    CardHolder::OnPreTurnBegin();
}

// ---------------------------------------------------------------------------
// [Counts]
// ---------------------------------------------------------------------------

namespace
{
// The unit kinds that attacks are counted by, in the order of the counters.
const Unit::Type CountedKinds[3] = {Unit::Type_Melee, Unit::Type_Shooter, Unit::Type_Flyer};
} // namespace

void Battleground::CountAttack(const CardUnit* unit)
{
    if (!VIMBLE_VERIFY(unit != nullptr))
        return;
    if (IsUnitOfType(unit, Unit::Type_Flyer))
        ++m_AttacksPerKind[2];
    else if (IsUnitOfType(unit, Unit::Type_Melee))
        ++m_AttacksPerKind[0];
    else if (IsUnitOfType(unit, Unit::Type_Shooter))
        ++m_AttacksPerKind[1];
    const BattlegroundPosition* const position = unit->GetBattlegroundPosition();
    if (position != nullptr && position->GetLine() >= 0 && position->GetLine() < PlayingSize)
        ++m_AttacksPerLine[position->GetLine()];
}

S32 Battleground::GetNbAttacker(Unit::Type kinds, EPlayers player) const
{
    const Quill* const controller = Quill::GetExisting();
    const EPlayers active = controller != nullptr ? controller->GetCurrentPlayer() : Player_Invalid;
    S32 total = 0;
    for (U32 kind = 0; kind < 3; ++kind)
    {
        if ((kinds & CountedKinds[kind]) == 0)
            continue;
        if (player == Player_Both || player == active)
            total += m_AttacksPerKind[kind];
        if (player == Player_Both || player != active)
            total += m_PreviousAttacksPerKind[kind];
    }
    return total;
}

S32 Battleground::GetNbAttackerPerLine(S32 line) const
{
    return line >= 0 && line < PlayingSize ? m_AttacksPerLine[line] : 0;
}

S32 Battleground::GetCounterCount(CardModifier_Counter::CounterType counter, EPlayers player) const
{
    S32 total = 0;
    const CardVector& inPlay = GetAllCards();
    for (U32 index = 0; index < inPlay.Size(); ++index)
    {
        const CardUnit* const unit = inPlay[index]->GetUnitCard();
        if (unit != nullptr && (player == Player_Both || unit->GetController() == player))
            total += unit->GetCounter(counter);
    }
    return total;
}
