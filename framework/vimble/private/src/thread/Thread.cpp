#include "vimble/thread/Thread.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Config.h"
#include "vimble/core/Console.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/thread/ScopedLock.h"
#include "vimble/thread/ThreadRegistry.h"

namespace Vimble
{
namespace
{
void PrintError(const char* text)
{
    if (Trace::IsChannelEnabled(Channel::Error))
        ConsolePrint(Channel::ClassTagged | Channel::Error, text);
}

ThreadRegistry* LiveRegistry()
{
    ThreadRegistry* const registry = ThreadRegistry::GetInstance();
    return IsSingletonLive(registry) ? registry : nullptr;
}

bool IsCallingThread(U32 threadId)
{
    return GetCurrentThreadId() == threadId;
}
} // namespace

Thread::~Thread()
{
    if (m_StopOnDestruction)
    {
        bool wasPaused = false;
        {
            ScopedLock<SpinLock> control(m_ControlLock);
            wasPaused = SetStateUnlessStopped(STATE_STOP_REQUESTED) == STATE_STARTING_OR_PAUSED;
            // A paused thread could never end.
            if (wasPaused && m_handle != nullptr)
                ResumeFully();
        }
        WaitForExit(Platform::InfiniteWait);
    }
    VIMBLE_ASSERT(IsStopped());
    if (m_handle != nullptr)
    {
        // A stopped thread may still be leaving its entry, which uses this object.
        if (IsStopped())
            Platform::WaitForThread(m_handle, Platform::InfiniteWait);
        const bool Ret = Platform::CloseThread(m_handle);
        VIMBLE_ASSERT(Ret);
    }
    m_State.store(STATE_STOPPED, std::memory_order_release);
    m_handle = nullptr;
}

bool Thread::Start()
{
    ScopedLock<SpinLock> control(m_ControlLock);
    if (!IsStopped())
    {
        PrintError("[Vimble::Thread] ERROR: Start called for a thread already running or initializing.\n");
        return false;
    }
    if (m_handle != nullptr)
    {
        Platform::WaitForThread(m_handle, Platform::InfiniteWait);
        Platform::CloseThread(m_handle);
        m_handle = nullptr;
    }
    // A new run starts from a clean record and unsignalled events.
    ClearValues();
    m_StartedEvent.Reset();
    m_StoppedEvent.Reset();

    U32 threadId = 0;
    m_handle = Platform::CreateSuspendedThread(&Thread::ThreadEntry, this, m_StackSize, threadId);
    if (m_handle == nullptr)
    {
        SetTid(0);
        SetState(STATE_STOPPED);
        return false;
    }
    SetTid(threadId);
    SetState(STATE_STARTING_OR_PAUSED);
    ApplyAffinity();
    ApplyPriority();
    ApplyPriorityBoost();
    ApplyName();
    Resume(true);
    return true;
}

bool Thread::Pause()
{
    if (IsCallingThread(GetTid()))
    {
        ReportAssert("GetCurrentThreadId() != m_ThreadId", "A thread cannot pause itself", __FILE__,
                     static_cast<U32>(__LINE__), 0);
        return false;
    }
    ScopedLock<SpinLock> control(m_ControlLock);
    const U32 state = GetState();
    if (state != STATE_RUNNING && state != STATE_STARTING_OR_PAUSED)
    {
        PrintError("[Vimble::Thread] ERROR: Trying to pause a non-running thread.\n");
        return false;
    }
    VIMBLE_ASSERT(m_handle != 0);
    if (m_handle == nullptr || Platform::SuspendThread(m_handle) == Platform::SuspendFailed)
        return false;
    SetStateUnlessStopped(STATE_STARTING_OR_PAUSED);
    return true;
}

bool Thread::Resume(bool forceResume)
{
    if (IsCallingThread(GetTid()))
    {
        ReportAssert("GetCurrentThreadId() != m_ThreadId", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return false;
    }
    ScopedLock<SpinLock> control(m_ControlLock);
    if (GetState() != STATE_STARTING_OR_PAUSED)
    {
        PrintError("[Vimble::Thread] ERROR: Resume called when thread not paused.\n");
        return false;
    }
    U32 previous = 0;
    do
    {
        VIMBLE_ASSERT(m_handle != 0);
        if (m_handle == nullptr)
            return false;
        previous = Platform::ResumeThread(m_handle);
        if (previous == Platform::SuspendFailed)
            return false;
    } while (forceResume && previous > 1);
    if (previous > 1)
    {
        VIMBLE_ASSERT(!forceResume);
        return false;
    }
    SetStateUnlessStopped(STATE_RUNNING);
    return true;
}

bool Thread::WaitForExit(U32 milliseconds)
{
    if (m_handle == nullptr)
        return true;
    return Platform::WaitForThread(m_handle, milliseconds) == Platform::WaitResult::Signalled;
}

bool Thread::ApplyAffinity()
{
    if (m_AffinityMask == NO_AFFINITY)
        return false;
    if (m_handle == nullptr)
        return true;
    return Platform::SetThreadAffinity(m_handle, m_AffinityMask);
}

void Thread::ApplyPriority()
{
    if (m_handle == nullptr || Platform::SetThreadPriority(m_handle, m_Priority))
        return;
    if (Trace::IsChannelEnabled(Channel::Warning))
        ConsolePrintf(Channel::ClassTagged | Channel::Warning,
                      "[Vimble::Thread] WARNING: The system refused priority %d for thread \"%s\".\n", m_Priority,
                      m_Name);
}

void Thread::ApplyPriorityBoost()
{
    // The system's scheduler has no boost to switch off: the setting is kept only.
}

void Thread::ApplyName()
{
    if (GetConfig()->m_ThreadNaming == VIMBLE_CFG_ON && m_Name[0] != '\0' && m_handle != nullptr)
        Platform::SetThreadName(m_handle, m_Name);
}

U32 Thread::ThreadEntry(void* argument)
{
    auto* const thread = static_cast<Thread*>(argument);
    thread->ApplyName();
    ThreadRegistry* const registry = LiveRegistry();
    if (registry != nullptr)
        registry->Register(thread, thread);
    thread->m_StartedEvent.Set();

    if (thread->EnterRunningState())
        thread->Run();
    else
        VIMBLE_REPORT("Your Thread destructor was called before waiting for StopEvent (using BlockUntilStopped).");

    thread->SetState(STATE_STOPPED);
    if (registry != nullptr)
        registry->Unregister(thread->GetTid());
    thread->m_StoppedEvent.Set();
    return 0;
}

bool Thread::ResumeFully()
{
    U32 previous = 0;
    do
    {
        previous = Platform::ResumeThread(m_handle);
    } while (previous != Platform::SuspendFailed && previous > 1);
    return previous != Platform::SuspendFailed;
}
} // namespace Vimble
