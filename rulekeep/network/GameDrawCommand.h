// GameDrawCommand: the server's end-of-game message to a player whose duel
// ended in a draw ("GameDraw" and fifteen numbers): the player's reward
// compositions and four values. Rules thread only.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/GameEndCommand.h"

class QUILL_API GameDrawCommand : public GameEndCommand
{
public:
    static constexpr Vimble::U32 ValueCount = 4;

    // Zero compositions and values.
    GameDrawCommand();
    GameDrawCommand(const MissionReward& reward, Vimble::S32 value1, Vimble::S32 value2, Vimble::S32 value3,
                    Vimble::S32 value4);

    GameCommandResult Execute() override;
    GameCommand* Duplicate() const override;
};
