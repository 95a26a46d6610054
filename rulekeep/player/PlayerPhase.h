// PlayerPhase: where a player stands in the turn machine of the controller.
// The active player walks 1 to 7 each turn (5 is the action phase, left only
// by a "NEXTPHASE" command); the other player waits in 8; both are in 0
// during the mulligan and in 10 before their first phase. 32-bit, as the host
// interface declares it (QuillForward.h).
#pragma once

#include "vimble/core/Types.h"

enum PlayerPhase : Vimble::S32
{
    PlayerPhase_Mulligan = 0,
    PlayerPhase_TurnStart = 1,
    PlayerPhase_TurnBegun = 2,
    PlayerPhase_Supply = 3,
    PlayerPhase_SupplyEnd = 4,
    PlayerPhase_Action = 5,
    PlayerPhase_ActionEnd = 6,
    PlayerPhase_TurnEnd = 7,
    PlayerPhase_OtherPlayersTurn = 8,
    PlayerPhase_NotStarted = 10,
};
