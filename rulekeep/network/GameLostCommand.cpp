#include "rulekeep/network/GameLostCommand.h"

#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"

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
    return ExecuteEnd([](const S32* v) { Quill::Instance()->GetCallbackHandler()->OnGameLost(v[0], v[1], v[2], v[3], v[4], v[5]); });
}

GameCommand* GameLostCommand::Duplicate() const
{
    return QUILL_NEW(GameLostCommand, *this);
}
