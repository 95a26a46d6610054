// The rules library's C interface for a game server, which runs each duel
// for its two clients: the new game with its decks, the start, the clients'
// command lines, a duel rebuilt from its recorded lines, timeouts,
// surrenders and the end-of-game messages, and the hidden-identity decks.
// None of this system's programs is a server host. Thin forwarders; exported
// under their full signatures (C++ linkage).
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "vimble/core/Types.h"

// A replayed duel of authority both whose player is driven by the computer,
// with no mission rules and a time-dependent forced seed.
QUILL_API void Quill_Server_NewGame(EPlayers player);
QUILL_API void Quill_Server_SetDeck(Vimble::U32 player, const char* deckText);
QUILL_API void Quill_Server_LoadDecks();
QUILL_API void Quill_Server_StartMulliganPhase();
// Sends "StartGame" to both clients and executes it.
QUILL_API void Quill_Server_StartGame();
// A client's command line (a line feed is added), executed with the shuffle
// count at 0 before and after.
QUILL_API void Quill_Server_ReceiveCommand(const char* line);
// Rebuilds a duel from recorded lines (empty lines and ";" comments passed
// over) in replay mode: with onlyFirst only the first line, else every line
// after the first, then replay mode ends.
QUILL_API void Quill_Server_SyncGameState(const char* lines, bool onlyFirst);
// The player surrenders, as if its client had sent it.
QUILL_API void Quill_Server_GenerateSurrender(EPlayers player);
QUILL_API void Quill_Server_IncreaseTurnTimeoutCounter(EPlayers player);
// A winner or a surrenderer is recorded.
QUILL_API bool Quill_Server_IsGameEnded();
// Each client's end-of-game command (winner Player_Both for a draw); a to d
// hold two values each, indexed by EPlayers. The second player is not used.
QUILL_API void Quill_Server_GenerateWinLoseMessage(EPlayers winner, EPlayers unused, Vimble::S32* a, Vimble::S32* b,
                                                   Vimble::S32* c, Vimble::S32* d);
// The deck text with the cards' identities hidden, as a new buffer that
// Quill_Server_ReleaseGeneratedOffuscated frees.
QUILL_API void Quill_Server_GenerateOffuscatedDeckFromDefinition(const char* deckText, char*& result);
// Frees such a buffer (nothing for null) and sets the pointer to null.
QUILL_API void Quill_Server_ReleaseGeneratedOffuscated(char*& buffer);
