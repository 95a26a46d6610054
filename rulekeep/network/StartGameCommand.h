// StartGameCommand: the end of the mulligan and the start of the first turn
// ("StartGame"). Rules thread only.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/GameCommand.h"

class QUILL_API StartGameCommand : public GameCommand
{
public:
    StartGameCommand()
        : GameCommand(GC_StartGame)
    {
    }

    Vimble::VimbleStringA ToString() const override { return Vimble::VimbleStringA("StartGame\n"); }
    GameCommandResult Execute() override;
    GameCommand* Duplicate() const override;
};
