// The rules library's C interface for cards and decks. Exported under their
// full signatures (C++ linkage); the host calls them from its main thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"

// The card registry's data directory, under which data files are looked for.
QUILL_API void Quill_CardManager_SetDataDirectory(const char* directory);
// Valid until the directory changes; empty while none was set.
QUILL_API const char* Quill_CardManager_GetDataDirectory();
