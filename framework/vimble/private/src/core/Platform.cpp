#include "vimble/core/Platform.h"

#include <csignal>
#include <sched.h>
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

U32 ProcessorCount()
{
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<U32>(count) : 1u;
}

void DebugOutput(const char*)
{
}

void DebugBreak()
{
    ::raise(SIGTRAP);
}
} // namespace Vimble::Platform
