// Platform layer, memory: mapping and unmapping pages, reserving address space
// and committing, decommitting and protecting its pages, and the mapped region
// that holds an address (read from /proc/self/maps).
#include "vimble/core/Platform.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Vimble::Platform
{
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

namespace
{
const char* ParseHex(const char* text, const char* end, std::uintptr_t& value)
{
    value = 0;
    const char* p = text;
    for (; p < end; ++p)
    {
        const char c = *p;
        U32 digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<U32>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<U32>(c - 'a' + 10);
        else
            break;
        value = value * 16u + digit;
    }
    return p == text ? nullptr : p;
}

// One line of /proc/self/maps: "start-end perms offset device inode path".
bool ParseMapsLine(const char* line, const char* end, MemoryRegion& region)
{
    std::uintptr_t base = 0;
    std::uintptr_t limit = 0;
    const char* p = ParseHex(line, end, base);
    if (!p || p >= end || *p != '-')
        return false;
    p = ParseHex(p + 1, end, limit);
    if (!p || end - p < 4 || *p != ' ')
        return false;
    region.m_Base = base;
    region.m_End = limit;
    region.m_Readable = p[1] == 'r';
    region.m_Writable = p[2] == 'w';
    return true;
}
} // namespace

bool QueryMemoryRegion(const void* address, MemoryRegion& region)
{
    const auto target = reinterpret_cast<std::uintptr_t>(address);
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;

    // Lines are read into a window; a line longer than the window (a long
    // path) is parsed from its start and the rest of it skipped.
    char window[4096];
    std::size_t used = 0;
    bool skipping = false;
    bool found = false;
    while (!found)
    {
        const ssize_t count = ::read(fd, window + used, sizeof window - used);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        used += static_cast<std::size_t>(count);

        std::size_t start = 0;
        while (!found)
        {
            const auto* newline = static_cast<const char*>(std::memchr(window + start, '\n', used - start));
            if (!newline)
                break;
            MemoryRegion line{};
            if (!skipping && ParseMapsLine(window + start, newline, line) && target >= line.m_Base &&
                target < line.m_End)
            {
                region = line;
                found = true;
            }
            skipping = false;
            start = static_cast<std::size_t>(newline - window) + 1;
        }
        if (start == 0 && used == sizeof window)
        {
            MemoryRegion line{};
            if (!skipping && ParseMapsLine(window, window + used, line) && target >= line.m_Base && target < line.m_End)
            {
                region = line;
                found = true;
            }
            skipping = true;
            used = 0;
        }
        else
        {
            std::memmove(window, window + start, used - start);
            used -= start;
        }
    }
    ::close(fd);
    return found;
}
} // namespace Vimble::Platform
