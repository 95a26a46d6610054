// The framework's platform layer: the few operating-system services that the
// rest of the framework calls, behind one header. Linux/POSIX implementation in
// private/src/core/Platform.cpp; nothing else in the framework calls the OS
// for these services directly.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble::Platform
{
// Kernel id of the calling thread (never 0).
U32 CurrentThreadId();

// Gives up the rest of the time slice.
void YieldProcessor();

// Number of processors available to the process.
U32 ProcessorCount();

// Debugger output hook; empty in this program.
void DebugOutput(const char* text);

// Stops in the debugger; without one the process receives SIGTRAP.
void DebugBreak();

// Reserves and commits size bytes of zeroed, read-write pages anywhere in the
// address space; null when the system refuses. size is a multiple of 4096.
void* MapPages(size_t size);

// Reserves size bytes of address space starting on a multiple of alignment (a
// power of two, at least 4096): no access and no memory behind the pages until
// they are committed; UnmapPages gives them back. Null when the system refuses.
void* ReservePages(size_t size, size_t alignment);

// Makes reserved pages readable and writable. Pages read as zero until first
// written, and again after a decommit. False when the system refuses.
bool CommitPages(void* address, size_t size);

// Gives the memory of committed pages back to the system and makes them
// inaccessible again; they stay reserved.
bool DecommitPages(void* address, size_t size);

// Makes committed pages read-only or read-write.
bool ProtectPages(void* address, size_t size, bool writable);

// Tells the leak checker of sanitized builds to look for pointers in the
// readable pages of the range; nothing otherwise.
void AddLeakCheckRoot(const void* address, size_t size);

// Gives back pages obtained from MapPages.
void UnmapPages(void* address, size_t size);
} // namespace Vimble::Platform
