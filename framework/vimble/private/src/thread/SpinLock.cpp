#include "vimble/thread/SpinLock.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"
#include "vimble/core/System.h"
#include "vimble/thread/LockContention.h"

#include <immintrin.h>

namespace Vimble
{
namespace
{
bool IsSingleProcessor()
{
    static const bool s_single = Platform::ProcessorCount() == 1;
    return s_single;
}

bool TryTakeWord(std::atomic<U32>& word)
{
    U32 expected = 0;
    return word.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
}
} // namespace

bool SpinLock::TryLock()
{
    const U32 threadId = Platform::CurrentThreadId();
    if (m_OwnerThreadId.load(std::memory_order_relaxed) == threadId)
    {
        ++m_Depth;
        return true;
    }
    if (!TryTakeWord(m_LockWord))
        return false;
    TakeOwnership(threadId);
    return true;
}

void SpinLock::Lock()
{
    if (TryLock())
        return;

    OnLockContention();
    m_Waiters.fetch_add(1, std::memory_order_relaxed);
    while (!TryTakeWord(m_LockWord))
    {
        // Spinning only helps while another processor can release the lock
        // and no other thread competes for it.
        if (IsSingleProcessor() || m_Waiters.load(std::memory_order_relaxed) > 1)
            YieldThread();
        else
            _mm_pause();
    }
    m_Waiters.fetch_sub(1, std::memory_order_relaxed);
    TakeOwnership(Platform::CurrentThreadId());
}

void SpinLock::Unlock()
{
    if (m_OwnerThreadId.load(std::memory_order_relaxed) != Platform::CurrentThreadId())
    {
        ReportAssert("_impl->_ownerThreadID == currentThreadId", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return;
    }
    if (--m_Depth > 0)
        return;
    m_OwnerThreadId.store(0, std::memory_order_relaxed);
    RemoveHoldWhileHeld();
    m_LockWord.store(0, std::memory_order_release);
}

void SpinLock::TakeOwnership(U32 threadId)
{
    m_OwnerThreadId.store(threadId, std::memory_order_relaxed);
    m_Depth = 1;
    AddHoldWhileHeld();
}
} // namespace Vimble
