// The rules library's C interface for the players' progress records: the
// experience, level and currencies the host keeps per player, the reward of
// the duel that ended and its computation, forwarded to the save-game
// manager's record of the player. Exported under their full signatures; the
// host's main thread calls them.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/missions/MissionReward.h"
#include "rulekeep/player/EPlayers.h"
#include "vimble/core/Types.h"

QUILL_API void Quill_Player_SetXp(EPlayers player, Vimble::S32 xp);
QUILL_API Vimble::U32 Quill_Player_GetXp(EPlayers player);
QUILL_API void Quill_Player_SetLevel(EPlayers player, Vimble::U32 level);
QUILL_API Vimble::U32 Quill_Player_GetLevel(EPlayers player);
QUILL_API void Quill_Player_SetCurrency(EPlayers player, Vimble::S32 currency);
QUILL_API Vimble::U32 Quill_Player_GetCurrency(EPlayers player);
QUILL_API void Quill_Player_SetPaidCurrency(EPlayers player, Vimble::S32 paidCurrency);
QUILL_API Vimble::U32 Quill_Player_GetPaidCurrency(EPlayers player);

// The reward of the player's record; the host may change it.
QUILL_API MissionReward& Quill_Player_GetReward(EPlayers player);
// The player's statistics of the duel into the reward.
QUILL_API void Quill_Player_ComputeMatchStatistics(EPlayers player);
// The reward of the duel for the player, won or not.
QUILL_API void Quill_Player_ComputeReward(EPlayers player, bool won);
QUILL_API void Quill_Player_ComputeRewardTotals(EPlayers player);
QUILL_API void Quill_Player_SetCurrencyRewardCompositionRatio(EPlayers player, Vimble::U32 percent, bool keepSixth);
// Adds the reward's experience, currency and paid currency to the record.
QUILL_API void Quill_Player_ApplyReward(EPlayers player);
