// Common part of the framework's locks: the hold count, raised by each
// successful lock and lowered by each unlock, changed atomically so that any
// thread may read it. Locks need no framework start-up.
#pragma once

#include "vimble/core/Types.h"

#include <atomic>

namespace Vimble
{
class LockBase
{
public:
    LockBase(const LockBase&) = delete;
    LockBase& operator=(const LockBase&) = delete;

    S32 GetHoldCount() const { return m_HoldCount.load(std::memory_order_relaxed); }

protected:
    LockBase() = default;
    ~LockBase() = default;

    void AddHold() { m_HoldCount.fetch_add(1, std::memory_order_relaxed); }
    void RemoveHold() { m_HoldCount.fetch_sub(1, std::memory_order_relaxed); }

    // For locks whose owner alone changes the count (the spin lock checks the
    // owner first): a plain read and write keeps a locked instruction off
    // every lock and unlock.
    void AddHoldWhileHeld()
    {
        m_HoldCount.store(m_HoldCount.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    void RemoveHoldWhileHeld()
    {
        m_HoldCount.store(m_HoldCount.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    }

private:
    std::atomic<S32> m_HoldCount{0};
};
} // namespace Vimble
