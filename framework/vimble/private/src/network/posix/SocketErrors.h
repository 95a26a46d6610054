// Turns the system's error numbers into the framework's socket error codes
// and name-lookup failures into framework error codes. Plain functions.
#pragma once

#include "vimble/core/Types.h"

#include <cstddef>
#include <poll.h>

namespace Vimble
{
// The Socket::ErrorCode of errno value systemError.
U32 MapSocketError(int systemError);
// The framework Error::Code of a getaddrinfo or getnameinfo result.
U32 MapLookupError(int lookupError, int systemError);
// Waits on the entries up to timeoutMs (Socket::NoTimeout: no limit),
// resuming after signals. Answers poll's result: ready descriptors, 0 when
// the time ran out, -1 with errno.
int PollFor(pollfd* pEntries, std::size_t count, U32 timeoutMs);
} // namespace Vimble
