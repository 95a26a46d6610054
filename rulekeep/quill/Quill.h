// The game controller: runs one duel between two players and owns everything
// of it: the two players, the board, the events zone and the banish zone
// (each made on first use and freed with the controller), the host's callback
// handlers (the rules ask anew for every report; without a registered handler
// they get a default one whose operations do nothing), the turn machine of
// the nine player phases with the mulligan before it, the user's actions, the
// end of the game with its turn timer and duel clock, the state checksum and
// the two debug configurations. A dynamic singleton made on first use; a duel
// lives from Init to ShutDown, which also ends the duel's random generator,
// command network and entity registry. Every change ends with Update, which
// steps the automatic phases until the game waits for a player; it is
// re-entrant. Rules thread only.
//
// Index: [Lifetime] [Host handlers] [Set-up] [Turn machine] [Actions]
//        [Players and turns] [End of the game and clocks] [State checksum]
//        [Modes] [Debug configuration] [Card bookkeeping] [Reports]
#pragma once

#include "rulekeep/container/Set.h"
#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/E_Effect.h"
#include "rulekeep/network/DebugConfigCommand.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/player/PlayerPhase.h"
#include "rulekeep/quill/TimeoutType.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/DynamicSingleton.h"
#include "vimble/string/VimbleBasicString.h"

class Battleground;
class Card;
class CardHolder;
class CardVector;
class EventsCardHolder;
class GameEntity;
class Player;
class PlayerTransaction;
class QuillCallbackHandler;
class QuillServerCallbackHandler;
class TargetInfo;
struct CardChecksumInfo;
struct Quill_GameDescriptor;
struct Quill_MetaGameDescriptor;

class Quill
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(Quill);

public:
    // The authority of a machine that decides the commands of both players.
    static constexpr Vimble::S32 Authority_Both = Player_Both;
    // The turn timer of the game and of the mulligan, and its warning, in
    // seconds.
    static constexpr Vimble::U32 GameTurnTimeoutDelay = 120;
    static constexpr Vimble::U32 MulliganTurnTimeoutDelay = 40;
    static constexpr Vimble::U32 TurnTimeoutWarningDelay = 30;
    // The turn timeouts after which a player surrenders.
    static constexpr Vimble::U32 TimeoutsBeforeSurrender = 3;

    Quill();
    ~Quill();
    Quill(const Quill&) = delete;
    Quill& operator=(const Quill&) = delete;

    // [Lifetime]
    // The controller when it exists; never makes one.
    static Quill* GetExisting();
    // Makes sure the entity registry, the random generator and the command
    // network exist; the duel runs until ShutDown.
    void Init();
    bool IsInitialised() const { return m_Initialised; }
    // Ends the duel whatever its state (EndDuel); then the card registry
    // reads its definitions again, the tutorials and the mission manager's
    // active elements reset for the next duel.
    static void ShutDown();
    // The random generator, the command network, the controller with its
    // players, zones and cards (its handler registrations end with it; the
    // card registry's list of instances empties) and the entity registry
    // (which forgets every id and resets the id counters).
    static void EndDuel();

    // [Host handlers]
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

    // [Set-up] in the host's calling order.
    // Seeds the random generator unless it is seeded: with *seed, else the
    // forced seed, else the calendar time; the second seed defaults to the
    // first.
    void InitRandomGenerator(const Vimble::S32* seed, const Vimble::S32* secondSeed);
    // The generator is seeded.
    bool IsReadyForNewGame() const;
    // Draws whether the host starts: RandInt(0, 101) <= 50.
    bool DecideStartingPlayer();
    // The drawn flag (asserted to need a seeded generator).
    bool HostIsStartingPlayer() const;
    // The modes and players of a new duel; Player_1 becomes active.
    void NewGame(const Quill_GameDescriptor& game, const Quill_MetaGameDescriptor& meta);
    bool IsNewGameDone() const { return m_NewGameDone; }
    void SetOwnPlayerAndAuthority(EPlayers owner, Vimble::S32 authority);
    // Loads the deck of a player, or of both (Player_Both), then activates
    // each loaded hero and the board; false at the first deck that cannot be
    // read or fails its validation (while validation is on), whose side then
    // loses.
    bool LoadDecks(Vimble::S32 which);
    // Both players enter phase 0; the turn timer is 40 s; the mission's
    // rules apply.
    void StartMulliganPhase();
    // A player's mulligan choice, as a command; nothing once it is done.
    void Mulligan(EPlayers player, bool keep, bool start);
    // The first turn begins (once), then Update.
    void StartGame();
    // Server only: sends "StartGame" to both clients and executes it.
    void ServerStartGame();

    // [Turn machine]
    // Runs every automatic step until the game waits for a player, then
    // checks the zones and the end of the game; true while the game runs.
    // Re-entrant: a nested call makes the outer loop run once more.
    bool Update();
    // One step of the active player's phase (phases 0 and 8 do not move).
    void NextPhase(Vimble::U32 tick);
    // The active player's end of phase, as a "NEXTPHASE" command: only for
    // the owner or a computer player, never with an open transaction or
    // while a reveal is awaited.
    void RequestNextPhase(bool withChecksum, bool forceEndTurn);
    // Makes player the active one (counting a turn unless noTurnCount), traces
    // it, tells both handlers and broadcasts OnChangeActivePlayer.
    void SetActivePlayer(EPlayers player, bool noTurnCount);
    // The active player's phase; the other player's becomes 8 (0 with 0).
    void SetCurrentPlayerPhase(PlayerPhase phase);
    // Asks for one more update pass.
    void RequestUpdate() { m_NeedsUpdate = true; }
    bool IsUpdateRequested() const { return m_NeedsUpdate; }

    // [Actions]
    // The user's action: "surrender" makes the owner surrender; input of a
    // player who may not act now is dropped; "nextphase" asks for the end of
    // the phase with the state checksum, "tutorialack" acknowledges the
    // tutorial, anything else goes to the active player's action grammar.
    void HandleAction(const char* action, const Card* card);
    // Broadcasts OnTutorialAck.
    void TutorialAck();
    // After a batch of server lines: revealed cards waiting for their
    // unreveal are hidden again (client side).
    void ProcessServerMessageDone();
    // The players whose input a transaction awaits out of turn; the oldest
    // entry gives its input first.
    void PushInputPlayer(EPlayers player) { m_InputPlayerStack.PushBack(player); }
    // False when the stack was empty.
    bool PopInputPlayer();
    EPlayers GetCurrentInputPlayer() const;
    // The id of the current command (counted up by executed actions).
    Vimble::U32 GetCurrentCommandId() const { return m_CurrentCommandId; }
    void SetCurrentCommandId(Vimble::U32 id) { m_CurrentCommandId = id; }

    // [Players and turns]
    EPlayers GetCurrentPlayer() const { return m_CurrentPlayer; }
    EPlayers GetOwnerPlayer() const { return m_OwnerPlayer; }
    // The owner, or the other player when the owner is a computer player
    // and the other is not.
    EPlayers GetHumanOwnerPlayer();
    // A player, or Authority_Both.
    Vimble::S32 GetAuthority() const { return m_Authority; }
    static EPlayers GetOtherPlayer(EPlayers player) { return player == Player_1 ? Player_2 : Player_1; }
    EPlayers GetOpponentOfCurrentPlayer() const { return GetOtherPlayer(m_CurrentPlayer); }
    Vimble::U32 GetTurnCounter() const { return m_TurnCounter; }
    // The player of Player_1 or Player_2, made on first use; any other value
    // is reported ("ePlayer < Player_Count") and gives null.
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
    // The first zone in choose-card mode: the events, then the hand, library
    // and graveyard of Player_1 and then of Player_2; null when none is. Zones
    // not made yet are not made.
    CardHolder* GetChooseCardModeHolder() const;
    // The card of the active player's current transaction, or null.
    Card* GetTransactionalCard();
    // A client whose owner knows cards whose reveal by the server has not
    // arrived waits for it.
    bool IsWaitingForServerAcknowledgement();
    // The game runs (after the mulligan); the registry defers removals then.
    bool IsStarted() const { return m_Started; }
    void SetStarted(bool started) { m_Started = started; }
    bool IsInMulliganPhase() const { return m_InMulliganPhase; }
    void SetInMulliganPhase(bool inMulligan) { m_InMulliganPhase = inMulligan; }
    bool IsMulliganDone(EPlayers player);

    // The card that the look-ahead of target validation has a step choose
    // while it tests the next steps; null outside it.
    const Card* GetSimulatedPreviousCard() const { return m_pSimulatedPreviousCard; }
    void SetSimulatedPreviousCard(const Card* card) { m_pSimulatedPreviousCard = card; }

    // [End of the game and clocks]
    // Ends the game with loser beaten: a second loser makes it a draw (the
    // winner becomes Player_Both), and a draw stays one.
    void SetPlayerLost(EPlayers loser);
    bool IsEnded() const { return m_Ended; }
    // Closes a finished game once: tells both handlers the winner; true while
    // the game runs.
    bool CheckEndGame();
    // Player_Invalid while no one lost; Player_Both for a draw.
    Vimble::S32 GetWinner() const { return m_Winner; }
    // Player_Invalid while no one surrendered.
    EPlayers GetSurrenderer() const { return m_Surrenderer; }
    void SetSurrenderer(EPlayers player) { m_Surrenderer = player; }
    // Someone surrendered while the turn counter was at most 4.
    bool IsSurrenderedBeforeThreeTurn() const;
    // The player surrenders, as a command.
    void OnSurrender(EPlayers player);
    bool IsUsingTurnTimeout() const;
    bool IsUsingDuelTimeout() const;
    bool IsDuelTimeoutReached(EPlayers player);
    // Once per frame: the turn timer's warning, timeouts and surrender, and
    // the duel clocks.
    void UpdateTimeoutManagement();
    // One more timeout of the player; on a client the third surrenders, the
    // others complete the mulligan or force the end of the turn.
    void IncreaseTurnTimeoutCounter(EPlayers player);
    // Server only, while the duel clock is in use: both players' time played.
    void SynchronizeTime();
    // Server only: each client's end-of-game command (a to d: two values
    // each, indexed by EPlayers); winner Player_Both for a draw.
    void GenerateWinLoseMessage(Vimble::S32 winner, const Vimble::S32* a, const Vimble::S32* b, const Vimble::S32* c,
                                const Vimble::S32* d);
    void EnableTurnTimeout(bool enabled) { m_TurnTimeoutEnabled = enabled; }
    // Seconds.
    Vimble::U32 GetTurnTimeoutDelay() const { return m_TurnTimeoutDelay; }
    void SetTurnTimeoutDelay(Vimble::U32 seconds) { m_TurnTimeoutDelay = seconds; }
    Vimble::U32 GetTurnTimeoutWarningDelay() const { return m_TurnTimeoutWarningDelay; }
    // 0: no duel clock.
    Vimble::U32 GetDuelTimeoutDelay() const { return m_DuelTimeoutDelay; }
    void SetDuelTimeoutDelay(Vimble::U32 seconds) { m_DuelTimeoutDelay = seconds; }

    // [State checksum] What viewer can see: one record per player, then one
    // per card of the viewer's hand, the board, the events, the other hand
    // and both graveyards.
    void GetPlayerChecksumInfo(EPlayers viewer, Vector<CardChecksumInfo>& records);
    // The same records as readable text.
    void GetPlayerChecksumDebugInfo(EPlayers viewer, Vimble::VimbleStringA& text);
    // A text the C interface fills with the readable checksum for the host.
    Vimble::VimbleStringA& GetChecksumDebugText() { return m_ChecksumDebugText; }

    // [Modes]
    // Libraries are shuffled: decided by the host unless server side or
    // spectating.
    bool GetShuffleEnabled();
    void SetShuffleEnabled(bool enabled) { m_ShuffleEnabled = enabled; }
    // Shuffles made since the count was last reset.
    Vimble::U32 GetShuffleIndex() const { return m_ShuffleIndex; }
    void SetShuffleIndex(Vimble::U32 index) { m_ShuffleIndex = index; }
    // Hidden cards are revealed through the server.
    bool GetRevealEnabled() const { return m_RevealEnabled; }
    void SetRevealEnabled(bool enabled) { m_RevealEnabled = enabled; }
    bool IsReplayMode() const { return m_ReplayMode; }
    void SetReplayMode(bool replay) { m_ReplayMode = replay; }
    // A spectator's client: sees both sides; off until set.
    bool IsSpectatorMode() const { return m_SpectatorMode; }
    void SetSpectatorMode(bool spectator) { m_SpectatorMode = spectator; }
    bool IsReplayOrSpectator() const { return m_ReplayMode || m_SpectatorMode; }
    // The computer player's decision code is running.
    bool IsProcessingAI() const { return m_ProcessingAI; }
    void SetProcessingAI(bool processing) { m_ProcessingAI = processing; }
    // An input, a transaction or a card's knowledge changed the state.
    bool HasStateChanged() const { return m_StateChanged; }
    void SetStateChanged() { m_StateChanged = true; }
    void ClearStateChanged() { m_StateChanged = false; }
    // At the next update the active owner's top library card goes to its
    // graveyard.
    void RequestCheatLibraryToGraveyard() { m_CheatLibraryToGraveyard = true; }

    // [Debug configuration] Slot 0 for true, slot 1 for false; a received
    // "DebugConfig" line fills one in place.
    DebugConfigCommand& GetDebugConfig(bool first) { return m_DebugConfigs[first ? 0 : 1]; }
    // Either configuration gives a deck of its own in place of the players'.
    bool HasDeckOverride() const
    {
        return !m_DebugConfigs[0].GetDeckOverride().IsEmpty() || !m_DebugConfigs[1].GetDeckOverride().IsEmpty();
    }
    // Whether "DebugConfig" lines are taken at all (forced seeds, infinite
    // resources, deck overrides): a host setting for the whole process, off
    // until the host switches it on.
    static bool AreDebugCommandsEnabled() { return s_debugCommandsEnabled; }
    static void SetDebugCommandsEnabled(bool enabled) { s_debugCommandsEnabled = enabled; }

    // [Card bookkeeping]
    // The next priority stamp; the counter then goes up by one.
    Vimble::U32 TakePriorityStamp() { return m_NextPriorityStamp++; }
    // Puts the card into the banish zone.
    void Banish(Card* card);
    // A card that left a zone during the open transaction keeps its
    // registrations until the transaction is over. True when the card was
    // not recorded yet.
    bool AddRemovedCard(Card* card);
    // The recorded cards lose their trigger lists; the record empties.
    void FlushRemovedCards();
    // True when the entity or one of its parents is a recorded card.
    bool IsRemovedEntity(const GameEntity* entity) const;

    // [Reports] to the host, for the other rules objects.
    // The host's Effect (card, target, player, effect).
    void OnEffect(E_Effect effect, const Card* card, const Card* target, EPlayers player) const;
    void OnCardCreated(const Card* card) const;
    void OnCardDeployed(EPlayers player, const Card* card) const;
    // Broadcast to the entities, then told to the host.
    void OnBeginTransaction(const PlayerTransaction* transaction) const;
    void OnCommitTransaction(const PlayerTransaction* transaction) const;
    void OnRemoveTransaction(const PlayerTransaction* transaction) const;
    void OnCancelTransaction(const PlayerTransaction* transaction) const;
    void OnUpdateTransaction(const PlayerTransaction* transaction, const TargetInfo* current) const;

private:
    void BeginMulliganPhase();
    void BeginFirstTurn();
    void UpdatePhase();
    void AutoSkipInput();
    void ApplyDebugConfig();
    void CheckCardHolders();
    // The active player, made on first use.
    Player* ActivePlayer() { return GetPlayer(m_CurrentPlayer); }
    // Asserts that viewer is a player of a set-up game.
    bool CheckChecksumViewer(EPlayers viewer);
    // The six card lists of the checksum, in their order, for viewer.
    void GetChecksumCardLists(EPlayers viewer, const CardVector* lists[6]);
    CardChecksumInfo GetPlayerChecksumRecord(EPlayers player);

    Vimble::S32 m_ForcedSeed;
    bool m_HasForcedSeed;
    bool m_CheatLibraryToGraveyard;
    bool m_NeedsUpdate;
    Player* m_pPlayers[Player_Count];
    EventsCardHolder* m_pEventsCardHolder;
    Battleground* m_pBattleground;
    CardHolder* m_pBanishCardHolder;
    Set<Card*> m_RemovedCards;
    Vector<EPlayers> m_InputPlayerStack;
    bool m_TurnTimeoutEnabled;
    Vimble::U32 m_TurnCounter;
    Vimble::U32 m_TurnTimeoutDelay;
    Vimble::U32 m_TurnTimeoutWarningDelay;
    Vimble::U32 m_DuelTimeoutDelay;
    EPlayers m_CurrentPlayer;
    EPlayers m_OwnerPlayer;
    EPlayers m_Surrenderer;
    Vimble::S32 m_Winner;
    bool m_Started;
    bool m_InMulliganPhase;
    bool m_Ended;
    bool m_NewGameDone;
    bool m_ProcessingAI;
    bool m_ReplayMode;
    bool m_SpectatorMode;
    bool m_ShuffleEnabled;
    Vimble::U32 m_ShuffleIndex;
    bool m_RevealEnabled;
    bool m_HostIsStartingPlayer;
    Vimble::S32 m_Authority;
    QuillCallbackHandler* m_pCallbackHandler;
    QuillServerCallbackHandler* m_pServerCallbackHandler;
    bool m_StateChanged;
    bool m_Initialised;
    Vimble::U32 m_CurrentCommandId;
    const TargetInfo* m_LastAutoSkippedTargetInfo;
    bool m_AutoSkipping;
    Vimble::U32 m_NextPriorityStamp;
    const Card* m_pSimulatedPreviousCard;
    DebugConfigCommand m_DebugConfigs[2];
    Vimble::VimbleStringA m_ChecksumDebugText;

    static bool s_debugCommandsEnabled;
};
