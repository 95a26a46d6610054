// Platform layer, crash signals: one sigaction handler for the signals of a
// fatal fault, run on an alternate signal stack, which hands the fault to the
// framework's crash handler and then ends the process with the same signal.
//
// The handler is installed with SA_NODEFER, so that a fault inside the
// handling reaches it again: inside a guarded call it jumps back out of that
// call (CallGuardedFromCrashes), anywhere else it ends the process at once.
#include "PlatformContext.h"
#include "vimble/core/Platform.h"
#include "vimble/dbghelp/ExceptionRecord.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <sys/mman.h>
#include <unistd.h>

namespace Vimble::Platform
{
namespace
{
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
constexpr std::size_t CrashSignalCount = sizeof CrashSignals / sizeof CrashSignals[0];

// Room for the symbol lookups of a crash report after the stack ran out.
constexpr std::size_t AlternateStackSize = 512 * 1024;
constexpr std::size_t GuardSize = 4096;

// A SIGSEGV this close to the interrupted stack pointer is a stack overflow:
// the frame that did not fit touched the guard pages below the stack.
constexpr std::uintptr_t StackOverflowReach = 64 * 1024;

// The si_code of a SIGTRAP sent by a perf event (a data breakpoint hit);
// older system headers lack TRAP_PERF.
constexpr int TrapPerf = 6;

struct CrashState
{
    std::atomic<CrashSignalHandler> m_Handler{nullptr};
    struct sigaction m_Previous[CrashSignalCount] = {};
    stack_t m_PreviousStack{};
    void* m_pStackMapping = nullptr;
    // The kernel id of the thread whose crash is being handled, 0 when none.
    std::atomic<pid_t> m_HandlingThread{0};
};

CrashState g_Crash;

// The innermost guarded call of the thread, null outside one.
thread_local sigjmp_buf* t_pGuard = nullptr;

int IndexOf(int signal)
{
    for (std::size_t i = 0; i < CrashSignalCount; ++i)
    {
        if (CrashSignals[i] == signal)
            return static_cast<int>(i);
    }
    return -1;
}

[[noreturn]] void EndWithSignal(int signal)
{
    struct sigaction defaultAction
    {
    };
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signal, &defaultAction, nullptr);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    ::raise(signal);
    // Every crash signal ends the process by default; in case it did not:
    ::_exit(128 + signal);
}

void CallPreviousAction(int signal, siginfo_t* info, void* context)
{
    const int index = IndexOf(signal);
    if (index < 0)
        return;
    const struct sigaction& previous = g_Crash.m_Previous[index];
    if (previous.sa_flags & SA_SIGINFO)
    {
        if (previous.sa_sigaction)
            previous.sa_sigaction(signal, info, context);
    }
    else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN)
    {
        previous.sa_handler(signal);
    }
}

bool IsStackOverflow(int signal, std::uintptr_t faultAddress, const void* context)
{
    if (signal != SIGSEGV || !context)
        return false;
    const std::uintptr_t stackPointer = ContextStackPointer(context);
    const std::uintptr_t distance =
        faultAddress > stackPointer ? faultAddress - stackPointer : stackPointer - faultAddress;
    return distance < StackOverflowReach;
}

void OnCrashSignal(int signal, siginfo_t* info, void* context)
{
    if (sigjmp_buf* const guard = t_pGuard)
    {
        t_pGuard = nullptr;
        siglongjmp(*guard, 1);
    }

    const pid_t self = ::gettid();
    pid_t handling = 0;
    if (!g_Crash.m_HandlingThread.compare_exchange_strong(handling, self))
    {
        if (handling == self)
            EndWithSignal(signal); // a fault while this thread reports its crash
        for (;;)
            ::pause(); // the first crash ends the process
    }

    CrashSignal crash{};
    crash.m_Signal = signal;
    crash.m_Code = info ? info->si_code : 0;
    crash.m_FaultAddress = info && info->si_code > 0 ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
    crash.m_ProgramCounter = context ? ContextProgramCounter(context) : 0;
    crash.m_StackOverflow = IsStackOverflow(signal, crash.m_FaultAddress, context);
    crash.m_ExceptionCode = GetExceptionCode(signal, crash.m_Code, crash.m_StackOverflow);
    crash.m_pContext = context;

    const CrashSignalHandler handler = g_Crash.m_Handler.load();
    if (handler && handler(crash))
        CallPreviousAction(signal, info, context);
    EndWithSignal(signal);
}

bool InstallAlternateStack()
{
    void* const mapping =
        ::mmap(nullptr, GuardSize + AlternateStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return false;
    ::mprotect(mapping, GuardSize, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(mapping) + GuardSize;
    stack.ss_size = AlternateStackSize;
    if (::sigaltstack(&stack, &g_Crash.m_PreviousStack) != 0)
    {
        ::munmap(mapping, GuardSize + AlternateStackSize);
        return false;
    }
    g_Crash.m_pStackMapping = mapping;
    return true;
}

void RemoveAlternateStack()
{
    if (!g_Crash.m_pStackMapping)
        return;
    stack_t previous = g_Crash.m_PreviousStack;
    if (previous.ss_flags & SS_DISABLE)
        previous = stack_t{nullptr, SS_DISABLE, 0};
    ::sigaltstack(&previous, nullptr);
    ::munmap(g_Crash.m_pStackMapping, GuardSize + AlternateStackSize);
    g_Crash.m_pStackMapping = nullptr;
}

void RestoreActions(std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        ::sigaction(CrashSignals[i], &g_Crash.m_Previous[i], nullptr);
}
} // namespace

U32 GetExceptionCode(S32 signal, S32 signalCode, bool stackOverflow)
{
    switch (signal)
    {
    case SIGSEGV:
        return stackOverflow ? ExceptionCode::StackOverflow : ExceptionCode::AccessViolation;
    case SIGBUS:
        return signalCode == BUS_ADRALN ? ExceptionCode::DatatypeMisalignment : ExceptionCode::InPageError;
    case SIGFPE:
        switch (signalCode)
        {
        case FPE_INTDIV:
            return ExceptionCode::IntegerDivideByZero;
        case FPE_INTOVF:
            return ExceptionCode::IntegerOverflow;
        case FPE_FLTDIV:
            return ExceptionCode::FloatDivideByZero;
        case FPE_FLTOVF:
            return ExceptionCode::FloatOverflow;
        case FPE_FLTUND:
            return ExceptionCode::FloatUnderflow;
        case FPE_FLTRES:
            return ExceptionCode::FloatInexactResult;
        default:
            return ExceptionCode::FloatInvalidOperation;
        }
    case SIGILL:
        return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? ExceptionCode::PrivilegedInstruction
                                                                    : ExceptionCode::IllegalInstruction;
    case SIGTRAP:
        // Data breakpoints and single steps; int3 and raise are breakpoints.
        return signalCode == TRAP_TRACE || signalCode == TRAP_HWBKPT || signalCode == TrapPerf
                   ? ExceptionCode::SingleStep
                   : ExceptionCode::Breakpoint;
    case SIGABRT:
        return ExceptionCode::FatalAppExit;
    default:
        return 0;
    }
}

bool InstallCrashHandler(CrashSignalHandler handler)
{
    if (!handler || g_Crash.m_Handler.load())
        return false;
    if (!InstallAlternateStack())
        return false;
    g_Crash.m_Handler.store(handler);

    struct sigaction action
    {
    };
    action.sa_sigaction = &OnCrashSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < CrashSignalCount; ++i)
    {
        if (::sigaction(CrashSignals[i], &action, &g_Crash.m_Previous[i]) != 0)
        {
            RestoreActions(i);
            g_Crash.m_Handler.store(nullptr);
            RemoveAlternateStack();
            return false;
        }
    }
    return true;
}

void RemoveCrashHandler()
{
    if (!g_Crash.m_Handler.load())
        return;
    RestoreActions(CrashSignalCount);
    g_Crash.m_Handler.store(nullptr);
    RemoveAlternateStack();
}

bool CallGuardedFromCrashes(void (*function)(void* argument), void* argument)
{
    if (!function)
        return false;
    sigjmp_buf guard;
    sigjmp_buf* const outer = t_pGuard;
    if (sigsetjmp(guard, 1) != 0)
    {
        t_pGuard = outer;
        return false;
    }
    t_pGuard = &guard;
    function(argument);
    t_pGuard = outer;
    return true;
}
} // namespace Vimble::Platform
