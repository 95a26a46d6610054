#include "vimble/core/Platform.h"

#include <cerrno>
#include <climits>
#include <cpuid.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <immintrin.h>
#include <new>
#include <pthread.h>
#include <locale.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <wctype.h>

namespace Vimble::Platform
{
namespace
{
// The built-in UTF-8 locale of the C library, made once and never freed;
// null when the system lacks it (then no character has a class or mapping).
locale_t UnicodeLocale()
{
    static const locale_t s_locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return s_locale;
}
} // namespace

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

// ---- Synchronisation objects ----------------------------------------------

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

// ---- Time -------------------------------------------------------------------

U64 MonotonicNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<U64>(now.tv_sec) * 1000000000u + static_cast<U64>(now.tv_nsec);
}

S64 CalendarSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<S64>(now.tv_sec);
}

void GetLocalTime(LocalTime& time)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    time.m_Year = static_cast<U16>(local.tm_year + 1900);
    time.m_Month = static_cast<U16>(local.tm_mon + 1);
    time.m_DayOfWeek = static_cast<U16>(local.tm_wday);
    time.m_Day = static_cast<U16>(local.tm_mday);
    time.m_Hour = static_cast<U16>(local.tm_hour);
    time.m_Minute = static_cast<U16>(local.tm_min);
    time.m_Second = static_cast<U16>(local.tm_sec);
    time.m_Millisecond = static_cast<U16>(now.tv_nsec / 1000000L);
}

void Sleep(U32 milliseconds)
{
    timespec remaining{static_cast<time_t>(milliseconds / 1000u), static_cast<long>(milliseconds % 1000u) * 1000000L};
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}

// ---- Process, threads and memory --------------------------------------------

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

// ---- Processor ----------------------------------------------------------------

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

// ---- Unicode character classes -------------------------------------------------

bool UnicodeIsAlpha(U32 character)
{
    const locale_t locale = UnicodeLocale();
    return locale && ::iswalpha_l(static_cast<wint_t>(character), locale);
}

bool UnicodeIsPrint(U32 character)
{
    const locale_t locale = UnicodeLocale();
    return locale && ::iswprint_l(static_cast<wint_t>(character), locale);
}

U32 UnicodeToLower(U32 character)
{
    const locale_t locale = UnicodeLocale();
    return locale ? static_cast<U32>(::towlower_l(static_cast<wint_t>(character), locale)) : character;
}

U32 UnicodeToUpper(U32 character)
{
    const locale_t locale = UnicodeLocale();
    return locale ? static_cast<U32>(::towupper_l(static_cast<wint_t>(character), locale)) : character;
}
} // namespace Vimble::Platform
