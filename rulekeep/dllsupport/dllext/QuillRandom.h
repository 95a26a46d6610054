// The rules library's C interface for the duel's random streams. Exported
// under their full signatures (C++ linkage); the host calls them from its main
// thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

// Seeds the generator at once, also when it is seeded already (the server's
// seeding; a client seeds through the controller).
QUILL_API void Quill_InitServerRandomGenerator(Vimble::S32 seed, Vimble::S32 secondSeed);
// The main stream's stored seed: seeding with it repeats the main stream.
QUILL_API Vimble::S32 Quill_GetRandomSeed();
// A counted and logged draw in [low, high).
QUILL_API Vimble::S32 Quill_Random_RandInt(Vimble::S32 low, Vimble::S32 high);
