// Data breakpoints of the calling thread: up to four addresses watched by the
// processor's debug registers, each stopping the thread (SIGTRAP, seen by the
// crash handler as a single-step exception) when it is written, or read or
// written. For hunting memory overwrites; set and cleared on the thread watched.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
enum HwBreakpointAccessType : U32
{
    HWBREAKPOINTACCESSTYPE_READ = 1, // with WRITE: reads too
    HWBREAKPOINTACCESSTYPE_WRITE = 2,
    HWBREAKPOINTACCESSTYPE_READWRITE = 3,
};

// index 0-3; size 1, 2 or 4 with address aligned on it; the access type must
// include WRITE. False for arguments out of range (reported) or when the
// system refuses.
bool SetHardwareBreakpoint(S32 index, const void* address, U32 size, U32 accessType);
// The breakpoint stops triggering; false for an index out of range (reported).
bool ClearHardwareBreakpoint(S32 index);
} // namespace Vimble
