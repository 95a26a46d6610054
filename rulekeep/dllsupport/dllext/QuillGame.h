// The rules library's C interface for what the host reads of a running duel:
// the turn timer and the duel clock, the end of the game, the players, the
// board, zones and cards it shows, the state checksum, faction and rarity
// keywords, and the cheats of local games. Thin forwarders to the controller
// and the rules objects; exported under their full signatures (C++ linkage);
// the host calls them from its main thread.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/player/PlayerPhase.h"
#include "rulekeep/typesdef/CardChecksumInfo.h"
#include "rulekeep/typesdef/RulesEnums.h"
#include "vimble/core/Types.h"

struct AbilityDef;
class Battleground;
class BattlegroundPosition;
class Card;
class CardHero;
class CardHolder;
class CardModifier_Ability;
class Player;

// [Timers and the end of the game]
// Once per frame: timer warnings, timeouts, duel clocks.
QUILL_API void Quill_Game_UpdateTimeoutManagement();
QUILL_API bool Quill_Game_IsTurnTimeoutReached(EPlayers player, Vimble::U32 marginSeconds);
QUILL_API bool Quill_Game_IsDuelTimeoutReached(EPlayers player);
QUILL_API bool Quill_Game_IsUsingDuelTimeout();
QUILL_API bool Quill_Game_IsUsingTurnTimeout();
// Seconds.
QUILL_API Vimble::U32 Quill_Game_GetTurnTimeoutDelay();
QUILL_API void Quill_Game_SetTurnTimeoutDelay(Vimble::U32 seconds);
// Seconds; 0 for no duel clock.
QUILL_API Vimble::U32 Quill_Game_GetDuelTimeoutDelay();
QUILL_API void Quill_Game_SetDuelTimeoutDelay(Vimble::U32 seconds);
QUILL_API void Quill_Game_EnableTurnTimeout(bool enabled);
// Player_Invalid while none; Player_Both (3) for a draw.
QUILL_API EPlayers Quill_Game_GetWinner();
// Player_Invalid while none.
QUILL_API EPlayers Quill_Game_GetSurrenderer();
QUILL_API bool Quill_Game_IsSurrenderedBeforeThreeTurn();

// [Game queries]
QUILL_API bool Quill_Game_IsStarted();
QUILL_API bool Quill_Game_IsInMulliganPhase();
QUILL_API Vimble::U32 Quill_Game_GetTurnCounter();
QUILL_API EPlayers Quill_Game_GetCurrentPlayer();
QUILL_API EPlayers Quill_Game_GetCurrentInputPlayer();
QUILL_API EPlayers Quill_Game_GetOwnerPlayer();
QUILL_API EPlayers Quill_Game_GetHumanOwnerPlayer();
// A player, or Player_Both.
QUILL_API EPlayers Quill_Game_GetAuthority();
QUILL_API bool Quill_Game_IsCurrentPlayerAIDriven();
QUILL_API bool Quill_Game_GetWaitingForServerAcknowledgement();
QUILL_API const Player* Quill_Game_GetPlayer(EPlayers player);
QUILL_API const Battleground* Quill_Game_GetBattleground();
QUILL_API const CardHolder* Quill_Game_GetEvents();
QUILL_API const CardHolder* Quill_Game_GetChooseCardModeHolder();
QUILL_API const Card* Quill_Game_GetTransactionalCard();
// The player must have a current transaction.
QUILL_API bool Quill_Game_GetPlayerTransactionListIsCancelable(EPlayers player);
QUILL_API const CardHero* Quill_Game_GetHeroCard(EPlayers player);
QUILL_API Vimble::S32 Quill_Game_GetPlayerHero_RemainingHP(EPlayers player);
QUILL_API Vimble::S32 Quill_Game_GetPlayerHero_TotalDamageReceived(EPlayers player);
// True for a hero without damage component.
QUILL_API bool Quill_Game_GetPlayerHero_UniqueUnitDamageSource(EPlayers player);
// 0 without a hero.
QUILL_API Cards::Faction Quill_Game_GetPlayerFaction(EPlayers player);
QUILL_API Vimble::S32 Quill_Game_GetPlayerForcedOption(EPlayers player);
QUILL_API void Quill_Game_ConsummePlayerForcedOption(EPlayers player);
QUILL_API const char* Quill_Game_GetDeckDefinition(EPlayers player);
// Null for an empty library, else its top visible card at index.
QUILL_API const Card* Quill_Library_GetTopCard(EPlayers player, Vimble::U32 index);
QUILL_API const BattlegroundPosition* Quill_GetAbsoluteBattlegroundPosition(Vimble::U32 line, Vimble::U32 column);
QUILL_API const AbilityDef* Quill_Game_GetAbilityDef(const CardModifier_Ability& ability);
QUILL_API PlayerPhase Quill_Common_GetPlayerCurrentPhase(EPlayers player);

// [State checksum]
QUILL_API void Quill_Common_GetPlayerChecksumInfo(EPlayers viewer, Vector<CardChecksumInfo>& records);
// Valid until the next call or the end of the duel.
QUILL_API const char* Quill_Common_GetPlayerChecksumDebugInfo(EPlayers viewer);

// [Keywords]
QUILL_API const char* Quill_Faction_GetFactionName(Cards::Faction faction);
QUILL_API Cards::Faction Quill_Faction_GetFactionFromString(const char* keyword);
QUILL_API const char* Quill_GetRarityString(Cards::Rarity rarity);

// [Cheats] of local games.
// The active owner's top library card goes to its graveyard at the next update.
QUILL_API void Quill_Cheat_LibraryToGraveyard();
// Seconds left of the active player's turn (authority both only).
QUILL_API void Quill_Cheat_SetTurnRemainingTime(Vimble::U32 seconds);
