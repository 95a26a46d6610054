#include "rulekeep/network/StartGameCommand.h"

#include "rulekeep/memory/QuillMemory.h"

GameCommandResult StartGameCommand::Execute()
{
    return ExecutionNotBuilt();
}

GameCommand* StartGameCommand::Duplicate() const
{
    return QUILL_NEW(StartGameCommand);
}
