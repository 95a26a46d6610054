// Player: one side of a duel, made by the controller. It owns the side's
// hand, library and graveyard with their cards, the card instances of its
// deck, its resources and resource production (every change reported to the
// host), its turn, its counters and statistics, its clocks (turn time, duel
// time, the computer player's pacing), its mulligan, the stack of its open
// transactions and its input: the action grammar of the host's clicks. The
// board and the events zone are shared and only referred to. Hears game
// events after the cards and before the default entities. Rules thread only;
// the host reads a player through const pointers.
//
// Index: [Identity] [Zones] [Deck and mulligan] [Resources] [Turns]
//        [Counters and statistics] [Clocks] [Input] [Computer player]
//        [Random input] [Transactions] [Game events]
#pragma once

#include "rulekeep/card/CardVector.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/deck/Deck.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/player/CardPlayInfo.h"
#include "rulekeep/player/DamageInfo.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/player/PlayerPhase.h"
#include "rulekeep/player/PlayerTransaction.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

class Battleground;
class BattlegroundPosition;
class ButtonClickInfo;
class Card;
class CardFilter;
class CardHolder;
class CardBuilding;
class CardUnit;
class ClickInfo;
class Damage;
class EventsCardHolder;
class Graveyard;
class Hand;
class Library;
class TargetInfoList;

class QUILL_API Player : public GameEntity
{
public:
    // The size of a starting hand without a rule that changes it.
    static constexpr Vimble::S32 StartingHandSize = 6;
    // The computer player's first wait of a duel, in milliseconds.
    static constexpr Vimble::U32 InitialAIDelay = 5000;

    // Player_2 for Player_1, Player_1 for any other value.
    static EPlayers GetOtherPlayer(EPlayers player) { return player == Player_1 ? Player_2 : Player_1; }
    // The controller's other player of player; null without one.
    static Player* GetOtherPlayer(const Player* player);

    Player();
    // Frees the cards of the hand, library and graveyard, the side's hero of
    // its deck, the zones and the open transactions; the deck list is emptied
    // without freeing its other cards.
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // [Identity] The side; its zones take it as their player.
    void SetPlayer(EPlayers player);
    EPlayers GetPlayerID() const { return m_ePlayer; }
    void SetPlayerName(const char* name) { m_PlayerName = name; }
    const Vimble::VimbleStringA& GetPlayerName() const { return m_PlayerName; }
    bool IsAI() const { return m_bAI; }
    void SetAi(bool ai) { m_bAI = ai; }
    // The side's client shows the tablet layout (told with the mulligan).
    bool IsIPad() const { return m_bTabletLayout; }
    // The phase of the player's turn.
    PlayerPhase GetPhase() const { return m_ePhase; }
    void SetPhase(Vimble::S32 phase) { m_ePhase = static_cast<PlayerPhase>(phase); }
    // The player had a creature when Armageddon was played; once true, stays.
    bool GetSurvivedArmageddon() const { return m_bSurvivedArmageddon; }
    bool HasSurvivedArmageddon() const { return m_bSurvivedArmageddon; }
    void SetSurvivedArmageddon(bool /*survived*/ = true) { m_bSurvivedArmageddon = true; }

    // [Zones]
    Hand& GetHand() { return *m_pHand; }
    const Hand& GetHand() const { return *m_pHand; }
    Library& GetLibrary() { return *m_pLibrary; }
    const Library& GetLibrary() const { return *m_pLibrary; }
    Graveyard& GetGraveyard() { return *m_pGraveyard; }
    const Graveyard& GetGraveyard() const { return *m_pGraveyard; }
    // The shared zones, as the controller gave them (null before).
    void SetEventsRef(EventsCardHolder& events) { m_pEvents = &events; }
    void SetBattlegroundRef(Battleground& battleground) { m_pBattleground = &battleground; }
    EventsCardHolder* GetEvents() const { return m_pEvents; }
    // The zone of the first location bit present, in the order Library, Hand,
    // Graveyard, Events, InPlay (the board); another value is reported as
    // "Trying to get an invalid cardholder." and gives null. The const form
    // takes Banish silently and gives null for it.
    CardHolder* GetCardHolder(Cards::Location location);
    const CardHolder* GetCardHolder(Cards::Location location) const;
    // The zone of a target's zone bit: the board for Battleground and Hero,
    // the shared events zone, this side's graveyard, hand or library; null
    // for any other bit.
    CardHolder* GetCardHolder(Zones::Zone zone);
    // Puts the card into the zone of the first supported bit (Library, Hand,
    // Graveyard); a card going to the library is hidden from both players.
    // InPlay is refused; false when nothing took the card.
    bool AddCard(Card* card, Cards::Location location, bool toBottom);
    // The card goes to this side's graveyard, told to the entities before
    // (OnPreCardToGraveyard) and after (OnPostCardToGraveyard) and to the
    // host; nothing for a card already there or on its way. A card of another
    // owner is reported and still comes.
    void PutCardToGraveyard(Card* card, bool atFront);
    // Draws one card: the library's top card (the card of uniqueID brought to
    // the top first when bringToTop) goes to the hand; nothing under
    // CantDraw; an empty library costs the hero 1 hit point, except in a
    // tutorial.
    void DrawFromLibrary(bool bringToTop, Vimble::U32 uniqueID);
    // The hero takes 1 damage from itself; nothing without a hero.
    void DamageHeroWhenNoLibCard();
    // The hero takes the damage; nothing without a hero.
    void DoDamage(Damage& damage);
    // Every card instance made for the side's deck.
    const CardVector& GetDeckList() const { return m_DeckList; }
    const CardVector& GetFullCardsList() const { return m_DeckList; }

    // [Deck and mulligan] (PlayerDeck.cpp)
    // Stores the deck definition text; a server reads it into the side's Deck
    // at once (database ids) unless a debug configuration overrides a deck.
    void SetDeck(const char* deckText);
    const Vimble::VimbleStringA& GetDeckDefinition() const { return m_DeckDefinition; }
    const Vimble::VimbleStringA& GetOffuscatedDeckDefinition() const { return m_ObfuscatedDeckDefinition; }
    const Deck& GetDeck() const { return m_Deck; }
    // Builds the side's cards from the deck definition and places them (the
    // hero on the board, events into the shared event deck, the rest into
    // the shuffled library), then draws the starting hand and validates the
    // deck; false (and the side loses) when the deck cannot be read or is
    // larger than any deck the rules accept.
    bool LoadDeck();
    // Every card of the deck list becomes active and joins the card
    // registry's duel cards.
    void AddCardInstance();
    // The deck passed its validation at load (always, while either debug
    // configuration switches validation off).
    bool IsDeckValid() const;
    // Draws the starting hand: 6 cards, or what a starting-hand rule of this
    // side leaves to draw after placing its listed cards.
    void DrawStartingHand();
    // With start: records the start and the tablet layout only. Otherwise
    // redraws the whole hand unless keep (the library reshuffled with the
    // side's mulligan stream), then the mulligan is done.
    void Mulligan(bool keep, bool start, bool tabletLayout);
    bool IsMulliganStarted() const { return m_bMulliganStarted; }
    bool IsMulliganDone() const { return m_bMulliganDone; }
    bool IsMulliganChoiceDone() const { return m_bMulliganChoiceDone; }
    void SetMulliganChoiceDone(bool done) { m_bMulliganChoiceDone = done; }
    // True when the side kept its hand.
    bool GetMulliganResult() const { return m_bMulliganResult; }
    // Applies a reveal record "client id;database id;unique id;holder id"
    // from the server; false for a text that is not four fields.
    bool OnReceiveReveal(const char* text);
    // Cards this side knows whose reveal by the server has not arrived.
    Vimble::U32 GetKnownUnrevealedCardsCount() const;

    // [Resources] Neither goes below 0; every change reaches the host's
    // SetResources with both values.
    Vimble::S32 GetResources() const { return m_iResources; }
    void SetResources(Vimble::S32 resources);
    Vimble::S32 GetResourcesProduction() const { return m_iResourcesProduction; }
    // The least LimitResources value of the hero's global effects, or the
    // largest 32-bit value without one.
    Vimble::S32 GetMaxResourcesGain() const;
    // A gain or loss by an effect, under the side's global effects.
    void IncreaseResources(IntOperator change);
    void IncreaseResourcesProduction(IntOperator change);
    bool CanPayCost(Vimble::S32 cost) const { return m_iResources >= cost; }
    // Each step of the unit's additional cost can still be answered by this
    // player.
    bool CanPayAdditionalCost(const CardUnit* unit) const;
    // Asserts "CanPayCost(iCost)"; the resources never go below 0.
    void PayCost(Vimble::S32 cost);
    void UnpayCost(Vimble::S32 cost);

    // [Turns]
    bool IsCurrent() const { return m_bIsCurrent; }
    Vimble::U32 GetCurrentTurn() const { return m_uCurrentTurn; }
    Vimble::S32 GetNbTurns() const { return m_iNbTurns; }
    void GainExtraTurn() { m_bExtraTurn = true; }
    bool HasExtraTurn() const { return m_bExtraTurn; }
    void ConsumeExtraTurn() { m_bExtraTurn = false; }
    void AddAdditionalDraw(Vimble::S32 count) { m_iAdditionalDraws += count; }
    Vimble::S32 GetAdditionalDrawCardCount() const { return m_iAdditionalDraws; }
    void SetForceEndTurn(bool force) { m_bEndTurnForced = force; }
    bool IsEndTurnForced() const { return m_bEndTurnForced; }

    // [Counters and statistics]
    void IncrementCardPlayedCounter(Card* card);
    // Asserts that the card was played this turn; the type counter drops all
    // the same.
    void DecrementCardPlayedCounter(Card* card);
    // Tells the entities and the host (Effect 23, then CardPlayed) and
    // records the play.
    void CardPlayed(Card* card);
    // Tells the host: Effect 24, then CardUsed.
    void CardUsed(Card* card, PlayerTransaction::TransactionType type);
    // Notes a card put into the graveyard this turn.
    void CardInGraveyard(Card* card);
    const CardVector& GetCardsInGraveyardThisTurn() const { return m_CardsInGraveyardThisTurn; }
    const CardVector& GetCardsPlayedThisTurn() const { return m_CardsPlayedThisTurn; }
    // The cards put into the graveyard (played) this turn that pass the
    // filter, as Friendly when this player controls them, else as Enemy.
    Vimble::S32 GetCardInGraveyardThisTurn(const CardFilter& filter) const;
    Vimble::S32 GetCardPlayedThisTurn(const CardFilter& filter) const;
    // The cards played of every type row that shares a bit with mask.
    Vimble::S32 GetTotalCardPlayed(Cards::Type mask) const;
    const Vector<CardPlayInfo>& GetCardPlayHistory() const { return m_CardPlayHistory; }
    const Vector<DamageInfo>& GetDamageHistory() const { return m_DamageHistory; }
    Vimble::S32 GetMaxCombatDamageDone() const { return m_iMaxCombatDamageDone; }
    Vimble::S32 GetTotalHeroDamageDealt() const { return m_iTotalHeroDamageDealt; }
    Vimble::S32 GetTotalDamageDealtToCreatures() const { return m_iTotalDamageDealtToCreatures; }
    Vimble::S32 GetTotalDamageBlocked() const { return m_iTotalDamageBlocked; }
    Vimble::S32 GetTotalKilledCreature() const { return m_iTotalKilledCreature; }
    // The remaining hit points of the side's hero; 0 without a hero.
    Vimble::S32 GetLife() const;
    // The damage the side's own hero has taken.
    Vimble::S32 GetRelativeHeroDamageDealt() const;

    // [Clocks] Times are differences of the rules' clock (QuillClock).
    // Seconds.
    Vimble::F32 GetTotalTimePlayed() const { return static_cast<Vimble::F32>(m_uTotalTimePlayedMs) / 1000.0f; }
    Vimble::U32 GetTotalTimePlayedMs() const { return m_uTotalTimePlayedMs; }
    void SetTotalTimePlayedMs(Vimble::U32 milliseconds) { m_uTotalTimePlayedMs = milliseconds; }
    Vimble::U32 GetCurrentTurnElapsedTimeMS() const;
    // Seconds, rounded half up.
    Vimble::U32 GetCurrentTurnElapsedTime() const;
    // Seconds left on the duel clock; 0 when it ran out or there is none.
    Vimble::U32 GetDuelTimeLeft() const;
    // The turn timer is in use and more than its delay (plus extra seconds)
    // has passed.
    bool IsTurnTimeoutReached(Vimble::U32 extraSeconds) const;
    // The turn timer is in use and its warning time has passed.
    bool IsTurnTimeoutWarningReached() const;
    // The duel clock is in use and has run out.
    bool IsDuelTimeoutReached() const;
    // Local games only (authority both): seconds left of the turn.
    void Cheat_SetTurnRemainingTime(Vimble::U32 seconds);
    // Counts once per turn.
    void IncreaseTurnTimeoutCounter();
    Vimble::U32 GetTurnTimeoutCounter() const { return m_uTurnTimeoutCounter; }

    // [Input] The host's and the random input's clicks, as an action text.
    // Sends "click" with " c<id>", " b(<column>,<line>)" and " o<option>" for
    // what is given, through the C interface; nothing for a right button or
    // an empty click.
    void HandleInputClick(bool leftButton, const Card* card, const BattlegroundPosition* position, Vimble::S32 option);
    // Wraps the action into a generic "Action" command and adds it to the
    // command network without checksum.
    void HandleAction(const char* action, const Card* card);
    // The action grammar: "click" or "rclick", then tokens "c<id>",
    // "b(<column>,<line>)" and "o<option>", single blanks between. Handles
    // the click unless the text is refused; returns the card of the last
    // "c" token that names one.
    const Card* HandleActionImpl(const Vimble::VimbleStringA& action);
    // Handles one click: the tutorial's preview and scripted clicks, the open
    // transaction's input, a new transaction for a playable card, the right
    // button's cancel, restart or end of turn; then the controller updates.
    void HandleInputImpl(const ClickInfo& click);
    // The option of the last click made while a tutorial previewed it; -1
    // when none.
    Vimble::S32 GetForcedOption() const { return m_iForcedOption; }
    void ConsumeForcedOption() { m_iForcedOption = -1; }

    // [Computer player]
    // More than the AI delay has passed since the AI timer started.
    bool IsAIReady() const;
    // One decision of the computer side, when it is its time.
    void ProcessAI();
    // Sends a decision: a click as a "ClickInfo" command, or the end of the
    // turn; the next decision waits 1 to 1.5 s.
    void AiDecisionCallback(const ClickInfo* click, bool endOfTurn);

    // [Random input] (PlayerRandomInput.cpp) The load tests' automatic
    // player: at most one decision per interval, made through the action
    // grammar like a host's click. In the mulligan it keeps the hand; in its
    // own turn (as the owner and current player) it confirms, answers the
    // open transaction with an input generated server-side (else the next
    // option, 0, 1, 2 in turn), right-clicks a cancelable transaction that
    // waits for nothing, plays the first playable card, or ends the phase.
    // Its draws come from the local stream. A try that repeats a click on
    // the same duel state has no effect: after RandomInputRepeatsPerTurn such
    // tries, or RandomInputTriesPerTurn tries in all, the side gives up its
    // turn as a turn timeout does ("rclick o1", then "nextphase").
    void GenerateRandomInput();
    static constexpr Vimble::U32 RandomInputRepeatsPerTurn = 3;
    static constexpr Vimble::U32 RandomInputTriesPerTurn = 50;
    // The random input's interval, in milliseconds (3000 at start); a setting
    // of the whole process.
    static Vimble::U32 GetRandomInputInterval() { return ms_uRandomInputInterval; }
    static void SetRandomInputInterval(Vimble::U32 milliseconds) { ms_uRandomInputInterval = milliseconds; }

    // [Transactions] (PlayerTransactionStack.cpp) Every action of the side
    // runs as a transaction on its stack; the top runs first.
    bool HasCurrentTransaction() const { return !m_Transactions.IsEmpty(); }
    // The top of the stack, or null.
    PlayerTransaction* GetCurrentTransaction() const;
    // The transaction being carried out, or null.
    PlayerTransaction* GetCurrentlyExecutedTransaction() const { return m_pCurrentlyExecutedTransaction; }
    void SetCurrentlyExecutedTransaction(PlayerTransaction* transaction)
    {
        m_pCurrentlyExecutedTransaction = transaction;
    }
    // A new play transaction of this player for card with the given steps;
    // null when it cannot be allocated. The caller queues it.
    PlayerTransaction* CreateTransaction(Card* card, TargetInfoList* targetInfos, bool triggered);
    // A deploy (build) transaction of this player for the unit (building)
    // with its deploy (build) steps, which take the card as the card to
    // affect; null without a card (traced). The caller queues it.
    PlayerTransaction* CreatePlayerDeployTransaction(CardUnit* unit);
    PlayerTransaction* CreatePlayerBuildTransaction(CardBuilding* building);
    // Queues an attack-and-move of the unit: followUpAttack for the second
    // attack of DoubleAttack, autoAttack to take the first target in reach.
    void AttackMoveWithCard(CardUnit* unit, bool followUpAttack, bool autoAttack);
    // Declares the attack of attacker on a card (with the units its
    // SweepAttack or Charge reaches) or on an empty cell: the retaliations,
    // the attack, the retaliations that strike first, then OnPreAttack.
    void AttackWithCard(CardUnit* attacker, Card* attacked, BattlegroundPosition* position);
    // Queues the retaliation of retaliator against attacker, when it can.
    void RetaliateWithCard(Card* attacker, CardUnit* retaliator, const Vector<Card*>& defenders);
    // Pushes it on the stack (its parent: the transaction being carried out)
    // and works the stack; the player owns it from then on. With the end of
    // the turn forced, a cancelable one is dropped and its card goes to its
    // cancel destination.
    void AddTransaction(PlayerTransaction* transaction);
    const Vector<PlayerTransaction*>& GetTransactions() const { return m_Transactions; }
    // The open transaction of card nearest the bottom of the stack, or null.
    PlayerTransaction* GetTransactionForCard(const Card* card) const;
    // Every open transaction deals the unit no attack damage (prevented) or
    // passes it over (evaded), from the bottom up.
    void PreventAttack(const CardUnit* unit);
    void EvadeAttack(const CardUnit* unit);
    // Works the stack from the top until a transaction waits for the player
    // or the server; nothing while it runs already or a broadcast is under way.
    void DoTransactions();
    // Pops the top, consumes and deletes it.
    void ConsumeTransaction(bool committed);
    // Opens a transaction for card: a play, a deployment, a building, or the
    // attack-and-move of a unit in play.
    void PutCardInTransaction(Card* card);
    // Cancels the top; the one below restarts, or is cancelled too when it
    // cannot take the player's input again.
    void CancelTransaction();
    void RestartTransaction();
    // Goes on after the server's reveal arrived.
    void ResumeTransaction();
    // Every open transaction was acknowledged by the server.
    void AcknowlegeTransactions();

    // [Game events]
    void OnGameStart() override;
    void OnPreTurnBegin() override;
    // When current: one more turn begun, counted twice (this side's turns and
    // the duel's); a computer side draws its next delay.
    void OnTurnBegin(Vimble::U32 timeStamp) override;
    void OnPreSupplyPhase() override;
    void OnMulliganPhaseBegin() override;
    void OnPostDamage(Card* source, Damage& dealt, Damage& incoming, Card* damaged) override;
    void OnStartIterating() override;
    // Works the transactions when the last broadcast ends.
    void OnStopIterating() override;

private:
    bool HasGlobalEffect(Vimble::S32 globalEffect) const;
    void SupplyStep();
    Vimble::U32 Now() const;
    // The attack of attacker on the targets (or the cell); null when there is
    // nothing to attack or attacker cannot attack.
    PlayerTransaction* CreateAttackTransaction(CardUnit* attacker, const Vector<Card*>& targets,
                                               BattlegroundPosition* position);
    // The retaliation of retaliator, or null when it cannot retaliate.
    PlayerTransaction* PushRetaliateTransactionsToList(Card* attacker, CardUnit* retaliator,
                                                       const Vector<Card*>& defenders);

    // Frees the cards of an earlier load, taken out of every zone first.
    void ClearDeckList();
    // The deck read from the text and its card instances made into cards;
    // false when a line is refused or the deck is too large for any scheme.
    bool LoadCardVectorFromDefinition(const Vimble::VimbleStringA& definition, CardVector& cards);
    // Each card of the deck list into its zone by its type.
    void PlaceDeckCards();
    // The random input's click for this side's turn, drawn from the local
    // stream; false when it has no decision (the phase is to end).
    bool ChooseRandomInput(ClickInfo& click);
    // The first input that a copy of the transaction's current step
    // generates server-side: a card, else a cell, else the next option.
    void ChooseGeneratedInput(const PlayerTransaction& transaction, ButtonClickInfo& left);
    // This turn's tries are used up (counting from 0 at a new turn).
    bool IsRandomInputGivenUp();
    // Counts a try of this turn, and a repeat when the same click was tried
    // on the same duel state before.
    void RecordRandomInputTry(const ClickInfo& click, bool decision);
    // Forces the end of the turn through the action grammar, then ends the
    // action phase when the forced end left it open.
    void GiveUpRandomInput();

    // The deck list checked against the standard scheme (true while either
    // debug configuration switches validation off).
    bool ValidateLoadedDeck();
    // A rule's layout of the shared event deck, else a shuffle.
    void ShuffleEventCardHolder();
    // A reveal's new identity for the revealed card.
    void RevealIdentity(Card* revealed, const Card* temporary, Card* templateCard, DB_CARD_ID databaseID);
    // The revealed card and the card that stood for it change places and
    // knowledge; false (reported) when either is in no zone.
    bool SwapRevealedCard(Card* revealed, Card* temporary);

    CardVector m_DeckList;
    bool m_bDeckValid;
    EPlayers m_ePlayer;
    bool m_bIsCurrent;
    PlayerPhase m_ePhase;
    bool m_bAI;
    Vimble::U32 m_uAITimerStart;
    Vimble::U32 m_uAIDelay;
    bool m_bTabletLayout;
    bool m_bMulliganStarted;
    bool m_bMulliganDone;
    bool m_bMulliganChoiceDone;
    bool m_bMulliganResult;
    bool m_bTransactionsRunning;
    Vimble::S32 m_iGameEntityManagerIsIterating;
    Hand* m_pHand;
    Library* m_pLibrary;
    Graveyard* m_pGraveyard;
    Battleground* m_pBattleground;
    EventsCardHolder* m_pEvents;
    Vector<PlayerTransaction*> m_Transactions; // owned, the last is the top
    PlayerTransaction* m_pCurrentlyExecutedTransaction;
    Vimble::S32 m_iResources;
    Vimble::S32 m_iResourcesProduction;
    Vimble::U32 m_uCurrentTurn;
    CardVector m_CardsPlayedThisTurn;
    CardVector m_CardsInGraveyardThisTurn;
    bool m_bExtraTurn;
    Vimble::VimbleStringA m_PlayerName;
    Vimble::VimbleStringA m_DeckDefinition;
    Vimble::VimbleStringA m_ObfuscatedDeckDefinition;
    Vimble::U32 m_uTotalTimePlayedMs;
    Vimble::U32 m_uTurnStart;
    Vimble::S32 m_iNbTurns;
    Vimble::S32 m_CardsPlayedPerType[Cards::CardTypeRowCount];
    Vimble::S32 m_iMaxCombatDamageDone;
    Vimble::S32 m_iTotalHeroDamageDealt;
    Vimble::S32 m_iTotalDamageDealtToCreatures;
    Vimble::S32 m_iTotalDamageBlocked;
    Vimble::S32 m_iTotalKilledCreature;
    Vimble::S32 m_iResourcesGainedThisTurn;
    Vimble::S32 m_iAdditionalDraws;
    Vector<DamageInfo> m_DamageHistory;
    Vector<CardPlayInfo> m_CardPlayHistory;
    Vimble::U32 m_uTurnTimeoutCounter;
    Vimble::U32 m_uLastTimedOutTurn;
    bool m_bEndTurnForced;
    Vimble::S32 m_iForcedOption;
    Vimble::S32 m_iAIHandDecisions;
    Deck m_Deck;
    bool m_bSurvivedArmageddon;

    // The random input's tries of the turn m_uRandomInputTurn: a key per try
    // (the click on the duel's state), and how many repeated an earlier one.
    Vimble::U32 m_uRandomInputTurn;
    Vector<Vimble::U32> m_RandomInputTries;
    Vimble::U32 m_uRandomInputRepeats;

    static Vimble::U32 ms_uRandomInputInterval;
    // The next option of the random input: 0, 1, 2 in turn, for both players
    // and every duel of the process.
    static Vimble::U32 ms_uRandomInputOption;
    // The last count of pending reveals, of either player, was above 0.
    static bool ms_bHadPendingReveals;
};
