// TimeoutType: what the controller's OnTimeoutWarning tells the host: the
// turn timer is about to run out (with the seconds left), or no warning is
// pending any more. 32-bit, as the host interface declares it
// (QuillForward.h); the host may give other values meanings of its own.
#pragma once

#include "vimble/core/Types.h"

enum TimeoutType : Vimble::S32
{
    TimeoutType_TurnTimer = 0,
    TimeoutType_None = 4,
};
