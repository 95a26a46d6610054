#include "rulekeep/network/GameLostCommand.h"

#include "rulekeep/memory/QuillMemory.h"

using Vimble::S32;

GameLostCommand::GameLostCommand()
    : GameEndCommand(GC_GameLost, "GameLost", ValueCount)
{
}

GameLostCommand::GameLostCommand(const MissionReward& reward, S32 value1, S32 value2, S32 value3, S32 value4,
                                 S32 value5, S32 value6, S32 value7)
    : GameEndCommand(GC_GameLost, "GameLost", reward, {value1, value2, value3, value4, value5, value6, value7})
{
}

GameCommandResult GameLostCommand::Execute()
{
    return ExecutionNotBuilt();
}

GameCommand* GameLostCommand::Duplicate() const
{
    return QUILL_NEW(GameLostCommand, *this);
}
