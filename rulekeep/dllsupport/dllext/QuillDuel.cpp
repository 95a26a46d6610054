#include "rulekeep/dllsupport/dllext/QuillDuel.h"

#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/network/GameCommandParser.h"
#include "rulekeep/quill/Quill.h"

void Quill_ShutDown()
{
    QUILL_PROFILE_POINT("Quill_ShutDown");
    Quill::ShutDown();
}

GameCommand* Quill_Game_ParseCommand(const char* line)
{
    return GameCommandParser::ParseCommand(line);
}

void Quill_Game_SetDebugCommandsEnabled(bool enabled)
{
    Quill::SetDebugCommandsEnabled(enabled);
}
