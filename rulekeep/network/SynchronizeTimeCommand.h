// SynchronizeTimeCommand: the server's duel clocks, the total time each
// player has played in milliseconds ("SynchronizeTime" and the two numbers).
// Rules thread only.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/GameCommand.h"

class QUILL_API SynchronizeTimeCommand : public GameCommand
{
public:
    SynchronizeTimeCommand(Vimble::U32 player1TimeMs, Vimble::U32 player2TimeMs);

    // "SynchronizeTime %u %u\n".
    Vimble::VimbleStringA ToString() const override;
    GameCommandResult Execute() override;
    GameCommand* Duplicate() const override;

    Vimble::U32 GetPlayer1TimeMs() const { return m_uPlayer1TimeMs; }
    Vimble::U32 GetPlayer2TimeMs() const { return m_uPlayer2TimeMs; }

private:
    Vimble::U32 m_uPlayer1TimeMs;
    Vimble::U32 m_uPlayer2TimeMs;
};
