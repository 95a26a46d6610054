#include "rulekeep/network/GameDrawCommand.h"

#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"

using Vimble::S32;

GameDrawCommand::GameDrawCommand()
    : GameEndCommand(GC_GameDraw, "GameDraw", ValueCount)
{
}

GameDrawCommand::GameDrawCommand(const MissionReward& reward, S32 value1, S32 value2, S32 value3, S32 value4)
    : GameEndCommand(GC_GameDraw, "GameDraw", reward, {value1, value2, value3, value4})
{
}

GameCommandResult GameDrawCommand::Execute()
{
    return ExecuteEnd([](const S32* v) { Quill::Instance()->GetCallbackHandler()->OnGameDraw(v[0], v[1], v[2], v[3]); });
}

GameCommand* GameDrawCommand::Duplicate() const
{
    return QUILL_NEW(GameDrawCommand, *this);
}
