// A game server's side of the rules library: the texts that the server must
// relay to its clients and the end of a duel. None of this system's programs
// is a server; the library counts as the server side while one is registered.
// Default bodies do nothing; the slot order is part of the interface.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/dllsupport/QuillForward.h"

class QUILL_API QuillServerCallbackHandler
{
public:
    // Slot 0: a server-made command for the selected clients (toPlayer1 for
    // Player_1, toPlayer2 for Player_2) with the controller's shuffle index.
    virtual void SendToQyvServer(bool toPlayer1, bool toPlayer2, const char* text, Vimble::U32 shuffleIndex);
    // Slot 1: an end-of-game command for the selected clients.
    virtual void SendWinLoseToQyvServer(bool toPlayer1, bool toPlayer2, const char* text, Vimble::U32 shuffleIndex);
    // Slot 2: the game ended, as the client's HandleEndGame.
    virtual void HandleEndGame(EPlayers winner);
    // Slot 3: never called by the library.
    virtual void OnPlayerLevelUp(EPlayers player);
    // Slot 4: a player became active.
    virtual void ActivePlayerChanged(EPlayers player);
    // Slot 5: a card's identity must be revealed to the selected clients.
    virtual void OnRevealGameInfo(bool toPlayer1, bool toPlayer2, const char* text, Vimble::U32 shuffleIndex);
};
