// SurrenderCommand: a player gives up the duel. Its line is "SURRENDER U0" or
// "SURRENDER U1". Either player may send it at any time. Rules thread only.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/GameCommand.h"

class QUILL_API SurrenderCommand : public GameCommand
{
public:
    explicit SurrenderCommand(EPlayers player);
    // From the text after "SURRENDER ": "U0" is Player_1, anything else
    // Player_2 (GameCommandParser refuses texts other than "U0", "U1" and
    // none before they get here).
    explicit SurrenderCommand(const Vimble::VimbleStringA& argument);

    Vimble::VimbleStringA ToString() const override;
    GameCommandResult Execute() override;
    GameCommand* Duplicate() const override;

    EPlayers GetPlayer() const { return m_ePlayer; }

private:
    EPlayers m_ePlayer;
};
