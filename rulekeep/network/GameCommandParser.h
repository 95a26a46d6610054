// GameCommandParser: turns a game command line back into its command object,
// the parser behind Quill_Game_ParseCommand. Lines come from the other side
// of a duel, from a server or from a replay, so every field is checked: a
// line that is not a command, or whose fields do not fit its kind, gives no
// command and is logged as a warning. Rules thread only.
#pragma once

#include "vimble/core/Types.h"

class GameCommand;

class GameCommandParser
{
public:
    // A new command owned by the caller, allocated like a duplicate; for
    // "DebugConfig", the controller's slot that the line filled, which the
    // controller owns; null when the line is refused. The line's '\n' and
    // '\r' characters are dropped and its fields are cut at single blanks.
    static GameCommand* ParseCommand(const char* line);
};
