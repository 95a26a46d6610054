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

// Gives back pages obtained from MapPages.
void UnmapPages(void* address, size_t size);

// Unicode letter and printable classes and simple case mappings of one
// character, independent of the process locale. A character without a mapping
// maps to itself.
bool UnicodeIsAlpha(U32 character);
bool UnicodeIsPrint(U32 character);
U32 UnicodeToLower(U32 character);
U32 UnicodeToUpper(U32 character);
} // namespace Vimble::Platform
