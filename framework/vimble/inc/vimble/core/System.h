// System services of the framework: version text, yielding, thread, module
// and debugger queries, pointer checks, the program's file name and byte-range
// scans. Plain calls that work before framework start-up and from any thread.
#pragma once

#include "vimble/core/Types.h"

#include <cstddef>
#include <cstdint>

// True when pointer p is aligned to a (a power of two).
#define VIMBLE_PTR_ALIGNED(p, a) ((reinterpret_cast<std::uintptr_t>(p) & ((a)-1u)) == 0)

namespace Vimble
{
// "3.18.01" in the game's build, "3.17.00" in the libraries' build
// (VIMBLE_LIBRARY_BUILD).
const char* GetVersion();

// Gives the rest of the time slice to another ready thread; true if one ran.
bool YieldThread();

// The operating system's id of the calling thread.
U32 GetCurrentThreadId();

// Handle of the program's own module.
void* GetModuleHandle();

// True when a thread of that id exists and has not ended.
bool IsThreadAlive(U32 threadId);

// True when address lies on the calling thread's stack.
bool IsOnCurrentStack(const void* address);

bool IsDebuggerPresent();

// False only when [address, address + length) lies in one mapped region that
// is readable (writable); true otherwise.
bool IsBadReadPointer(const void* address, std::size_t length);
bool IsBadWritePointer(const void* address, std::size_t length);

// Copies the program's file name (without directories) into exeNameBuffer:
// at most size - 1 characters and a zero. Returns exeNameBuffer.
char* GetExecutableName(char* exeNameBuffer, std::size_t size);

// First (last) byte of [data, data + length) that differs from value; null
// when all are equal.
const U8* FindFirstDifferentByte(const void* data, U8 value, std::size_t length);
const U8* FindLastDifferentByte(const void* data, U8 value, std::size_t length);

// Stores value into count 32-bit words from words.
void FillWords(U32* words, U32 value, std::size_t count);
// First (last) of count 32-bit words from words that differs from value; null
// when all are equal.
const U32* FindFirstDifferentWord(const U32* words, U32 value, std::size_t count);
const U32* FindLastDifferentWord(const U32* words, U32 value, std::size_t count);
} // namespace Vimble
