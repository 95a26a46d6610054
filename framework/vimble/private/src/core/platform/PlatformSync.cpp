// Platform layer, synchronisation objects: the recursive critical section, the
// event and the semaphore, built on POSIX mutexes and condition variables in
// storage that their owners keep.
#include "vimble/core/Platform.h"

#include <cerrno>
#include <ctime>
#include <immintrin.h>
#include <new>
#include <pthread.h>

namespace Vimble::Platform
{
namespace
{
U32 CachedProcessorCount()
{
    static const U32 s_count = ProcessorCount();
    return s_count;
}

timespec DeadlineAfter(U32 milliseconds)
{
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000u);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000u) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L)
    {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    return deadline;
}

// A mutex and a condition variable on the monotonic clock, the base of the
// event and the semaphore.
struct Monitor
{
    pthread_mutex_t m_Mutex;
    pthread_cond_t m_Condition;

    bool Initialize()
    {
        if (::pthread_mutex_init(&m_Mutex, nullptr) != 0)
            return false;
        pthread_condattr_t attributes;
        bool ok = ::pthread_condattr_init(&attributes) == 0;
        ok = ok && ::pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC) == 0 &&
             ::pthread_cond_init(&m_Condition, &attributes) == 0;
        ::pthread_condattr_destroy(&attributes);
        if (!ok)
            ::pthread_mutex_destroy(&m_Mutex);
        return ok;
    }

    bool Destroy()
    {
        const bool conditionGone = ::pthread_cond_destroy(&m_Condition) == 0;
        const bool mutexGone = ::pthread_mutex_destroy(&m_Mutex) == 0;
        return conditionGone && mutexGone;
    }

    // One wait of the condition: 0, ETIMEDOUT or an error code.
    int WaitOnce(U32 milliseconds, const timespec& deadline)
    {
        if (milliseconds == InfiniteWait)
            return ::pthread_cond_wait(&m_Condition, &m_Mutex);
        return ::pthread_cond_timedwait(&m_Condition, &m_Mutex, &deadline);
    }
};

class MonitorLock
{
public:
    explicit MonitorLock(Monitor& monitor)
        : m_Monitor(monitor)
    {
        ::pthread_mutex_lock(&m_Monitor.m_Mutex);
    }
    ~MonitorLock() { ::pthread_mutex_unlock(&m_Monitor.m_Mutex); }
    MonitorLock(const MonitorLock&) = delete;
    MonitorLock& operator=(const MonitorLock&) = delete;

private:
    Monitor& m_Monitor;
};
} // namespace

struct PlatformCriticalSection
{
    pthread_mutex_t m_Mutex;
    U32 m_SpinCount;
};
static_assert(sizeof(PlatformCriticalSection) <= sizeof(CriticalSectionStorage));
static_assert(alignof(PlatformCriticalSection) <= alignof(CriticalSectionStorage));

CriticalSectionHandle InitializeCriticalSection(CriticalSectionStorage& storage, U32 spinCount)
{
    pthread_mutexattr_t attributes;
    if (::pthread_mutexattr_init(&attributes) != 0)
        return nullptr;
    auto* section = new (storage.m_Bytes) PlatformCriticalSection{};
    section->m_SpinCount = spinCount;
    const bool ok = ::pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0 &&
                    ::pthread_mutex_init(&section->m_Mutex, &attributes) == 0;
    ::pthread_mutexattr_destroy(&attributes);
    return ok ? section : nullptr;
}

void DeleteCriticalSection(CriticalSectionHandle handle)
{
    if (handle)
        ::pthread_mutex_destroy(&handle->m_Mutex);
}

void EnterCriticalSection(CriticalSectionHandle handle)
{
    if (!handle)
        return;
    if (CachedProcessorCount() > 1)
    {
        for (U32 spin = 0; spin < handle->m_SpinCount; ++spin)
        {
            if (::pthread_mutex_trylock(&handle->m_Mutex) == 0)
                return;
            _mm_pause();
        }
    }
    ::pthread_mutex_lock(&handle->m_Mutex);
}

bool TryEnterCriticalSection(CriticalSectionHandle handle)
{
    return handle && ::pthread_mutex_trylock(&handle->m_Mutex) == 0;
}

bool LeaveCriticalSection(CriticalSectionHandle handle)
{
    return handle && ::pthread_mutex_unlock(&handle->m_Mutex) == 0;
}

U32 GetCriticalSectionSpinCount(CriticalSectionHandle handle)
{
    return handle ? handle->m_SpinCount : 0u;
}

// A pulse opens a new generation: waiters that arrived before it may take one
// of its releases, later arrivals may not.
struct PlatformEvent
{
    Monitor m_Monitor;
    U64 m_PulseGeneration;
    U32 m_Waiters;
    U32 m_PulseReleases;
    bool m_ManualReset;
    bool m_Signalled;

    bool TakeSignal()
    {
        if (!m_Signalled)
            return false;
        if (!m_ManualReset)
            m_Signalled = false;
        return true;
    }

    bool TakePulse(U64 ticket)
    {
        if (ticket == m_PulseGeneration || m_PulseReleases == 0)
            return false;
        --m_PulseReleases;
        return true;
    }
};
static_assert(sizeof(PlatformEvent) <= sizeof(EventStorage));
static_assert(alignof(PlatformEvent) <= alignof(EventStorage));

EventHandle CreateEvent(EventStorage& storage, bool manualReset, bool initiallySignalled)
{
    auto* event = new (storage.m_Bytes) PlatformEvent{};
    if (!event->m_Monitor.Initialize())
        return nullptr;
    event->m_ManualReset = manualReset;
    event->m_Signalled = initiallySignalled;
    return event;
}

bool CloseEvent(EventHandle handle)
{
    return handle && handle->m_Monitor.Destroy();
}

bool SetEvent(EventHandle handle)
{
    if (!handle)
        return false;
    MonitorLock lock(handle->m_Monitor);
    handle->m_Signalled = true;
    if (handle->m_ManualReset)
        ::pthread_cond_broadcast(&handle->m_Monitor.m_Condition);
    else
        ::pthread_cond_signal(&handle->m_Monitor.m_Condition);
    return true;
}

bool ResetEvent(EventHandle handle)
{
    if (!handle)
        return false;
    MonitorLock lock(handle->m_Monitor);
    handle->m_Signalled = false;
    return true;
}

bool PulseEvent(EventHandle handle)
{
    if (!handle)
        return false;
    MonitorLock lock(handle->m_Monitor);
    handle->m_Signalled = false;
    if (handle->m_Waiters == 0)
        return true;
    ++handle->m_PulseGeneration;
    if (handle->m_ManualReset)
        handle->m_PulseReleases = handle->m_Waiters;
    else if (handle->m_PulseReleases < handle->m_Waiters)
        ++handle->m_PulseReleases;
    ::pthread_cond_broadcast(&handle->m_Monitor.m_Condition);
    return true;
}

WaitResult WaitForEvent(EventHandle handle, U32 milliseconds)
{
    if (!handle)
        return WaitResult::Failed;
    const timespec deadline = DeadlineAfter(milliseconds == InfiniteWait ? 0u : milliseconds);
    MonitorLock lock(handle->m_Monitor);
    if (handle->TakeSignal())
        return WaitResult::Signalled;
    if (milliseconds == 0)
        return WaitResult::TimedOut;

    const U64 ticket = handle->m_PulseGeneration;
    ++handle->m_Waiters;
    WaitResult result = WaitResult::TimedOut;
    for (;;)
    {
        if (handle->TakeSignal() || handle->TakePulse(ticket))
        {
            result = WaitResult::Signalled;
            break;
        }
        const int status = handle->m_Monitor.WaitOnce(milliseconds, deadline);
        if (status == ETIMEDOUT)
        {
            if (handle->TakeSignal() || handle->TakePulse(ticket))
                result = WaitResult::Signalled;
            break;
        }
        if (status != 0)
        {
            result = WaitResult::Failed;
            break;
        }
    }
    if (--handle->m_Waiters == 0)
        handle->m_PulseReleases = 0;
    return result;
}

struct PlatformSemaphore
{
    Monitor m_Monitor;
    S32 m_Count;
    S32 m_Maximum;
};
static_assert(sizeof(PlatformSemaphore) <= sizeof(SemaphoreStorage));
static_assert(alignof(PlatformSemaphore) <= alignof(SemaphoreStorage));

SemaphoreHandle CreateSemaphore(SemaphoreStorage& storage, S32 initialCount, S32 maximumCount)
{
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount)
        return nullptr;
    auto* semaphore = new (storage.m_Bytes) PlatformSemaphore{};
    if (!semaphore->m_Monitor.Initialize())
        return nullptr;
    semaphore->m_Count = initialCount;
    semaphore->m_Maximum = maximumCount;
    return semaphore;
}

bool CloseSemaphore(SemaphoreHandle handle)
{
    return handle && handle->m_Monitor.Destroy();
}

bool ReleaseSemaphore(SemaphoreHandle handle)
{
    if (!handle)
        return false;
    MonitorLock lock(handle->m_Monitor);
    if (handle->m_Count >= handle->m_Maximum)
        return false;
    ++handle->m_Count;
    ::pthread_cond_signal(&handle->m_Monitor.m_Condition);
    return true;
}

WaitResult WaitForSemaphore(SemaphoreHandle handle, U32 milliseconds)
{
    if (!handle)
        return WaitResult::Failed;
    const timespec deadline = DeadlineAfter(milliseconds == InfiniteWait ? 0u : milliseconds);
    MonitorLock lock(handle->m_Monitor);
    while (handle->m_Count == 0)
    {
        if (milliseconds == 0)
            return WaitResult::TimedOut;
        const int status = handle->m_Monitor.WaitOnce(milliseconds, deadline);
        if (status == ETIMEDOUT && handle->m_Count == 0)
            return WaitResult::TimedOut;
        if (status != 0 && status != ETIMEDOUT)
            return WaitResult::Failed;
    }
    --handle->m_Count;
    return WaitResult::Signalled;
}
} // namespace Vimble::Platform
