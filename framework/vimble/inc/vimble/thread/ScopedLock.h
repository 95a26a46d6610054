// Scoped guard for any framework lock (CriticalSection, SpinLock, ...): locks
// on construction and unlocks on destruction, on the thread that built it.
#pragma once

namespace Vimble
{
template <typename LockType> class ScopedLock
{
public:
    explicit ScopedLock(LockType& lock)
        : m_Lock(lock)
    {
        m_Lock.Lock();
    }
    ~ScopedLock() { m_Lock.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    LockType& m_Lock;
};
} // namespace Vimble
