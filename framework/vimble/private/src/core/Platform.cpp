#include "vimble/core/Platform.h"

#include <csignal>
#include <sched.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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

void* ReservePages(size_t size, size_t alignment)
{
    // Over-reserve by the alignment, then hand the unaligned head and the tail back.
    constexpr size_t pageBytes = 4096;
    const size_t slack = alignment > pageBytes ? alignment - pageBytes : 0;
    void* const mapped = ::mmap(nullptr, size + slack, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const size_t tail = start + size + slack - (aligned + size); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    return reinterpret_cast<void*>(aligned);
}

bool CommitPages(void* address, size_t size)
{
    return ::mprotect(address, size, PROT_READ | PROT_WRITE) == 0;
}

bool DecommitPages(void* address, size_t size)
{
    return ::madvise(address, size, MADV_DONTNEED) == 0 && ::mprotect(address, size, PROT_NONE) == 0;
}

bool ProtectPages(void* address, size_t size, bool writable)
{
    return ::mprotect(address, size, writable ? PROT_READ | PROT_WRITE : PROT_READ) == 0;
}

void AddLeakCheckRoot(const void* address, size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_register_root_region(address, size);
#else
    (void)address;
    (void)size;
#endif
}

void UnmapPages(void* address, size_t size)
{
    ::munmap(address, size);
}
} // namespace Vimble::Platform
