#include "vimble/core/Platform.h"

#include <csignal>
#include <sched.h>
#include <sys/mman.h>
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

void* MapPages(size_t size)
{
    void* const address = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return address == MAP_FAILED ? nullptr : address;
}

void UnmapPages(void* address, size_t size)
{
    ::munmap(address, size);
}
} // namespace Vimble::Platform
