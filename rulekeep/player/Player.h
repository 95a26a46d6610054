// Player: one side of a duel. For now it gives the other side of a player;
// the player's zones, resources, phases and transactions join with the
// controller. Rules thread only.
#pragma once

#include "rulekeep/player/EPlayers.h"

class Player
{
public:
    // Player_2 for Player_1, Player_1 for any other value.
    static EPlayers GetOtherPlayer(EPlayers player) { return player == Player_1 ? Player_2 : Player_1; }
};
