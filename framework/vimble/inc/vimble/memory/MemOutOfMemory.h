// What the memory system does before it gives up on a request: the allocation
// calls (kind mask 1) and the page layer (kind mask 2) ask MemHandleOutOfMemory
// once, which either notifies the program or asks whether to try again. The
// callbacks and the mask are set while the framework starts, before other
// threads allocate.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
inline constexpr U32 VIMBLE_OOM_HEAP_ALLOCATION = 1;
inline constexpr U32 VIMBLE_OOM_PAGE_REQUEST = 2;

using OutOfMemoryNotification = void (*)(U32 size, const void* parent, const char* tag, const char* objectType);
using OutOfMemoryRetryCallback = bool (*)(U32 size, const void* parent, const char* tag, const char* objectType);

// True when the failed request should be tried once more. Requests whose kind
// is outside the configured mask answer false without calling anything.
bool MemHandleOutOfMemory(U32 kindMask, U32 size, const void* parent, const char* tag, const char* objectType);

// Stores the notification, clears the retry callback and returns the previous
// notification.
OutOfMemoryNotification SetOutOfMemoryNotification(OutOfMemoryNotification callback);

// Stores the retry callback, clears the notification and returns the previous
// retry callback. With keep set, an installed callback other than the default
// stays and is returned.
OutOfMemoryRetryCallback SetOutOfMemoryRetryCallback(OutOfMemoryRetryCallback callback, bool keep);

// The kinds of request that consult the handler (the configuration's mask,
// 0 by default: never). Returns the previous mask.
U32 SetOutOfMemoryKindMask(U32 kindMask);

// Prints the failed request and answers false (no retry).
bool DefaultOutOfMemoryCallback(U32 size, const void* parent, const char* tag, const char* objectType);
} // namespace Vimble
