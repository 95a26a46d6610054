// Platform layer, threads: the calling thread's id and stack, yielding the
// processor, and whether a thread of the process still runs.
#include "vimble/core/Platform.h"

#include <climits>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Vimble::Platform
{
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
