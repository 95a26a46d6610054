// The rules library's C interface for the engine and the host's hooks: start
// and stop of the engine and of its persistent data, data texts of the host,
// and the host's log, profiler and event handlers. Exported under their full
// signatures (C++ linkage); the host calls them from its main thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"

class LogInterface;
class QuillCallbackHandler;
class QuillClock;
class QuillProfileCallback;
class QuillServerCallbackHandler;
namespace Vimble
{
struct Config;
}

// The configuration record of the library's own copy of the framework, which
// Quill_InitEngine starts with it. A host fills it before that start, as a
// program fills the framework's record before its first start; left alone it
// keeps the framework's defaults (memory debugging, statistics, tracking and
// the memory log "game:Norix.gml" on).
QUILL_API Vimble::Config* Quill_GetFrameworkConfig();

// Starts the framework when it is not running, makes the table of data texts
// and sets the data file reader to look on disk first (true) or in the table
// first (false). A second call while the table exists is logged and changes
// nothing.
QUILL_API void Quill_InitEngine(bool preferFiles);

// Connects the logger to the host's log (null keeps the current one), then
// starts the persistent managers in order: the card registry (reading the
// cards below dataDirectory), the deck manager, the tutorial manager (its
// helpers use their tablet positions when forcedTabletLayout), the mission
// manager (which reads the rules first), the rule manager and the save-game
// manager. A second call starts each again, which changes nothing once it has
// read its data, but sets the tablet layout anew.
QUILL_API void Quill_InitPersistentManagers(const char* dataDirectory, LogInterface* log, bool forcedTabletLayout);

// A server's managers: the card registry and the save-game manager; no
// mission or rule manager, so a server's duels have no rules.
QUILL_API void Quill_InitPersistentManagers_Server(const char* dataDirectory, bool unused);

// Shuts down the persistent managers, the logger and the table of data texts,
// then stops the framework if Quill_InitEngine started it.
QUILL_API void Quill_ShutdownPersistentManagers();

// Connects the logger to the host's log; null keeps the current one.
QUILL_API void Quill_InitGameplayLogger(LogInterface* log);
// Disconnects the host's log; the library's own log takes the lines again.
QUILL_API void Quill_UnregisterLogImplementation();

// Makes callback the current profile callback; null returns to the library's own.
QUILL_API void Quill_RegisterProfilerCallback(QuillProfileCallback* callback);

// Adds or replaces the data text called name with a copy of text; lookups find
// it before the built-in text of that name. Valid between Quill_InitEngine and
// Quill_ShutdownPersistentManagers; a call outside, a null name or text, or a
// name that is not a plain file name is reported as a rules error and changes
// nothing.
QUILL_API void Quill_RegisterDynamicData(const char* name, const char* text);

// The data text called name: one the host registered, else the built-in one;
// null when neither exists, outside Quill_InitEngine ..
// Quill_ShutdownPersistentManagers, or for a name that is not a plain file
// name. Valid until the text is replaced or the engine shuts down.
QUILL_API const char* Quill_GetDataText(const char* name);

// The host's event handler; null withdraws it.
QUILL_API void Quill_SetQuillCallback(QuillCallbackHandler* handler);
// The registered handler, or the library's default one; never null.
QUILL_API QuillCallbackHandler* Quill_GetQuillCallback();
// A server host's handler; while one is registered the library is server side.
QUILL_API void Quill_SetQuillServerCallback(QuillServerCallbackHandler* handler);

// The clock the rules read time from (turn timers, duel clocks, the computer
// player's pacing, phase time stamps); null returns to the system's. A host
// that plays duels without a screen registers its own, so that they run fast
// and repeat exactly.
QUILL_API void Quill_SetClock(QuillClock* clock);
