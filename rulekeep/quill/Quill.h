// The game controller: runs one duel between two players and owns everything
// of it. A dynamic singleton made on first use and destroyed by ShutDown at
// the end of a duel, which also ends the duel's random generator and the
// entity registry. For now it holds the host's callback handlers (the rules
// ask anew for every report; without a registered handler they get a default
// one whose operations do nothing), the two players, the board, the events
// zone and the banish zone (each made on first use and freed with the
// controller), the active and owner players, the turn counter, the started,
// mulligan, reveal, spectator and computer-decision switches, the shuffle
// index, the marks that the state changed and that another update pass is
// wanted, the winner, the surrenderer, the priority-stamp counter, the cards
// that left a zone during the open transaction and the two debug
// configurations. Rules thread only.
#pragma once

#include "rulekeep/container/Set.h"
#include "rulekeep/dllsupport/E_Effect.h"
#include "rulekeep/network/DebugConfigCommand.h"
#include "rulekeep/player/EPlayers.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/DynamicSingleton.h"

class Battleground;
class Card;
class CardHolder;
class EventsCardHolder;
class GameEntity;
class Player;
class QuillCallbackHandler;
class QuillServerCallbackHandler;

class Quill
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(Quill);

public:
    // The authority of a machine that decides the commands of both players.
    static constexpr Vimble::S32 Authority_Both = Player_Both;

    Quill();
    ~Quill();
    Quill(const Quill&) = delete;
    Quill& operator=(const Quill&) = delete;

    // The controller when it exists; never makes one.
    static Quill* GetExisting();
    // Ends the duel: the random generator, the controller (its registrations
    // end with it) and, through it, the entity registry, which forgets every
    // id and resets the id counters; the mission manager forgets the
    // selected and active elements.
    static void ShutDown();

    // The library's handlers, whose operations do nothing (DrawCardEnabled
    // answers true); they live until the process ends.
    static QuillCallbackHandler* GetDefaultCallbackHandler();
    // The existing controller's handler (the registered or the default one),
    // or the default one when there is no controller; never makes one.
    static QuillCallbackHandler* GetCurrentCallbackHandler();
    static QuillServerCallbackHandler* GetDefaultServerCallbackHandler();
    // Of the existing controller, never making one: its board (made on first
    // use), the player of Player_1 or Player_2 (null, silently, for any other
    // value), and the current player (Player_Invalid without a controller).
    static Battleground* GetCurrentBattleground();
    // The same, but never makes a board: null before the duel's board exists.
    static Battleground* GetCurrentExistingBattleground();
    static Player* GetCurrentPlayerOf(EPlayers player);
    static EPlayers GetCurrentActivePlayer();

    // The registered handler, or the library's default one; never null.
    QuillCallbackHandler* GetCallbackHandler() const;
    QuillServerCallbackHandler* GetServerCallbackHandler() const;
    bool HasCallbackHandler() const { return m_pCallbackHandler != nullptr; }
    // Null withdraws the handler.
    void SetCallbackHandler(QuillCallbackHandler* handler) { m_pCallbackHandler = handler; }
    void SetServerCallbackHandler(QuillServerCallbackHandler* handler) { m_pServerCallbackHandler = handler; }
    // True while a server handler is registered.
    bool IsServerSide() const { return m_pServerCallbackHandler != nullptr; }
    // True while a host handler is registered.
    bool IsClientSide() const { return m_pCallbackHandler != nullptr; }

    // [Players and turns]
    EPlayers GetCurrentPlayer() const { return m_CurrentPlayer; }
    EPlayers GetOwnerPlayer() const { return m_OwnerPlayer; }
    // A player, or Authority_Both.
    Vimble::S32 GetAuthority() const { return m_Authority; }
    void SetOwnPlayerAndAuthority(EPlayers owner, Vimble::S32 authority);
    // Makes player the active one (counting a turn unless noTurnCount), traces
    // it, tells both handlers and broadcasts OnChangeActivePlayer.
    void SetActivePlayer(EPlayers player, bool noTurnCount);
    Vimble::U32 GetTurnCounter() const { return m_TurnCounter; }
    // The player of Player_1 or Player_2, made on first use; any other value
    // is reported and gives null.
    Player* GetPlayer(EPlayers player);
    // The board, made on first use.
    Battleground* GetBattleground();
    // The board when it was made, else null.
    Battleground* GetExistingBattleground() const { return m_pBattleground; }
    // The events zone shared by both players, made on first use.
    EventsCardHolder* GetEvents();
    // The zone of the banished cards (a plain zone of location Banish whose
    // cards are inactive), made on first use.
    CardHolder* GetBanishCardHolder();
    // Puts the card into the banish zone.
    void Banish(Card* card);
    // The first zone in choose-card mode: the events, then the hand, library
    // and graveyard of Player_1 and then of Player_2; null when none is. Zones
    // not made yet are not made.
    CardHolder* GetChooseCardModeHolder() const;
    // The card of the active player's current transaction, or null.
    Card* GetTransactionalCard();
    // A client waits for the server's reveal of cards its player knows. For
    // now no reveal is outstanding.
    bool IsWaitingForServerAcknowledgement() const { return false; }

    // The card that the look-ahead of target validation has a step choose
    // while it tests the next steps; null outside it.
    const Card* GetSimulatedPreviousCard() const { return m_pSimulatedPreviousCard; }
    void SetSimulatedPreviousCard(const Card* card) { m_pSimulatedPreviousCard = card; }

    // [End of the game]
    // Ends the game with loser beaten: a second loser makes it a draw (the
    // winner becomes Player_Both), and a draw stays one.
    void SetPlayerLost(EPlayers loser);
    bool IsEnded() const { return m_Ended; }
    // Player_Invalid while no one lost; Player_Both for a draw.
    Vimble::S32 GetWinner() const { return m_Winner; }
    // Player_Invalid while no one surrendered.
    EPlayers GetSurrenderer() const { return m_Surrenderer; }
    void SetSurrenderer(EPlayers player) { m_Surrenderer = player; }
    // Someone surrendered while the turn counter was at most 4.
    bool IsSurrenderedBeforeThreeTurn() const;

    // The game runs (after the mulligan); the registry defers removals then.
    bool IsStarted() const { return m_Started; }
    void SetStarted(bool started) { m_Started = started; }
    bool IsInMulliganPhase() const { return m_InMulliganPhase; }
    void SetInMulliganPhase(bool inMulligan) { m_InMulliganPhase = inMulligan; }
    // The computer player's decision code is running.
    bool IsProcessingAI() const { return m_ProcessingAI; }
    void SetProcessingAI(bool processing) { m_ProcessingAI = processing; }
    // Shuffles made since the count was last reset.
    Vimble::U32 GetShuffleIndex() const { return m_ShuffleIndex; }
    void SetShuffleIndex(Vimble::U32 index) { m_ShuffleIndex = index; }
    // An input, a transaction or a card's knowledge changed the state.
    bool HasStateChanged() const { return m_StateChanged; }
    void SetStateChanged() { m_StateChanged = true; }
    void ClearStateChanged() { m_StateChanged = false; }
    // Asks for one more update pass (a removal is pending, a card left play
    // during a transaction).
    void RequestUpdate() { m_NeedsUpdate = true; }
    bool IsUpdateRequested() const { return m_NeedsUpdate; }

    // Hidden cards are revealed through the server.
    bool GetRevealEnabled() const { return m_RevealEnabled; }
    void SetRevealEnabled(bool enabled) { m_RevealEnabled = enabled; }
    // A spectator's client: sees both sides; off until set.
    bool IsSpectatorMode() const { return m_SpectatorMode; }
    void SetSpectatorMode(bool spectator) { m_SpectatorMode = spectator; }

    // [Debug configuration] Slot 0 for true, slot 1 for false; a received
    // "DebugConfig" line fills one in place.
    DebugConfigCommand& GetDebugConfig(bool first) { return m_DebugConfigs[first ? 0 : 1]; }
    // Whether "DebugConfig" lines are taken at all (forced seeds, infinite
    // resources, deck overrides): a host setting for the whole process, off
    // until the host switches it on.
    static bool AreDebugCommandsEnabled() { return s_debugCommandsEnabled; }
    static void SetDebugCommandsEnabled(bool enabled) { s_debugCommandsEnabled = enabled; }

    // The next priority stamp; the counter then goes up by one.
    Vimble::U32 TakePriorityStamp() { return m_NextPriorityStamp++; }

    // [Card bookkeeping] A card that left a zone during the open transaction
    // keeps its registrations until the transaction is over.
    // True when the card was not recorded yet.
    bool AddRemovedCard(Card* card);
    // True when the entity or one of its parents is a recorded card.
    bool IsRemovedEntity(const GameEntity* entity) const;

    // Shows a game event as an effect: the host's Effect (card, target,
    // player, effect).
    void OnEffect(E_Effect effect, const Card* card, const Card* target, EPlayers player) const;

private:
    QuillCallbackHandler* m_pCallbackHandler;
    QuillServerCallbackHandler* m_pServerCallbackHandler;
    Player* m_pPlayers[Player_Count];
    Battleground* m_pBattleground;
    EventsCardHolder* m_pEventsCardHolder;
    CardHolder* m_pBanishCardHolder;
    bool m_NeedsUpdate;
    bool m_InMulliganPhase;
    bool m_ProcessingAI;
    Vimble::U32 m_ShuffleIndex;
    bool m_StateChanged;
    Set<Card*> m_RemovedCards;
    Vimble::U32 m_TurnCounter;
    EPlayers m_CurrentPlayer;
    EPlayers m_OwnerPlayer;
    Vimble::S32 m_Authority;
    bool m_Started;
    bool m_RevealEnabled;
    bool m_SpectatorMode;
    bool m_Ended;
    Vimble::S32 m_Winner;
    EPlayers m_Surrenderer;
    Vimble::U32 m_NextPriorityStamp;
    const Card* m_pSimulatedPreviousCard;
    DebugConfigCommand m_DebugConfigs[2];

    static bool s_debugCommandsEnabled;
};
