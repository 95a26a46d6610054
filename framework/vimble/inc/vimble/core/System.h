// System services of the framework: thread queries and yielding. Plain calls
// that work before framework start-up and from any thread.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
// Gives the rest of the time slice to another ready thread; true if one ran.
bool YieldThread();

// The operating system's id of the calling thread.
U32 GetCurrentThreadId();
} // namespace Vimble
