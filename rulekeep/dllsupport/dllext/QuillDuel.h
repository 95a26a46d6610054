// The rules library's C interface for the set-up and flow of a duel: the
// controller's life, seeds, the new game, decks, mulligan and start, the
// user's actions, commands made here and received from the other side, the
// checksum text, the debug configuration and the duel's modes. Thin
// forwarders to the controller and the command network; exported under their
// full signatures (C++ linkage); the host calls them from its main thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "vimble/core/Types.h"

class Card;
class DebugConfigCommand;
class GameCommand;
struct Quill_GameDescriptor;
struct Quill_MetaGameDescriptor;

// Starts a duel's controller (made on first use), random generator and
// command network.
QUILL_API void Quill_Init();
// Ends the duel started by Quill_Init: destroys the controller, whose handler
// registrations end with it; nothing while no duel was started.
QUILL_API void Quill_ShutDown();
QUILL_API bool Quill_IsInitialised();

// Seeds the random generator unless it is seeded (either may be null).
QUILL_API void Quill_InitRandomGenerator(const Vimble::S32* seed, const Vimble::S32* secondSeed);
QUILL_API bool Quill_IsReadyForNewGame();
QUILL_API bool Quill_DecideStartingPlayer();
QUILL_API bool Quill_HostIsStartingPlayer();
QUILL_API void Quill_NewGame(Quill_GameDescriptor* game, Quill_MetaGameDescriptor* meta);
QUILL_API bool Quill_IsNewGameDone();
// authority: a player, or Player_Both.
QUILL_API void Quill_SetOwnPlayerAndAuthority(EPlayers owner, EPlayers authority);
// A player, or Player_Both; false when a deck fails to load.
QUILL_API bool Quill_LoadDecks(EPlayers which);
QUILL_API void Quill_Game_StartMulliganPhase();
// Executes "StartGame": the first turn begins.
QUILL_API void Quill_StartGame();

// A user action: "click"/"rclick" with c<id>, b(<column>,<line>) and
// o<option>, "nextphase", "surrender" or "tutorialack"; card may be null.
QUILL_API void Quill_HandleAction(const char* action, const Card* card);
// A generic command of the host's parameter text, executed and sent without
// checksum.
QUILL_API void Quill_AddCommand(const char* text);
// A command line from the other side.
QUILL_API void Quill_ReceiveCommand(const char* line);
// The tutorial's look ahead; true when the line was a command that applied.
QUILL_API bool Quill_PreviewCommand(const char* line);
// Closes a batch of server lines.
QUILL_API void Quill_ProcessServerMessageDone();
QUILL_API void Quill_SetCurrentCommandId(Vimble::U32 id);

// A command line (from the other side, a server or a replay) as a new command
// owned by the caller, or, for "DebugConfig", the controller's slot that the
// line filled, which the caller must not destroy; null for a line refused
// (logged as a warning).
QUILL_API GameCommand* Quill_Game_ParseCommand(const char* line);
// The readable checksum of the last command sent with one; valid until the
// next such command or the end of the duel.
QUILL_API const char* Quill_GetLastChecksum();

// The controller's debug configuration of slot 0 (first) or 1.
QUILL_API DebugConfigCommand& Quill_GetCurrentDebugConfig(bool first);
QUILL_API bool Quill_GetDebugConfigReceived(bool first);
// Executes and sends the configuration; nothing while debug commands are off.
QUILL_API void Quill_SendDebugConfig(DebugConfigCommand& config);
// Whether "DebugConfig" lines are taken (off until switched on); a setting of
// the whole process.
QUILL_API void Quill_Game_SetDebugCommandsEnabled(bool enabled);

QUILL_API void Quill_Game_SetSpectatorMode(bool spectator);
QUILL_API void Quill_Game_SetReplayMode(bool replay);
QUILL_API void Quill_Game_SetShuffleEnabled(bool enabled);
QUILL_API bool Quill_Game_GetShuffleEnabled();
QUILL_API Vimble::U32 Quill_Game_GetShuffleIndex();
QUILL_API void Quill_Game_SetRevealEnabled(bool enabled);
QUILL_API bool Quill_Game_GetRevealEnabled();
// The load tests' random input decides at most once per interval (ms).
QUILL_API void Quill_LoadTest_SetAutogenerateinputFrequency(Vimble::U32 milliseconds);
