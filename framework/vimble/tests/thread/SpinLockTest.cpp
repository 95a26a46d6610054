#include "vimble/thread/SpinLock.h"

#include "support/BlockedWaiter.h"
#include "support/ContentionCounter.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/core/System.h"

#include <gtest/gtest.h>

#include <thread>

using VimbleTest::TryLockFromOtherThread;

TEST(SpinLockTest, OwnerMayLockAgainAndMustUnlockAsOften)
{
    Vimble::SpinLock lock;
    lock.Lock();
    EXPECT_TRUE(lock.TryLock());
    EXPECT_EQ(lock.GetHoldCount(), 1);
    EXPECT_EQ(lock.GetOwnerThreadId(), Vimble::GetCurrentThreadId());

    lock.Unlock();
    EXPECT_FALSE(TryLockFromOtherThread(lock));
    EXPECT_EQ(lock.GetHoldCount(), 1);

    lock.Unlock();
    EXPECT_EQ(lock.GetHoldCount(), 0);
    EXPECT_EQ(lock.GetOwnerThreadId(), 0u);
    EXPECT_TRUE(TryLockFromOtherThread(lock));
}

TEST(SpinLockTest, UnlockByAnotherThreadReportsAndLeavesTheLockAsItWas)
{
    Vimble::SpinLock lock;
    lock.Lock();
    {
        VimbleTest::RecordingAssertHandler recorder;
        std::thread intruder([&] { lock.Unlock(); });
        intruder.join();
        ASSERT_EQ(recorder.Count(), 1u);
        EXPECT_EQ(recorder.Records()[0].condition, "_impl->_ownerThreadID == currentThreadId");
    }
    EXPECT_EQ(lock.GetOwnerThreadId(), Vimble::GetCurrentThreadId());
    EXPECT_EQ(lock.GetHoldCount(), 1);
    EXPECT_FALSE(TryLockFromOtherThread(lock));

    lock.Unlock();
    EXPECT_TRUE(TryLockFromOtherThread(lock));
}

TEST(SpinLockTest, UnlockOfAFreeLockReports)
{
    Vimble::SpinLock lock;
    VimbleTest::RecordingAssertHandler recorder;
    lock.Unlock();
    EXPECT_TRUE(recorder.Saw("_impl->_ownerThreadID == currentThreadId"));
    EXPECT_EQ(lock.GetHoldCount(), 0);
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
}

TEST(SpinLockTest, LockOnATakenLockCallsTheContentionHookAndWaitsForTheOwner)
{
    VimbleTest::ContentionCounter contention;
    Vimble::SpinLock lock;
    lock.Lock();
    EXPECT_EQ(contention.Count(), 0);

    VimbleTest::BlockedWaiter waiter(contention,
                                     [&]
                                     {
                                         lock.Lock();
                                         lock.Unlock();
                                     });
    EXPECT_TRUE(waiter.IsBlocked());

    lock.Unlock();
    EXPECT_TRUE(waiter.Finish());
    EXPECT_EQ(contention.Count(), 1);
    EXPECT_EQ(lock.GetHoldCount(), 0);
}
