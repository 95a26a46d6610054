#include "vimble/core/Platform.h"

#include <csignal>
#include <locale.h>
#include <sched.h>
#include <sys/mman.h>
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
