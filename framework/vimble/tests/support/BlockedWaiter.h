// Test helpers for the locks and waits: BlockedWaiter runs a blocking call
// (taking a lock, waiting on an event or a semaphore) on a thread of its own, so
// that a test can see it block, release it and see it return; blocking is read
// from the lock-contention hook, counted by the ContentionCounter the test
// installs first. TryLockFromOtherThread probes a lock from a second thread.
#pragma once

#include "support/ContentionCounter.h"

#include <atomic>
#include <functional>
#include <thread>

namespace VimbleTest
{
class BlockedWaiter
{
public:
    BlockedWaiter(const ContentionCounter& contention, std::function<void()> wait);
    // Joins the thread: the test must have released the call.
    ~BlockedWaiter();
    BlockedWaiter(const BlockedWaiter&) = delete;
    BlockedWaiter& operator=(const BlockedWaiter&) = delete;

    // Waits until the contention hook has run once, and answers whether the
    // call is still blocked then. Check it with EXPECT: the test must go on to
    // release the call.
    bool IsBlocked() const;

    // Joins the thread and answers whether the call returned.
    bool Finish();

private:
    const ContentionCounter& m_Contention;
    std::atomic<bool> m_Returned{false};
    std::thread m_Thread;
};

// Takes and gives back lock on another thread: whether it was free there.
template <class Lock> bool TryLockFromOtherThread(Lock& lock)
{
    bool taken = false;
    std::thread other(
        [&]
        {
            taken = lock.TryLock();
            if (taken)
                lock.Unlock();
        });
    other.join();
    return taken;
}
} // namespace VimbleTest
