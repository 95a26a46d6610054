#include "rulekeep/quill/Quill_MetaGameDescriptor.h"

Quill_MetaGameDescriptor::Quill_MetaGameDescriptor()
    : replayMode(false)
    , hasForcedSeed(false)
    , forcedSeed(-1)
    , fixXmlZone(false)
{
}
