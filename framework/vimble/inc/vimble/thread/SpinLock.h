// Recursive spin lock: a lock word taken by compare-exchange, an owner thread
// and a recursion depth. The cheapest lock of the framework, used by the
// allocators, the page marker, thread-local storage and the thread registry.
// The owner may lock it again and must unlock it as often.
#pragma once

#include "vimble/thread/LockBase.h"

#include <atomic>

namespace Vimble
{
class SpinLock : public LockBase
{
public:
    SpinLock() = default;

    void Lock();
    // Reports "_impl->_ownerThreadID == currentThreadId" and does nothing
    // when the caller does not own the lock.
    void Unlock();
    bool TryLock();

    // Kernel id of the owning thread, 0 when free.
    U32 GetOwnerThreadId() const { return m_OwnerThreadId.load(std::memory_order_relaxed); }

private:
    void TakeOwnership(U32 threadId);

    std::atomic<U32> m_LockWord{0};
    U32 m_Depth = 0; // touched by the owner only
    std::atomic<U32> m_OwnerThreadId{0};
    std::atomic<U32> m_Waiters{0};
};
} // namespace Vimble
