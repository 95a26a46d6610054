#include "rulekeep/network/StartGameCommand.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/log/ProfiledMethodScope.h"

GameCommandResult StartGameCommand::Execute()
{
    QUILL_PROFILE_POINT("StartGameCommand::Execute");
    Quill::Instance()->StartGame();
    return GameCommandResult(true);
}

GameCommand* StartGameCommand::Duplicate() const
{
    return QUILL_NEW(StartGameCommand);
}
