// EPlayers: the two players of a duel. Player_Invalid also counts them, and
// where an operation says so it stands for a card's controller; 3 names both
// players (knowledge, authority, a draw) and the board's neutral line and
// column. 32-bit, as the host interface declares it (QuillForward.h).
#pragma once

#include "vimble/core/Types.h"

enum EPlayers : Vimble::S32
{
    Player_1 = 0,
    Player_2 = 1,
    Player_Invalid = 2,
    Player_Count = 2,
    Player_Both = 3,
};
