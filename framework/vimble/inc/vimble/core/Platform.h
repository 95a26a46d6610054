// The framework's platform layer: the few operating-system services that the
// rest of the framework calls, behind one header. Linux/POSIX implementation in
// private/src/core/platform/, one file per area (PlatformThread, PlatformSync,
// PlatformTime, PlatformMemory, PlatformSystem, PlatformText, PlatformDebug,
// PlatformCrash); nothing else in the framework calls the OS for these
// services directly.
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

// The process's working directory: at most size - 1 characters and a zero;
// returns the length written, 0 (and an empty text) when it does not fit.
std::size_t GetWorkingDirectory(char* buffer, std::size_t size);

// ---- Threads and thread-local values ----------------------------------------
// A thread handle is shared by its holder and the thread: closing it never
// stops or waits for the thread. Suspension is counted: a suspended thread
// stops at its next instruction (a signal parks it) and runs again once as
// many resumes as suspends were made. A blocking call that the signal
// interrupts restarts, unless the system never restarts it (poll, nanosleep:
// EINTR). Calls on a null handle fail.

struct PlatformThread;
using ThreadHandle = PlatformThread*;
using ThreadEntry = U32 (*)(void* argument);

// What SuspendThread and ResumeThread answer when they fail.
constexpr U32 SuspendFailed = 0xFFFFFFFFu;

// Creates a thread suspended once: it runs entry(argument) after the first
// ResumeThread. stackSize 0 takes the system's default; a small size is raised
// to the system's minimum. Gives its kernel id in threadId; null when the
// system refuses.
ThreadHandle CreateSuspendedThread(ThreadEntry entry, void* argument, U32 stackSize, U32& threadId);

// A handle on the calling thread, which the framework did not start.
ThreadHandle OpenCurrentThread();

bool CloseThread(ThreadHandle handle);

// The previous suspend count, or SuspendFailed. When it returns, a thread that
// was running is parked (a thread that suspends itself parks at once). One
// thread at a time may suspend a given thread.
U32 SuspendThread(ThreadHandle handle);
U32 ResumeThread(ThreadHandle handle);

// Signalled once the thread has ended, its thread-local values released.
// Waiting for oneself fails.
WaitResult WaitForThread(ThreadHandle handle, U32 milliseconds);

// Relative priority, from -15 (idle) through 0 (normal) to 15 (time
// critical), as the thread's nice value (-5 per step, within -20..19). Raising
// it needs privileges; false when the system refuses.
bool SetThreadPriority(ThreadHandle handle, S32 priority);

// Processors 0-31 the thread may run on, one bit each; false when refused.
bool SetThreadAffinity(ThreadHandle handle, U32 mask);
// The processors 0-31 the calling thread may run on.
U32 GetCurrentThreadAffinity();

// Gives the thread its name as the system and the debugger show it: the first
// 15 characters.
void SetThreadName(ThreadHandle handle, const char* name);

// A value per thread under a key. onThreadExit(value) runs on every thread
// that ends with a value other than null (the value is cleared first).
using ThreadLocalKey = U32;
constexpr ThreadLocalKey NoThreadLocalKey = 0xFFFFFFFFu;
using ThreadExitFunction = void (*)(void* value);

// NoThreadLocalKey when the system has no key left.
ThreadLocalKey CreateThreadLocalKey(ThreadExitFunction onThreadExit);
// Values still set stay unreleased; onThreadExit is not called for them.
void DeleteThreadLocalKey(ThreadLocalKey key);
void* GetThreadLocalValue(ThreadLocalKey key);
bool SetThreadLocalValue(ThreadLocalKey key, void* value);

// ---- Debugging ----------------------------------------------------------------

// Shared libraries bound by name at run time: null when the library cannot be
// found or loaded. Each load takes one reference, which FreeLibrary gives back.
void* LoadLibrary(const char* name);
void FreeLibrary(void* library);
// The address of an exported function or variable; null when there is none.
void* GetLibraryProc(void* library, const char* name);

// The calling thread's return addresses, innermost first: entry 0 is the
// function that called this one, once framesToSkip entries are skipped. At
// most maxFrames; answers the count.
U32 CaptureStackBackTrace(U32 framesToSkip, U32 maxFrames, std::uintptr_t* pFrames);

// The stack of the code that a signal interrupted on the calling thread, from
// the context its handler received: entry 0 is the interrupted instruction,
// then the return addresses outwards. At least that instruction; 0 for a
// null context.
U32 CaptureContextBackTrace(const void* pContext, U32 maxFrames, std::uintptr_t* pFrames);

// A program or shared library mapped into the process.
struct ModuleInfo
{
    std::uintptr_t m_Base; // start of its lowest loaded segment
    std::uintptr_t m_Size; // up to the end of its highest one
    const char* m_pPath;   // as the loader knows it; the program's own path for the program
};

// The module whose segments span address; false when none does.
bool FindModule(std::uintptr_t address, ModuleInfo& module);
// Calls visitor for each loaded module, in load order, until it answers false;
// false when it stopped the enumeration.
using ModuleVisitor = bool (*)(const ModuleInfo& module, void* userData);
bool EnumerateModules(ModuleVisitor visitor, void* userData);

// The exported symbol at or below address in its module's dynamic symbol
// table (mangled, as the loader keeps it), and the symbol's start.
bool FindExportedSymbol(std::uintptr_t address, const char*& pName, std::uintptr_t& start);

// Writes the readable form of a C++ symbol name, or the name itself when it is
// not a mangled one, cut to size - 1 characters; answers the length written.
std::size_t DemangleSymbol(const char* pName, char* pBuffer, std::size_t size);

// The value of an environment variable: at most size - 1 characters and a
// zero. Answers its length, 0 (and an empty text) when it is unset or does not fit.
std::size_t GetEnvironmentVariable(const char* pName, char* pBuffer, std::size_t size);

U32 CurrentProcessId();

// Data breakpoints of the calling thread, in the processor's debug
// registers: index 0-3, size 1, 2 or 4 bytes, on writes or on reads and
// writes. A hit raises SIGTRAP on the thread. False when the system refuses.
bool SetHardwareBreakpoint(U32 index, const void* address, U32 size, bool onReads);
// Stops the breakpoint of this index from triggering.
bool ClearHardwareBreakpoint(U32 index);

// ---- Crash signals ------------------------------------------------------------
// One process-wide handler receives the signals of a fault that ends a process
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP). It runs on an
// alternate signal stack on the thread that installed it (other threads run
// it on their own stack), one crash at a time: a thread that crashes while
// another one is being handled waits. Once the handler returns the process
// ends with the signal, after the action installed before the handler, when
// the handler asks for it and that action is a function.

struct CrashSignal
{
    S32 m_Signal;
    S32 m_Code; // the system's reason (si_code)
    // The address the fault concerns: the memory address of an access fault,
    // the faulting instruction of SIGILL and SIGFPE; 0 for a sent signal.
    std::uintptr_t m_FaultAddress;
    std::uintptr_t m_ProgramCounter; // the interrupted instruction
    // A SIGSEGV at the interrupted stack pointer: the stack ran out.
    bool m_StackOverflow;
    // The fault's exception code (vimble/dbghelp/ExceptionRecord.h).
    U32 m_ExceptionCode;
    // The thread's context, for CaptureContextBackTrace.
    const void* m_pContext;
};

// The exception code of a crash signal and its reason (si_code).
U32 GetExceptionCode(S32 signal, S32 signalCode, bool stackOverflow);

// Answers whether the action installed before it should see the signal too.
using CrashSignalHandler = bool (*)(const CrashSignal& signal);

// Installs handler for the crash signals, keeping the actions it replaces,
// and gives the calling thread its alternate signal stack. False when the
// system refused (nothing is then installed).
bool InstallCrashHandler(CrashSignalHandler handler);
// Puts the kept actions and the thread's former signal stack back; on the
// thread that installed the handler.
void RemoveCrashHandler();

// Calls function(argument); answers false, instead of ending the process,
// when a crash signal interrupts it on this thread.
bool CallGuardedFromCrashes(void (*function)(void* argument), void* argument);

// ---- Processor ----------------------------------------------------------------

// Runs the processor identification instruction: eax, ebx, ecx, edx.
void CpuId(U32 leaf, U32 registers[4]);
// The processor's time-stamp counter.
U64 ReadTimeStampCounter();
// The clock of the first processor in whole megahertz (rounded), as the
// system reports it (/proc/cpuinfo); false when it does not.
bool ReadProcessorMegahertz(U32& megahertz);
// The "cpu MHz" value of the first processor in a /proc/cpuinfo text.
bool ParseCpuInfoMegahertz(const char* cpuInfo, U32& megahertz);
// Unicode letter and printable classes and simple case mappings of one
// character, independent of the process locale. A character without a mapping
// maps to itself.
bool UnicodeIsAlpha(U32 character);
bool UnicodeIsPrint(U32 character);
U32 UnicodeToLower(U32 character);
U32 UnicodeToUpper(U32 character);
} // namespace Vimble::Platform
