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

// Gives the processor to another ready thread; true when one ran.
bool SwitchToThread();

// ---- Synchronisation objects ----------------------------------------------
// Each object lives in storage that its owner keeps inside itself; the handle
// points into that storage (null when creation failed). Calls on a null handle
// fail without effect.

constexpr U32 InfiniteWait = 0xFFFFFFFFu;

enum class WaitResult
{
    Signalled,
    TimedOut,
    Failed,
};

// Recursive mutex that spins spinCount times before it blocks (no spinning on
// a single processor).
struct PlatformCriticalSection;
using CriticalSectionHandle = PlatformCriticalSection*;
struct CriticalSectionStorage
{
    alignas(16) U8 m_Bytes[64];
};

CriticalSectionHandle InitializeCriticalSection(CriticalSectionStorage& storage, U32 spinCount);
void DeleteCriticalSection(CriticalSectionHandle handle);
void EnterCriticalSection(CriticalSectionHandle handle);
bool TryEnterCriticalSection(CriticalSectionHandle handle);
// False when the calling thread does not hold the critical section.
bool LeaveCriticalSection(CriticalSectionHandle handle);
U32 GetCriticalSectionSpinCount(CriticalSectionHandle handle);

// Manual- or auto-reset event. Pulse releases the threads waiting at that
// moment (manual reset) or one of them (auto reset) and leaves it reset.
struct PlatformEvent;
using EventHandle = PlatformEvent*;
struct EventStorage
{
    alignas(16) U8 m_Bytes[160];
};

EventHandle CreateEvent(EventStorage& storage, bool manualReset, bool initiallySignalled);
bool CloseEvent(EventHandle handle);
bool SetEvent(EventHandle handle);
bool ResetEvent(EventHandle handle);
bool PulseEvent(EventHandle handle);
WaitResult WaitForEvent(EventHandle handle, U32 milliseconds);

// Counting semaphore; a release that would pass the maximum fails.
struct PlatformSemaphore;
using SemaphoreHandle = PlatformSemaphore*;
struct SemaphoreStorage
{
    alignas(16) U8 m_Bytes[128];
};

SemaphoreHandle CreateSemaphore(SemaphoreStorage& storage, S32 initialCount, S32 maximumCount);
bool CloseSemaphore(SemaphoreHandle handle);
bool ReleaseSemaphore(SemaphoreHandle handle);
WaitResult WaitForSemaphore(SemaphoreHandle handle, U32 milliseconds);
} // namespace Vimble::Platform
