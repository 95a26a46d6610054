// Platform layer, threads: the calling thread's id and stack, yielding the
// processor, whether a thread of the process still runs, thread creation with
// counted suspension, priorities, affinity, names and thread-local values.
//
// Suspension has no POSIX call: a suspend sends the thread a real-time signal
// whose handler parks it on a futex until the suspend count falls back to 0.
// The handler makes only async-signal-safe calls (atomics, futex, getpid,
// gettid). A new thread waits on the same count before it runs its entry.
#include "vimble/core/Platform.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/futex.h>
#include <mutex>
#include <new>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Vimble::Platform
{
// The shared state of a thread and its handles. Reference-counted: created
// threads hold one reference until their entry has returned, so that the
// suspend handler and the end of the thread never see it freed.
struct PlatformThread
{
    std::atomic<U32> m_ReferenceCount;
    // Kernel id; a new thread publishes it before it waits to be resumed.
    std::atomic<U32> m_ThreadId{0};
    // The suspend count in steps of CountStep, ParkedBit while the suspend
    // handler holds the thread, EndedBit once the thread no longer takes the
    // suspend signal. One word, so that the handler leaves only when the
    // count is 0 at that very moment.
    std::atomic<U32> m_ControlWord;
    ThreadEntry m_Entry = nullptr;
    void* m_Argument = nullptr;
    pthread_t m_Thread{};
    bool m_Adopted = false;
    // Guards the one join or detach of a created thread.
    std::mutex m_JoinLock;
    bool m_Joined = false;

    PlatformThread(U32 references, U32 controlWord)
        : m_ReferenceCount(references)
        , m_ControlWord(controlWord)
    {
    }
};

namespace
{
constexpr U32 ParkedBit = 1;
constexpr U32 EndedBit = 2;
constexpr U32 CountStep = 4;

U32 SuspendCountOf(U32 controlWord)
{
    return controlWord / CountStep;
}

long Futex(std::atomic<U32>& word, int operation, U32 value, const timespec* timeout)
{
    static_assert(sizeof(std::atomic<U32>) == sizeof(U32) && std::atomic<U32>::is_always_lock_free);
    return ::syscall(SYS_futex, reinterpret_cast<U32*>(&word), operation, value, timeout, nullptr, 0);
}

void FutexWait(std::atomic<U32>& word, U32 expected, const timespec* timeout = nullptr)
{
    Futex(word, FUTEX_WAIT_PRIVATE, expected, timeout);
}

void FutexWakeAll(std::atomic<U32>& word)
{
    Futex(word, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr);
}

U32 KernelThreadId()
{
    return static_cast<U32>(::syscall(SYS_gettid));
}

int SuspendSignal()
{
    static const int s_signal = SIGRTMIN + 5;
    return s_signal;
}

// The start of a new thread: waits for its first resume.
void WaitWhileSuspended(PlatformThread& thread)
{
    for (U32 word = thread.m_ControlWord.load(std::memory_order_acquire); SuspendCountOf(word) != 0;
         word = thread.m_ControlWord.load(std::memory_order_acquire))
    {
        FutexWait(thread.m_ControlWord, word);
    }
}

// Marks the thread parked and waits until a resume brings the count to 0; a
// suspend that comes before the handler leaves keeps it parked.
void Park(PlatformThread& thread)
{
    U32 word = thread.m_ControlWord.fetch_or(ParkedBit, std::memory_order_acq_rel) | ParkedBit;
    FutexWakeAll(thread.m_ControlWord);
    for (;;)
    {
        if (SuspendCountOf(word) == 0)
        {
            if (thread.m_ControlWord.compare_exchange_weak(word, word & ~ParkedBit, std::memory_order_acq_rel))
                return;
            continue;
        }
        FutexWait(thread.m_ControlWord, word);
        word = thread.m_ControlWord.load(std::memory_order_acquire);
    }
}

// Parks the receiving thread until it is resumed. Signals of the same number
// not sent by SuspendThread are ignored.
void OnSuspendSignal(int, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    auto* const thread = static_cast<PlatformThread*>(info->si_value.sival_ptr);
    if (info->si_code == SI_QUEUE && info->si_pid == ::getpid() && thread != nullptr &&
        thread->m_ThreadId.load(std::memory_order_relaxed) == KernelThreadId())
    {
        Park(*thread);
    }
    errno = savedErrno;
}

void InstallSuspendHandler()
{
    static std::once_flag s_installed;
    std::call_once(s_installed,
                   []
                   {
                       struct sigaction action
                       {
                       };
                       action.sa_sigaction = &OnSuspendSignal;
                       action.sa_flags = SA_SIGINFO | SA_RESTART;
                       sigemptyset(&action.sa_mask);
                       ::sigaction(SuspendSignal(), &action, nullptr);
                   });
}

void SetSuspendSignalBlocked(bool blocked)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SuspendSignal());
    ::pthread_sigmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &signals, nullptr);
}

// Queues the suspend signal, with the thread's state attached, to that thread.
bool SendSuspendSignal(PlatformThread& thread)
{
    siginfo_t info{};
    info.si_signo = SuspendSignal();
    info.si_code = SI_QUEUE;
    info.si_pid = ::getpid();
    info.si_uid = ::getuid();
    info.si_value.sival_ptr = &thread;
    return ::syscall(SYS_rt_tgsigqueueinfo, ::getpid(), static_cast<pid_t>(thread.m_ThreadId.load()), SuspendSignal(),
                     &info) == 0;
}

void ReleaseReference(PlatformThread* thread)
{
    if (thread->m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete thread;
}

bool HasEnded(const PlatformThread& thread)
{
    return (thread.m_ControlWord.load(std::memory_order_acquire) & EndedBit) != 0;
}

void* RunThread(void* argument)
{
    auto* const thread = static_cast<PlatformThread*>(argument);
    SetSuspendSignalBlocked(false);
    thread->m_ThreadId.store(KernelThreadId(), std::memory_order_release);
    FutexWakeAll(thread->m_ThreadId);

    WaitWhileSuspended(*thread);
    thread->m_Entry(thread->m_Argument);

    // From here on a suspend finds the thread ended instead of parking it.
    SetSuspendSignalBlocked(true);
    thread->m_ControlWord.fetch_or(EndedBit, std::memory_order_acq_rel);
    FutexWakeAll(thread->m_ControlWord);
    ReleaseReference(thread);
    return nullptr;
}

std::size_t UsableStackSize(U32 stackSize)
{
    if (stackSize == 0)
        return 0;
    const std::size_t pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t size = stackSize < PTHREAD_STACK_MIN ? PTHREAD_STACK_MIN : stackSize;
    return (size + pageSize - 1) / pageSize * pageSize;
}

timespec RelativeTime(U64 nanoseconds)
{
    timespec time{};
    time.tv_sec = static_cast<time_t>(nanoseconds / 1000000000u);
    time.tv_nsec = static_cast<long>(nanoseconds % 1000000000u);
    return time;
}

// Waits until the thread's ended bit is set; false when the time ran out.
bool WaitUntilEnded(PlatformThread& thread, U32 milliseconds)
{
    const U64 deadline = MonotonicNanoseconds() + static_cast<U64>(milliseconds) * 1000000u;
    for (U32 word = thread.m_ControlWord.load(std::memory_order_acquire); (word & EndedBit) == 0;
         word = thread.m_ControlWord.load(std::memory_order_acquire))
    {
        if (milliseconds == InfiniteWait)
        {
            FutexWait(thread.m_ControlWord, word);
            continue;
        }
        const U64 now = MonotonicNanoseconds();
        if (now >= deadline)
            return false;
        const timespec timeout = RelativeTime(deadline - now);
        FutexWait(thread.m_ControlWord, word, &timeout);
    }
    return true;
}

// A thread the framework did not start gives no notice of its end: its id is
// polled.
bool WaitUntilGone(const PlatformThread& thread, U32 milliseconds)
{
    const U64 deadline = MonotonicNanoseconds() + static_cast<U64>(milliseconds) * 1000000u;
    while (IsThreadAlive(thread.m_ThreadId.load()))
    {
        if (milliseconds != InfiniteWait && MonotonicNanoseconds() >= deadline)
            return false;
        Sleep(1);
    }
    return true;
}
} // namespace

ThreadHandle CreateSuspendedThread(ThreadEntry entry, void* argument, U32 stackSize, U32& threadId)
{
    threadId = 0;
    if (entry == nullptr)
        return nullptr;
    InstallSuspendHandler();
    auto* const thread = new (std::nothrow) PlatformThread(2, CountStep);
    if (thread == nullptr)
        return nullptr;
    thread->m_Entry = entry;
    thread->m_Argument = argument;

    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0)
    {
        delete thread;
        return nullptr;
    }
    const std::size_t size = UsableStackSize(stackSize);
    bool created = size == 0 || ::pthread_attr_setstacksize(&attributes, size) == 0;
    created = created && ::pthread_create(&thread->m_Thread, &attributes, &RunThread, thread) == 0;
    ::pthread_attr_destroy(&attributes);
    if (!created)
    {
        delete thread;
        return nullptr;
    }

    for (U32 id = thread->m_ThreadId.load(std::memory_order_acquire); id == 0;
         id = thread->m_ThreadId.load(std::memory_order_acquire))
    {
        FutexWait(thread->m_ThreadId, 0);
    }
    threadId = thread->m_ThreadId.load();
    return thread;
}

ThreadHandle OpenCurrentThread()
{
    InstallSuspendHandler();
    auto* const thread = new (std::nothrow) PlatformThread(1, 0);
    if (thread == nullptr)
        return nullptr;
    thread->m_ThreadId.store(CurrentThreadId());
    thread->m_Thread = ::pthread_self();
    thread->m_Adopted = true;
    return thread;
}

bool CloseThread(ThreadHandle handle)
{
    if (handle == nullptr)
        return false;
    if (!handle->m_Adopted)
    {
        std::lock_guard<std::mutex> guard(handle->m_JoinLock);
        if (!handle->m_Joined)
            ::pthread_detach(handle->m_Thread);
        handle->m_Joined = true;
    }
    ReleaseReference(handle);
    return true;
}

U32 SuspendThread(ThreadHandle handle)
{
    if (handle == nullptr)
        return SuspendFailed;
    const U32 before = handle->m_ControlWord.fetch_add(CountStep, std::memory_order_acq_rel);
    // Already suspended, still held by the handler, or ended: counting is all.
    if (before != 0)
        return SuspendCountOf(before);

    if (!SendSuspendSignal(*handle))
    {
        ResumeThread(handle);
        return SuspendFailed;
    }
    if (handle->m_ThreadId.load() == CurrentThreadId())
        return 0; // parked and resumed already
    for (U32 word = handle->m_ControlWord.load(std::memory_order_acquire); (word & (ParkedBit | EndedBit)) == 0;
         word = handle->m_ControlWord.load(std::memory_order_acquire))
    {
        FutexWait(handle->m_ControlWord, word);
    }
    return 0;
}

U32 ResumeThread(ThreadHandle handle)
{
    if (handle == nullptr)
        return SuspendFailed;
    U32 word = handle->m_ControlWord.load(std::memory_order_acquire);
    do
    {
        if (SuspendCountOf(word) == 0)
            return 0;
    } while (!handle->m_ControlWord.compare_exchange_weak(word, word - CountStep, std::memory_order_acq_rel));
    const U32 previous = SuspendCountOf(word);
    if (previous == 1)
        FutexWakeAll(handle->m_ControlWord);
    return previous;
}

WaitResult WaitForThread(ThreadHandle handle, U32 milliseconds)
{
    if (handle == nullptr || handle->m_ThreadId.load() == CurrentThreadId())
        return WaitResult::Failed;
    if (handle->m_Adopted)
        return WaitUntilGone(*handle, milliseconds) ? WaitResult::Signalled : WaitResult::TimedOut;
    if (!WaitUntilEnded(*handle, milliseconds))
        return WaitResult::TimedOut;
    // The entry has returned; the join waits out the release of the thread's
    // thread-local values.
    std::lock_guard<std::mutex> guard(handle->m_JoinLock);
    if (!handle->m_Joined)
        ::pthread_join(handle->m_Thread, nullptr);
    handle->m_Joined = true;
    return WaitResult::Signalled;
}

bool SetThreadPriority(ThreadHandle handle, S32 priority)
{
    if (handle == nullptr || HasEnded(*handle))
        return false;
    const S32 clamped = priority < -15 ? -15 : (priority > 15 ? 15 : priority);
    S32 nice = -5 * clamped;
    nice = nice < -20 ? -20 : (nice > 19 ? 19 : nice);
    return ::setpriority(PRIO_PROCESS, static_cast<id_t>(handle->m_ThreadId.load()), nice) == 0;
}

bool SetThreadAffinity(ThreadHandle handle, U32 mask)
{
    if (handle == nullptr || HasEnded(*handle))
        return false;
    cpu_set_t processors;
    CPU_ZERO(&processors);
    for (U32 processor = 0; processor < 32; ++processor)
    {
        if ((mask >> processor) & 1u)
            CPU_SET(processor, &processors);
    }
    return ::sched_setaffinity(static_cast<pid_t>(handle->m_ThreadId.load()), sizeof processors, &processors) == 0;
}

U32 GetCurrentThreadAffinity()
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    if (::sched_getaffinity(0, sizeof processors, &processors) != 0)
        return 0;
    U32 mask = 0;
    for (U32 processor = 0; processor < 32; ++processor)
    {
        if (CPU_ISSET(processor, &processors))
            mask |= 1u << processor;
    }
    return mask;
}

void SetThreadName(ThreadHandle handle, const char* name)
{
    if (handle == nullptr || name == nullptr || HasEnded(*handle))
        return;
    char shortName[16];
    std::strncpy(shortName, name, sizeof shortName - 1);
    shortName[sizeof shortName - 1] = '\0';
    const U32 threadId = handle->m_ThreadId.load();
    if (threadId == CurrentThreadId())
    {
        ::pthread_setname_np(::pthread_self(), shortName);
        return;
    }
    // What pthread_setname_np does for another thread, by id, so that the
    // name never needs a pthread_t of a thread that may have been joined.
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%u/comm", threadId);
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(fd, shortName, std::strlen(shortName));
    ::close(fd);
}

ThreadLocalKey CreateThreadLocalKey(ThreadExitFunction onThreadExit)
{
    static_assert(sizeof(pthread_key_t) <= sizeof(ThreadLocalKey));
    pthread_key_t key;
    if (::pthread_key_create(&key, onThreadExit) != 0)
        return NoThreadLocalKey;
    return static_cast<ThreadLocalKey>(key);
}

void DeleteThreadLocalKey(ThreadLocalKey key)
{
    if (key != NoThreadLocalKey)
        ::pthread_key_delete(static_cast<pthread_key_t>(key));
}

void* GetThreadLocalValue(ThreadLocalKey key)
{
    return key == NoThreadLocalKey ? nullptr : ::pthread_getspecific(static_cast<pthread_key_t>(key));
}

bool SetThreadLocalValue(ThreadLocalKey key, void* value)
{
    return key != NoThreadLocalKey && ::pthread_setspecific(static_cast<pthread_key_t>(key), value) == 0;
}

U32 CurrentThreadId()
{
    thread_local const U32 s_id = static_cast<U32>(::syscall(SYS_gettid));
    return s_id;
}

void YieldProcessor()
{
    ::sched_yield();
}

bool SwitchToThread()
{
    // A yield that hands the processor over counts as an involuntary switch.
    rusage before{};
    rusage after{};
    ::getrusage(RUSAGE_THREAD, &before);
    ::sched_yield();
    ::getrusage(RUSAGE_THREAD, &after);
    return after.ru_nivcsw != before.ru_nivcsw;
}

bool IsThreadAlive(U32 threadId)
{
    if (threadId == 0 || threadId > static_cast<U32>(INT_MAX))
        return false;
    return ::syscall(SYS_tgkill, ::getpid(), static_cast<pid_t>(threadId), 0) == 0;
}

void GetCurrentStackRange(std::uintptr_t& low, std::uintptr_t& high)
{
    thread_local std::uintptr_t s_low = 0;
    thread_local std::uintptr_t s_high = 0;
    if (s_high == 0)
    {
        pthread_attr_t attributes;
        if (::pthread_getattr_np(::pthread_self(), &attributes) == 0)
        {
            void* stack = nullptr;
            std::size_t size = 0;
            if (::pthread_attr_getstack(&attributes, &stack, &size) == 0)
            {
                s_low = reinterpret_cast<std::uintptr_t>(stack);
                s_high = s_low + size;
            }
            ::pthread_attr_destroy(&attributes);
        }
    }
    low = s_low;
    high = s_high;
}
} // namespace Vimble::Platform
