#include "vimble/dbghelp/CallStackTrace.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"

#include <algorithm>
#include <cerrno>

namespace Vimble
{
namespace
{
// The deepest walk from a context: frames to skip and frames kept.
constexpr U32 MaxContextWalk = 128;
} // namespace

// Not inlined: entry 0 of a capture without context is this function.
[[gnu::noinline]] void CallStackTrace::Capture(const void* pContext)
{
    m_Count = 0;
    if (pContext)
    {
        CaptureFromContext(pContext);
        return;
    }
    // Entry 0 is this function, as the platform counts from its caller.
    m_Count = Platform::CaptureStackBackTrace(m_FramesToSkip, m_maxStackEntryCount, m_Addresses);
}

void CallStackTrace::CaptureFromContext(const void* pContext)
{
    // A crash handler reads errno after the walk as the interrupted code left it.
    const int savedError = errno;
    std::uintptr_t frames[MaxContextWalk];
    const U32 wanted = static_cast<U32>(std::min<U64>(U64{m_FramesToSkip} + m_maxStackEntryCount, MaxContextWalk));
    const U32 walked = Platform::CaptureContextBackTrace(pContext, wanted, frames);
    for (U32 i = m_FramesToSkip; i < walked && m_Count < m_maxStackEntryCount; ++i)
    {
        if (frames[i] != 0)
            m_Addresses[m_Count++] = i == 0 ? frames[i] : frames[i] - 1;
    }
    errno = savedError;
}

std::uintptr_t CallStackTrace::GetAddress(U32 i) const
{
    if (!VIMBLE_VERIFY(i < m_maxStackEntryCount))
        return 0;
    return m_Addresses[i];
}

void CallStackTrace::SetMaxStackEntryCount(U32 count)
{
    VIMBLE_ASSERT(count <= MaxStackEntries);
    m_maxStackEntryCount = std::min(count, MaxStackEntries);
}
} // namespace Vimble
