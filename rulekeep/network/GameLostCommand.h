// GameLostCommand: the server's end-of-game message to a player who lost the
// duel ("GameLost" and eighteen numbers): the player's reward compositions and
// seven values; value 7 names the recipient. Rules thread only.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/GameEndCommand.h"

class QUILL_API GameLostCommand : public GameEndCommand
{
public:
    static constexpr Vimble::U32 ValueCount = 7;

    // Zero compositions and values.
    GameLostCommand();
    GameLostCommand(const MissionReward& reward, Vimble::S32 value1, Vimble::S32 value2, Vimble::S32 value3,
                    Vimble::S32 value4, Vimble::S32 value5, Vimble::S32 value6, Vimble::S32 value7);

    GameCommandResult Execute() override;
    GameCommand* Duplicate() const override;
};
