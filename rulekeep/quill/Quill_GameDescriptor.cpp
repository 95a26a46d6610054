#include "rulekeep/quill/Quill_GameDescriptor.h"

Quill_GameDescriptor::Quill_GameDescriptor()
    : owner(Player_Invalid)
    , authority(Player_Invalid)
    , ai{false, false}
    , missionId(0)
{
}
