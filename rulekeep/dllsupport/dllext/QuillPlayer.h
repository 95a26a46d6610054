// The rules library's C interface for the players of a duel: decks, the
// mulligan, the computer player and the load tests' random input. Thin
// forwarders to the controller and the players; exported under their full
// signatures (C++ linkage); the host calls them from its main thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "vimble/core/Types.h"

class Deck;

// The player's deck definition text (a copy).
QUILL_API void Quill_Player_SetDeck(EPlayers player, const char* deckText);
// The player's deck as its definition was read (at load, or at once on a
// server).
QUILL_API const Deck& Quill_Player_GetDeck(EPlayers player);
// Checks of the player's deck: every card of the named set; no entry, or no
// card over all its entries, with more than max copies.
QUILL_API bool Quill_Player_ValidateDeckSet(EPlayers player, const char* setName);
QUILL_API bool Quill_Player_ValidateDeckMaxCardTemplateCount(EPlayers player, Vimble::S32 max);
QUILL_API bool Quill_Player_ValidateDeckMaxGameplayCardTypeCount(EPlayers player, Vimble::S32 max);
// The player's mulligan choice, made here and sent.
QUILL_API void Quill_Player_Mulligan(EPlayers player, bool keep, bool start);
QUILL_API bool Quill_Player_IsMulliganStarted(EPlayers player);
QUILL_API bool Quill_Player_IsMulliganDone(EPlayers player);
QUILL_API void Quill_Player_SetMulliganChoiceDone(EPlayers player, bool done);
QUILL_API bool Quill_Player_IsIPad(EPlayers player);
QUILL_API bool Quill_Player_GetSurvivedArmageddon(EPlayers player);
QUILL_API void Quill_Player_SetAI(EPlayers player, bool ai);
// One decision of the active player when the computer drives it.
QUILL_API void Quill_Player_ProcessAI();
// The random input of both players (authority both, Player_1 first) or of
// the authority's player.
QUILL_API void Quill_Player_GenerateRandomInput();
