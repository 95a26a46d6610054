#include "vimble/thread/Semaphore.h"

#include "vimble/core/Assert.h"
#include "vimble/thread/LockContention.h"

namespace Vimble
{
Semaphore::Semaphore(S32 initialCount, S32 maximumCount)
    : m_Storage{}
    , m_Handle(Platform::CreateSemaphore(m_Storage, initialCount, maximumCount))
    , m_MaximumCount(maximumCount)
{
    VIMBLE_ASSERT_MSG(m_Handle, "invalid initial or maximum count");
}

Semaphore::~Semaphore()
{
    Platform::CloseSemaphore(m_Handle);
}

void Semaphore::Wait()
{
    Platform::WaitResult ret = Platform::WaitForSemaphore(m_Handle, 0);
    if (ret == Platform::WaitResult::TimedOut)
    {
        OnLockContention();
        ret = Platform::WaitForSemaphore(m_Handle, Platform::InfiniteWait);
    }
    if (ret != Platform::WaitResult::Signalled)
    {
        ReportAssert("ret != WAIT_FAILED", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return;
    }
    CountTaken();
}

bool Semaphore::TryWait()
{
    if (Platform::WaitForSemaphore(m_Handle, 0) != Platform::WaitResult::Signalled)
        return false;
    CountTaken();
    return true;
}

void Semaphore::Release()
{
    // Counts first, so that a waiter woken by the release counts after them.
    S32 taken = m_TakenCount.load(std::memory_order_relaxed);
    while (taken > 0 && !m_TakenCount.compare_exchange_weak(taken, taken - 1, std::memory_order_relaxed))
    {
    }
    const bool wasFull = taken > 0 && taken == m_MaximumCount;
    if (wasFull)
        RemoveHold();

    const bool ret = Platform::ReleaseSemaphore(m_Handle);
    if (!ret)
    {
        // Nothing was released: put the counts back.
        if (taken > 0)
            m_TakenCount.fetch_add(1, std::memory_order_relaxed);
        if (wasFull)
            AddHold();
        VIMBLE_ASSERT(ret);
    }
}

void Semaphore::CountTaken()
{
    if (m_TakenCount.fetch_add(1, std::memory_order_relaxed) + 1 == m_MaximumCount)
        AddHold();
}
} // namespace Vimble
