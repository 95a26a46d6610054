// The framework's platform layer: the few operating-system services that the
// rest of the framework calls, behind one header. Linux/POSIX implementation in
// private/src/core/platform/, one file per area (PlatformThread, PlatformSync,
// PlatformTime, PlatformMemory, PlatformSystem, PlatformText); nothing else in
// the framework calls the OS for these services directly.
#pragma once

#include "vimble/core/Types.h"

#include <cstddef>
#include <cstdint>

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

// ---- Time -------------------------------------------------------------------

// Nanoseconds of the monotonic clock (time since boot).
U64 MonotonicNanoseconds();

// Seconds since 1 January 1970 (UTC).
S64 CalendarSeconds();

struct LocalTime
{
    U16 m_Year;
    U16 m_Month;     // 1-12
    U16 m_DayOfWeek; // 0 Sunday
    U16 m_Day;       // 1-31
    U16 m_Hour;
    U16 m_Minute;
    U16 m_Second;
    U16 m_Millisecond;
};

void GetLocalTime(LocalTime& time);

void Sleep(U32 milliseconds);

// ---- Process, threads and memory --------------------------------------------

// True when a thread of this id runs in this process.
bool IsThreadAlive(U32 threadId);

// Stack range of the calling thread: [low, high).
void GetCurrentStackRange(std::uintptr_t& low, std::uintptr_t& high);

bool IsDebuggerPresent();

// Handle of the program's own module (usable with dlsym).
void* GetProgramModule();

// Path of the program file; writes at most size - 1 characters and a zero.
// Returns the length written, 0 on failure.
std::size_t GetProgramPath(char* buffer, std::size_t size);

struct MemoryRegion
{
    std::uintptr_t m_Base;
    std::uintptr_t m_End;
    bool m_Readable;
    bool m_Writable;
};

// The mapped region holding address; false when the address is not mapped.
bool QueryMemoryRegion(const void* address, MemoryRegion& region);

struct SystemInfo
{
    U32 m_ProcessorCount;
    U32 m_AllocationGranularity;
    std::uintptr_t m_LowestApplicationAddress;
    std::uintptr_t m_HighestApplicationAddress;
};

void GetSystemInfo(SystemInfo& info);

// Writes the roots of the file systems as a list of zero-terminated strings
// ended by an empty one; returns the characters written, final zero excluded.
std::size_t GetLogicalDriveStrings(char* buffer, std::size_t size);

// ---- Processor ----------------------------------------------------------------

// Runs the processor identification instruction: eax, ebx, ecx, edx.
void CpuId(U32 leaf, U32 registers[4]);
// Unicode letter and printable classes and simple case mappings of one
// character, independent of the process locale. A character without a mapping
// maps to itself.
bool UnicodeIsAlpha(U32 character);
bool UnicodeIsPrint(U32 character);
U32 UnicodeToLower(U32 character);
U32 UnicodeToUpper(U32 character);
} // namespace Vimble::Platform
