// Quill_MetaGameDescriptor: how a new duel runs, as the host hands it to
// Quill_NewGame: replayed or played, and a random seed that the match forces.
// A plain record that the host fills after construction.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

struct QUILL_API Quill_MetaGameDescriptor
{
    // Played, no forced seed (-1), fixXmlZone off.
    Quill_MetaGameDescriptor();

    bool replayMode;
    bool hasForcedSeed;
    Vimble::S32 forcedSeed;
    // The host's "fixxmlzone" option; the rules do not read it.
    bool fixXmlZone;
};
