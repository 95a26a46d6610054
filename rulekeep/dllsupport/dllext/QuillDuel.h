// The rules library's C interface for the set-up and flow of a duel. Exported
// under their full signatures (C++ linkage); the host calls them from its main
// thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"

class GameCommand;

// Ends the duel: destroys the controller, whose handler registrations end with it.
QUILL_API void Quill_ShutDown();

// A command line (from the other side, a server or a replay) as a new command
// owned by the caller, or, for "DebugConfig", the controller's slot that the
// line filled, which the caller must not destroy; null for a line refused
// (logged as a warning).
QUILL_API GameCommand* Quill_Game_ParseCommand(const char* line);
// Whether "DebugConfig" lines are taken (off until switched on); a setting of
// the whole process.
QUILL_API void Quill_Game_SetDebugCommandsEnabled(bool enabled);
