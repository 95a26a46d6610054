// Quill_GameDescriptor: who plays a new duel, as the host hands it to
// Quill_NewGame: the player of this machine, whose commands it decides, which
// players the computer drives, and the mission element whose rules apply.
// A plain record that the host fills after construction.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "vimble/core/Types.h"

struct QUILL_API Quill_GameDescriptor
{
    // Owner and authority Player_Invalid, no computer player, no mission.
    Quill_GameDescriptor();

    EPlayers owner;
    // A player, or Player_Both when this machine decides for both.
    Vimble::S32 authority;
    // Indexed by EPlayers.
    bool ai[Player_Count];
    // The mission element whose rules apply; 0 for none.
    Vimble::U32 missionId;
};
