// Platform layer, system and processor information: processor count and
// identification, page size and address range, the program's module and path,
// file-system roots, and the debugger hooks.
#include "vimble/core/Platform.h"

#include <cerrno>
#include <cpuid.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <x86intrin.h>

namespace Vimble::Platform
{
namespace
{
// Reads a small file (of /proc) into buffer as a zero-terminated text.
bool ReadSmallFile(const char* path, char* buffer, std::size_t size)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::size_t used = 0;
    while (used + 1 < size)
    {
        const ssize_t count = ::read(fd, buffer + used, size - 1 - used);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        used += static_cast<std::size_t>(count);
    }
    ::close(fd);
    buffer[used] = '\0';
    return used > 0;
}
} // namespace

U32 ProcessorCount()
{
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<U32>(count) : 1u;
}

void DebugOutput(const char*) {}

void DebugBreak()
{
    ::raise(SIGTRAP);
}

bool IsDebuggerPresent()
{
    char status[4096];
    if (!ReadSmallFile("/proc/self/status", status, sizeof status))
        return false;
    const char* tracer = std::strstr(status, "TracerPid:");
    return tracer && std::strtol(tracer + 10, nullptr, 10) != 0;
}

void* GetProgramModule()
{
    static void* const s_module = ::dlopen(nullptr, RTLD_LAZY);
    return s_module;
}

std::size_t GetProgramPath(char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    const ssize_t length = ::readlink("/proc/self/exe", buffer, size - 1);
    const std::size_t written = length > 0 ? static_cast<std::size_t>(length) : 0u;
    buffer[written] = '\0';
    return written;
}

void GetSystemInfo(SystemInfo& info)
{
    info.m_ProcessorCount = ProcessorCount();
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    info.m_AllocationGranularity = pageSize > 0 ? static_cast<U32>(pageSize) : 4096u;

    // The lowest address a mapping may take, and the top of the 47-bit user
    // address space less its guard page.
    char text[32];
    const long minimum =
        ReadSmallFile("/proc/sys/vm/mmap_min_addr", text, sizeof text) ? std::strtol(text, nullptr, 10) : 65536L;
    info.m_LowestApplicationAddress = static_cast<std::uintptr_t>(minimum > 0 ? minimum : info.m_AllocationGranularity);
    info.m_HighestApplicationAddress = (std::uintptr_t{1} << 47) - info.m_AllocationGranularity - 1;
}

std::size_t GetLogicalDriveStrings(char* buffer, std::size_t size)
{
    // One file-system root on this platform: "/" then the empty string.
    static constexpr char s_roots[] = {'/', '\0', '\0'};
    if (!buffer || size < sizeof s_roots)
        return 0;
    std::memcpy(buffer, s_roots, sizeof s_roots);
    return sizeof s_roots - 1;
}

std::size_t GetWorkingDirectory(char* buffer, std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    if (!::getcwd(buffer, size))
    {
        buffer[0] = '\0';
        return 0;
    }
    return std::strlen(buffer);
}

void CpuId(U32 leaf, U32 registers[4])
{
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    __cpuid_count(leaf, 0, eax, ebx, ecx, edx);
    registers[0] = eax;
    registers[1] = ebx;
    registers[2] = ecx;
    registers[3] = edx;
}

U64 ReadTimeStampCounter()
{
    return __rdtsc();
}

bool ParseCpuInfoMegahertz(const char* cpuInfo, U32& megahertz)
{
    static constexpr char Key[] = "cpu MHz";
    for (const char* line = cpuInfo; line != nullptr && *line != '\0';)
    {
        const char* const end = std::strchr(line, '\n');
        if (std::strncmp(line, Key, sizeof Key - 1) == 0)
        {
            const char* value = line + sizeof Key - 1;
            while (*value == ' ' || *value == '\t')
                ++value;
            if (*value != ':')
                return false;
            ++value;
            while (*value == ' ' || *value == '\t')
                ++value;
            // Whole megahertz, rounded by the first decimal (no locale).
            U64 whole = 0;
            const char* digit = value;
            for (; *digit >= '0' && *digit <= '9' && whole <= 0xFFFFFFFFu; ++digit)
                whole = whole * 10 + static_cast<U64>(*digit - '0');
            if (digit == value)
                return false;
            if (digit[0] == '.' && digit[1] >= '5' && digit[1] <= '9')
                ++whole;
            if (whole == 0 || whole > 0xFFFFFFFFu)
                return false;
            megahertz = static_cast<U32>(whole);
            return true;
        }
        line = end ? end + 1 : nullptr;
    }
    return false;
}

bool ReadProcessorMegahertz(U32& megahertz)
{
    const int file = open("/proc/cpuinfo", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    // The first processor's block comes first.
    char text[8192];
    std::size_t size = 0;
    for (;;)
    {
        const ssize_t count = read(file, text + size, sizeof text - 1 - size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        size += static_cast<std::size_t>(count);
        if (size == sizeof text - 1)
            break;
    }
    close(file);
    text[size] = '\0';
    return ParseCpuInfoMegahertz(text, megahertz);
}
} // namespace Vimble::Platform
