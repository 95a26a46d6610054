// The game client's side of the rules library: every change of a duel that a
// view must show, the commands that must travel and the few questions the rules
// ask. The host overrides what it needs; the default bodies do nothing
// (DrawCardEnabled answers true). The host reaches the operations by slot, so
// their order is part of the interface. Called on the library's calling thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/dllsupport/QuillForward.h"
#include "rulekeep/player/PlayerTransaction.h"

class QUILL_API QuillCallbackHandler
{
public:
    // Slot 0: a card instance came to exist.
    virtual void OnCardCreated(const Card* card);
    // Slot 1: a hero's effective levels; flag is always true.
    virtual void SetLevels(EPlayers player, Vimble::U32 might, Vimble::U32 magic, Vimble::U32 destiny, bool flag);
    // Slot 2: a player's resources and production per turn.
    virtual void SetResources(EPlayers player, Vimble::U32 resources, Vimble::U32 production);
    // Slot 3: a unit was deployed by the current player.
    virtual void CardDeployed(EPlayers player, const Card* unit);
    // Slots 4 and 5: never called by the library.
    virtual void UnitAttacked(EPlayers player, const Card* attacker, const Card* target);
    virtual void HeroAttacked(EPlayers player, const Card* attacker, const Card* target);
    // Slot 6: the active player's phase was set.
    virtual void PhaseChanged(EPlayers player, PlayerPhase phase);
    // Slots 7 and 8: a card was played, or used by a transaction.
    virtual void CardPlayed(const Card* card);
    virtual void CardUsed(const Card* card, PlayerTransaction::TransactionType type);
    // Slot 9: a card took damage, after the damage was applied.
    virtual void CardDamaged(const Card* source, Damage* damage, const Card* damaged);
    // Slot 10: a card was healed by the damage actually removed.
    virtual void OnCardHealed(const Card* card, Vimble::S32 amount);
    // Slots 11 and 12: a unit in play shows a new attack or retaliation value.
    virtual void OnUnitAttackChanged(const CardUnit* unit, Vimble::S32 delta);
    virtual void OnUnitRetaliateChanged(const CardUnit* unit, Vimble::S32 delta);
    // Slot 13: the first turn begins.
    virtual void GameStarted();
    // Slot 14: the game ended; winner 0, 1, or another value for a draw.
    virtual void HandleEndGame(EPlayers winner);
    // Slot 15: a player became active.
    virtual void ActivePlayerChanged(EPlayers player);
    // Slots 16 and 17: a card is on its way to its graveyard or its detach target.
    virtual void CardPutIntoGraveyard(const Card* card);
    virtual void CardPutToDetachTarget(const Card* card);
    // Slot 18: an effect of card is about to be executed on positions.
    virtual void TargetInfoExecute(const Card* card, const Vector<BattlegroundPosition*>* positions);
    // Slot 19: a game event shown as an effect; source and target may be null.
    virtual void Effect(const Card* source, const Card* target, EPlayers player, E_Effect effect);
    // Slots 20 to 22: an attack on a card or a position begins, or waits to be shown.
    virtual void AttackCard(const Card* attacker, const Card* target);
    virtual void AttackBattlegroundPosition(const Card* attacker, const BattlegroundPosition* position);
    virtual void WaitAttack(const Card* card);
    // Slot 23: a card's shown values changed.
    virtual void CardUpdated(const Card* card);
    // Slots 24 to 28: a transaction began, was removed, cancelled, committed, or
    // its current target step changed (current is null when none waits).
    virtual void BeginTransaction(const PlayerTransaction* transaction);
    virtual void RemoveTransaction(const PlayerTransaction* transaction);
    virtual void CancelTransaction(const PlayerTransaction* transaction);
    virtual void CommitTransaction(const PlayerTransaction* transaction);
    virtual void UpdateTransaction(const PlayerTransaction* transaction, const TargetInfo* current);
    // Slot 29: a command must travel to the other side: its text line and its
    // checksum records (null and 0 without checksum).
    virtual void OnSendCommand(const char* text, const char* data, Vimble::U32 length);
    // Slot 30: never called by the library.
    virtual void OnAIDecision(const ClickInfo* click, bool endTurn);
    // Slot 31: a card entered a holder of that location.
    virtual void OnChangeCardHolder(const Card* card, Cards::Location location);
    // Slot 32: a card came onto the board.
    virtual void OnMoveCardToBattleground(const Card* card);
    // Slot 33: a unit in play is about to go to the graveyard.
    virtual void OnUnitDeath(const Card* unit);
    // Slots 34 and 35: a player learned a card's identity; from the server's reveal.
    virtual void CardRevealed(const Card* card, EPlayers player);
    virtual void CardRevealedByServerSide(const Card* card, EPlayers player);
    // Slot 36: the user points at a card or position during a scripted step.
    virtual void OnItemPreview(const Card* card, const BattlegroundPosition* position, Vimble::S32 option);
    // Slot 37: a scripted action was acknowledged (null from a phase advance).
    virtual void OnScriptedActionResolved(const ClickInfo* click);
    // Slot 38: the turn timer warns, or no warning is pending any more.
    virtual void OnTimeoutWarning(TimeoutType type, Vimble::U32 time);
    // Slot 39: a player's duel time left, each frame while duel timers run.
    virtual void OnUpdateDuelTimer(EPlayers player, Vimble::U32 timeLeft);
    // Slot 40: a command line was executed with success.
    virtual void OnExecuteCommand(const char* text);
    // Slot 41: a mission element became completed.
    virtual void OnMissionCompleted(const Mission* mission);
    // Slot 42: the mulligan phase begins.
    virtual void OnMulliganBegin();
    // Slots 43 to 45: the library's own player lost, won, or the game is a draw.
    virtual void OnGameLost(Vimble::S32 value1, Vimble::S32 value2, Vimble::S32 value3, Vimble::S32 value4,
                            Vimble::S32 value5, Vimble::S32 value6);
    virtual void OnGameWon(Vimble::S32 value1, Vimble::S32 value2, Vimble::S32 value3, Vimble::S32 value4,
                           Vimble::S32 value5, Vimble::S32 value6);
    virtual void OnGameDraw(Vimble::S32 value1, Vimble::S32 value2, Vimble::S32 value3, Vimble::S32 value4);
    // Slot 46: a holder shuffled its cards.
    virtual void OnShuffle(CardHolder* zone);
    // Slot 47: whether the library may decide hidden information on its own.
    virtual bool DrawCardEnabled();
    // Slot 48: two cards of a card list exchanged places.
    virtual void OnCardSwap(const Card* first, const Card* second);
};
