// Battleground: the board of a duel, shared by both players. A card holder for
// the location InPlay that owns a grid of five lines by five columns of cells
// (lines 0-1 belong to Player_2, lines 2-3 to Player_1, line 4 and column 4
// are neutral), keeps each player's hero, and lists every card in play. It
// resolves cells from queries, places, moves and swaps cards, and answers the
// reach rules: where a unit may be deployed or moved, where a building may be
// built, what a unit may attack. Made by the controller for one duel; rules
// thread only.
//
// Index
//   [Cells]      ids, single-cell queries, neutral cells, lookups
//   [Queries]    groups of cells: lines, columns, adjacency, sides
//   [Placement]  deploy, move, swap, remove
//   [Heroes]     heroes and their hit points, unit searches
//   [Reach]      deployment, movement and attack reach
//   [Global effects] steps aimed at the board or a player, in evaluation order
//   [Triggers]   the trigger registry, its sort and the events it hears
//   [Counts]     attacks of this turn and the turn before, unit counters
#pragma once

#include "rulekeep/card/cardmodifiers/CardModifier_Counter.h"
#include "rulekeep/card/cardmodifiers/CardModifier_GlobalEffect.h"
#include "rulekeep/card/cardscontainer/CardHolder.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundQuery.h"
#include "rulekeep/container/Set.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/Level.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

class Card;
class CardBuilding;
class CardHero;
class CardModifierList;
class CardTriggerList;
class CardUnit;
class GlobalEffect;
class TargetInfo;
class TargetInfoList;

class QUILL_API Battleground : public CardHolder
{
public:
    // A logical line: 0 the side's front line (next to the other side), 1 its
    // back line. Values 3 and above also read as the front line; 2 names no line.
    enum Line : Vimble::S32
    {
        Line_Front = 0,
        Line_Back = 1,
    };

    // What a unit may attack: a card (a unit or the enemy hero) with a null
    // cell, or an empty cell with a null card.
    struct Target
    {
        Card* m_pCard;
        BattlegroundPosition* m_pPosition;
    };

    // Cells in ascending id (the cells lie in one array, line by line).
    using PositionSet = Set<BattlegroundPosition*>;
    using TargetList = Vector<Target>;

    static constexpr Vimble::U32 CellCount = 25;
    // The cells of lines and columns 0-3, where cards are played.
    static constexpr Vimble::U32 PlayingCellCount = 16;

    Battleground();
    // Deletes no card: DeleteBattleground has ended the duel's cards.
    ~Battleground() override;
    Battleground(const Battleground&) = delete;
    Battleground& operator=(const Battleground&) = delete;

    // Ends a duel: deletes the cards on the cells, opens every cell, forgets
    // the list of cards in play (heroes and global cards belong to their
    // players) and deletes the activated global effects. Each player calls
    // it; the second run changes nothing.
    void DeleteBattleground();

    // [Cells]
    // The cell of id 0-24 (line id / 5, column id % 5); null for 25 and above.
    BattlegroundPosition* GetPositionFromID(Vimble::U32 id);
    const BattlegroundPosition* GetPositionFromID(Vimble::U32 id) const;
    // line * 5 + column; a null cell reports and answers 25 (no cell).
    static Vimble::U32 GetIDFromPosition(const BattlegroundPosition* cell);
    // One cell, or null: out of the grid, logical line 2, another state than a
    // required one, or contents that fail the mask. The type is not read.
    BattlegroundPosition* QueryBattlegroundPosition(const BattlegroundQuery& query);
    const BattlegroundPosition* QueryBattlegroundPosition(const BattlegroundQuery& query) const;
    BattlegroundPosition* GetAbsoluteBattlegroundPosition(
        Vimble::S32 line, Vimble::S32 column,
        BattlegroundPosition::PosState state = BattlegroundPosition::PosState_Open,
        BattlegroundPosition::E_BattlegroundPositionState stateMask = BattlegroundPosition::DontCare);
    const BattlegroundPosition* GetAbsoluteBattlegroundPosition(
        Vimble::S32 line, Vimble::S32 column,
        BattlegroundPosition::PosState state = BattlegroundPosition::PosState_Open,
        BattlegroundPosition::E_BattlegroundPositionState stateMask = BattlegroundPosition::DontCare) const;
    BattlegroundPosition* GetLogicalBattlegroundPosition(
        EPlayers player, Line line, Vimble::S32 column,
        BattlegroundPosition::PosState state = BattlegroundPosition::PosState_Open);
    const BattlegroundPosition* GetLogicalBattlegroundPosition(
        EPlayers player, Line line, Vimble::S32 column,
        BattlegroundPosition::PosState state = BattlegroundPosition::PosState_Open) const;
    // The neutral-column cell (line, 4) that stands for a whole line, and the
    // neutral-line cell (4, column) that stands for a whole column; outside
    // 0-4 reported and null.
    BattlegroundPosition* GetNeutralLinePosition(Vimble::S32 line);
    BattlegroundPosition* GetNeutralColumnPosition(Vimble::S32 column);
    // The card of that type acting on a playing line (0-3) or column (0-3):
    // the one on its neutral cell; null outside 0-3.
    Card* GetLineCard(Cards::Type type, Vimble::S32 line);
    Card* GetColumnCard(Cards::Type type, Vimble::S32 column);
    // The first cell in id order that holds the card, or null.
    BattlegroundPosition* GetCardPosition(const Card* card);
    const BattlegroundPosition* GetCardPosition(const Card* card) const;

    // [Queries]
    // Adds to cells (without emptying it) the cells of every type bit of the query.
    void QueryBattlegroundPositions(const BattlegroundQuery& query, PositionSet& cells);
    // The four neighbours of a cell, neutral ones included; null reports.
    void QueryAdjacentBattlegroundPositions(const BattlegroundPosition* position, PositionSet& cells);
    void QueryBattlegroundPositionsFromLine(PositionSet& cells, Vimble::S32 line,
                                            BattlegroundPosition::E_BattlegroundPositionState stateMask);
    void QueryBattlegroundPositionsFromColumn(PositionSet& cells, Vimble::S32 column,
                                              BattlegroundPosition::E_BattlegroundPositionState stateMask);
    // The buildings on the playing cells, in ascending cell id (the order of
    // a query's set of those cells); answers how many.
    Vimble::U32 GetPlayingCellBuildings(const Card* (&buildings)[PlayingCellCount]) const;
    // Appends the units next to unit (on its line only with sameLine, in its
    // column only with sameColumn), filtered by side relative to its controller.
    void GetAdjacentCreatures(Vector<Card*>& out, const CardUnit* unit, Targets::Side side, bool sameLine,
                              bool sameColumn);

    // [Placement]
    // Takes the card out of the list of cards in play and off its cell;
    // answers whether the list held it.
    bool RemoveCard(Card* card) override;
    // The card leaves any holder (this one included), joins the cards in play
    // and moves to the cell, deployed this turn.
    void DeployToBattlegroundPosition(Card* card, BattlegroundPosition* position);
    // Checks no rule: off its cell, onto the new one, known to both players;
    // crossing to the other side gives it to that side. A null card or cell
    // reports and changes nothing.
    void MoveToBattlegroundPosition(Card* card, BattlegroundPosition* position);
    // Both units must stand on cells; each moves to the other's cell.
    void SwapTwoUnitPosition(CardUnit* pSourceUnit, CardUnit* pDestinationUnit);

    // [Heroes]
    // Player_1 or Player_2; any other value reports and changes nothing.
    void SetHero(EPlayers player, CardHero* hero);
    // Null for a value other than Player_1 and Player_2 (reported).
    CardHero* GetHeroCard(EPlayers player);
    const CardHero* GetHeroCard(EPlayers player) const;
    // The hero's remaining, received and maximum hit points; 0 with a trace
    // when the player has no hero or the hero no damage component.
    Vimble::S32 GetRemainingHP(EPlayers player) const;
    Vimble::S32 GetTotalDamageReceived(EPlayers player) const;
    Vimble::S32 GetMaxHP(EPlayers player) const;
    // The hero's levels; all 0 without a hero.
    const Cards::Level& GetStartingLevels(EPlayers player) const;
    // The first unit on the player's side that the local player may play.
    Card* FindPlayableUnit(EPlayers player);

    // [Effects and triggers]
    // The player's hero is under the global effect for card; false without a hero.
    bool PlayerHasGlobalEffectModifier(EPlayers player, CardModifier_GlobalEffect::GlobalEffect globalEffect,
                                       const Card* card) const;
    // Registers the card's injected, dynamic and own trigger lists that
    // listen where the card lies (all of them while the open transaction
    // keeps the card).
    void AddTriggerListsOfCard(Card* card);
    // Every registered list of the card leaves the registry.
    void RemoveTriggerListsOfCard(const Card* card);
    // Takes a list that its card let go: the registry may still be walking
    // it, so it lives on, emptied, until the next rebuild of the registry.
    void RetireTriggerList(CardTriggerList* list);
    const Vector<CardTriggerList*>& GetTriggerLists() const { return m_TriggerLists; }
    // A registered list of the card was given by an executed effect.
    bool HasDynamicTriggerEnabled(const Card* card) const;

    // [Global effects] Steps that aim at the whole board or a player (global
    // targets) lay their modifiers on the cards from here: the activated list
    // holds copies of those that a commit activated, until their duration
    // ends; the passive list holds those of the cards in play that need no
    // activation, rebuilt at each PreTick. A step marked EvaluateLast stays
    // behind the others of its list.
    // The card's steps when one of them is global (passive registration).
    void AddGlobalEffectsOfCard(const Card* card);
    // Each lasting global step that needs no activation, sub-steps first, when
    // not yet listed (or persistent) and of its card's last option.
    void AddGlobalEffectsOfTargetInfoList(const TargetInfoList& targetInfos);
    // The same for the steps that need activation, without sub-steps: the
    // transaction that played them commits.
    void AddActivatedGlobalEffectsOfTargetInfoList(const TargetInfoList& targetInfos);
    // Insert one entry in front of the EvaluateLast entries; the step's card
    // (neither an event nor a hero) is then in play, cell or not.
    void SetAsPassiveGlobalEffect(const TargetInfo* effect);
    void SetAsActivatedGlobalEffect(const TargetInfo* effect);
    // An activated copy of the step made while the step had its present
    // controller.
    bool IsInActivatedGlobalEffectList(const TargetInfo* effect) const;
    bool IsInPassiveGlobalEffectList(const TargetInfo* effect) const;
    // An activated or passive entry of the card; an activated one that needs
    // activation.
    bool HasActiveGlobalEffect(const Card* card) const;
    bool HasActivableActiveGlobalEffect(const Card* card) const;
    // Every activated copy, then every passive entry, in list order, lays its
    // modifiers on list for card.
    void GetEffectiveModifiers(CardModifierList& list, const Card* card) const;
    const Vector<GlobalEffect*>& GetActivatedGlobalEffects() const { return m_ActivatedGlobalEffects; }
    const Vector<const TargetInfo*>& GetPassiveGlobalEffects() const { return m_PassiveGlobalEffects; }
    // Rebuilds the passive list: drops the entries of cards out of play (but
    // persistent ones), registers the steps of every card instance in play,
    // and sorts by the cards' stamps (SortGlobalEffectFunctor).
    void PreTick() override;

    // [Triggers] The update pass: Tick checks the cells and their cards, makes
    // every card in play known to both players and checks its playability
    // (again while the active player's transaction has begun); PostTick
    // registers the trigger lists of every card of the duel anew and sorts
    // them (SortTriggerListFunctor).
    void Tick() override;
    void PostTick() override;
    // Each event goes to every registered list, in registry order. The end
    // of a turn first ends the global effects until the end of turn or until
    // a spell is played this turn, and a spell played those of the active
    // player until a spell is played.
    void OnTurnBegin(Vimble::U32 timeStamp) override;
    void OnSupplyPhaseBegin() override;
    void OnSupplyPhaseEnd() override;
    void OnActionPhaseBegin() override;
    void OnActionPhaseEnd() override;
    void OnTurnEnd() override;
    void OnPreCardLeavePlay(Card* card) override;
    void OnDiscard(Card* card) override;
    void OnMill(Card* card) override;
    void OnReturnToHand(Card* card, Cards::Location from) override;
    void OnPreCardToGraveyard(Card* card) override;
    void OnPostCardToGraveyard(Card* card) override;
    void OnPreAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget) override;
    void OnPostAttack(Card* attacker, Card* attacked, BattlegroundPosition* position, bool mainTarget) override;
    void OnPostDamage(Card* source, Damage& dealt, Damage& requested, Card* damaged) override;
    void OnPostDeploy(Card* card) override;
    void OnPostMove(Card* card) override;
    void OnPostRelocate(Card* card) override;
    void OnPostPlay(Card* card, EPlayers player) override;
    void OnAttachCard(Card* carrier, Card* attached) override;
    // Ends the global effects until the active player's next turn; the
    // attacks of this turn become those of the turn before.
    void OnPreTurnBegin() override;

    // [Counts]
    // One attack of unit: its kind (Flyer before Melee before Shooter) and the
    // line of its cell.
    void CountAttack(const CardUnit* unit);
    // The attacks of the kinds: this turn's for the active player, the turn
    // before's for the other, both for Player_Both.
    Vimble::S32 GetNbAttacker(Unit::Type kinds, EPlayers player) const;
    // This turn's attacks from an absolute line 0-3; 0 for another line.
    Vimble::S32 GetNbAttackerPerLine(Vimble::S32 line) const;
    // The counters of that type on the player's units in play (Player_Both:
    // every unit).
    Vimble::S32 GetCounterCount(CardModifier_Counter::CounterType counter, EPlayers player) const;

    // [Reach]
    bool UnitCanGoThere(const BattlegroundPosition* position, const CardUnit* unit, bool ignoreOccupant,
                        bool isMove) const;
    bool BuildingCanGoThere(const BattlegroundPosition* position, const CardBuilding* building) const;
    bool IsUnitPotentialDeployPosition(const CardUnit* unit, const BattlegroundPosition* position, EPlayers player);
    bool IsUnitPotentialMovePosition(const CardUnit* unit, const BattlegroundPosition* position) const;
    bool IsBuildingPotentialBuildPosition(const CardBuilding* building, const BattlegroundPosition* position,
                                          EPlayers player) const;
    // The player's eight playing cells that pass the test (Player_Invalid: the
    // card's controller).
    PositionSet GetUnitPotentialDeployPositions(const CardUnit* unit, EPlayers player);
    PositionSet GetUnitPotentialMovePositions(const CardUnit* unit, EPlayers player);
    PositionSet GetBuildingPotentialBuildPositions(const CardBuilding* building, EPlayers player);
    // Whether one such cell exists; stops at the first.
    bool HasUnitPotentialDeployPosition(const CardUnit* unit, EPlayers player);
    bool HasUnitPotentialMovePosition(const CardUnit* unit, EPlayers player);
    bool HasBuildingPotentialBuildPosition(const CardBuilding* building, EPlayers player);
    bool HasDecoyUnitAsDeployPosition(const BattlegroundPosition* position, const CardUnit* unit) const;
    // Front, then back, then the enemy hero (or the eight enemy cells first
    // for a unit that attacks anywhere). Player_Invalid: the unit's controller;
    // a null position: the unit's own.
    TargetList GetUnitPotentialTargets(const CardUnit* unit, EPlayers player, BattlegroundPosition* position,
                                       bool ignoreAttackAnywhere);
    bool CanUnitAttackEnemyHero(const CardUnit* unit, BattlegroundPosition* position, CardUnit* ignoredUnit) const;
    bool IsUnitPotentialAttackCard(const CardUnit* unit, const Card* card);
    bool IsUnitPotentialAttackBattlegroundPos(const CardUnit* unit, const BattlegroundPosition* position);

private:
    // The cell (line, column) of the grid, both in 0-4.
    BattlegroundPosition& Cell(Vimble::S32 line, Vimble::S32 column) { return m_positions[line * 5 + column]; }
    // The player under the CantDeploy global effect (the global effects come
    // with the board's effect registry).
    bool PlayerHasCantDeploy(EPlayers player, const CardUnit* unit) const;
    // Reports cells out of place and cards that do not point back to their cell.
    void SanityCheck() const;
    // The cell step cells (1-3) in front of cell, towards the other side's
    // back line, in that state; null past the grid.
    BattlegroundPosition* GetCellInFrontOf(const BattlegroundPosition& cell, Vimble::S32 step,
                                           BattlegroundPosition::PosState state);
    // The side's eight playing cells, front line first, each column in
    // order, until visit(cell) answers false.
    template <typename Visit> void VisitPlayingPositions(EPlayers side, Visit visit);
    // The side's eight playing cells for which accepts(cell) holds.
    template <typename Accepts> PositionSet CollectPlayingPositions(EPlayers side, Accepts accepts);
    // Whether accepts(cell) holds for one of them.
    template <typename Accepts> bool AnyPlayingPosition(EPlayers side, Accepts accepts);

    BattlegroundPosition m_positions[CellCount];
    CardHero* m_pHeroes[2];
    // Ends the entries of that duration (activeOnly: those whose controller
    // is the active player), activated copies first; the others keep their
    // order.
    void TryRemoveGlobalEffects(Cards::Duration duration, bool activeOnly);
    void DeleteActivatedGlobalEffects();
    // Adds card (neither an event nor a hero) to the cards in play when it is
    // not there yet.
    void BringIntoPlay(Card* card);
    // Runs hook on every registered list, in registry order.
    template <class Hook> void ForwardToTriggerLists(Hook hook);
    void FreeRetiredTriggerLists();

    Vector<GlobalEffect*> m_ActivatedGlobalEffects;   // owned
    Vector<const TargetInfo*> m_PassiveGlobalEffects; // the cards' own steps
    Vector<CardTriggerList*> m_TriggerLists;          // not owned
    Vector<CardTriggerList*> m_RetiredTriggerLists;   // owned, freed at the next rebuild
    Vimble::S32 m_AttacksPerLine[4];
    Vimble::S32 m_AttacksPerKind[3]; // melee, shooter, flyer
    Vimble::S32 m_PreviousAttacksPerKind[3];
};
