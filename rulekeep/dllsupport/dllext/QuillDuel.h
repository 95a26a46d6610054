// The rules library's C interface for the set-up and flow of a duel. Exported
// under their full signatures (C++ linkage); the host calls them from its main
// thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"

// Ends the duel: destroys the controller, whose handler registrations end with it.
QUILL_API void Quill_ShutDown();
