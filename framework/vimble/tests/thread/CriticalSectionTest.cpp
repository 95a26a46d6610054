#include "vimble/thread/CriticalSection.h"

#include "support/BlockedWaiter.h"
#include "support/ContentionCounter.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <thread>

using VimbleTest::TryLockFromOtherThread;

TEST(CriticalSectionTest, SpinCountOfTheConstructorReachesThePlatform)
{
    struct Case
    {
        Vimble::S32 spinCount;
        Vimble::U32 expected;
    };
    const Case cases[] = {{-1, 4096u}, {0, 0u}, {100, 100u}, {8000, 8000u}};
    for (const Case& c : cases)
    {
        Vimble::CriticalSection lock(c.spinCount);
        EXPECT_EQ(lock.GetSpinCount(), c.expected) << "spin count " << c.spinCount;
    }
    EXPECT_EQ(Vimble::CriticalSection().GetSpinCount(), Vimble::CriticalSection::DefaultSpinCount);
}

TEST(CriticalSectionTest, IsRecursiveAndCountsEveryHold)
{
    Vimble::CriticalSection lock;
    lock.Lock();
    EXPECT_TRUE(lock.TryLock());
    EXPECT_EQ(lock.GetHoldCount(), 2);
    EXPECT_FALSE(TryLockFromOtherThread(lock));

    lock.Unlock();
    EXPECT_EQ(lock.GetHoldCount(), 1);
    EXPECT_FALSE(TryLockFromOtherThread(lock));

    lock.Unlock();
    EXPECT_EQ(lock.GetHoldCount(), 0);
    EXPECT_TRUE(TryLockFromOtherThread(lock));
}

TEST(CriticalSectionTest, ContentionHookRunsOnlyWhenLockMustBlock)
{
    VimbleTest::ContentionCounter contention;
    Vimble::CriticalSection lock(0);
    lock.Lock();
    lock.Unlock();
    EXPECT_EQ(contention.Count(), 0);

    lock.Lock();
    VimbleTest::BlockedWaiter waiter(contention,
                                     [&]
                                     {
                                         lock.Lock();
                                         lock.Unlock();
                                     });
    EXPECT_TRUE(waiter.IsBlocked());
    lock.Unlock();
    EXPECT_TRUE(waiter.Finish());
}

TEST(CriticalSectionTest, UnlockByAThreadThatDoesNotHoldItReportsAndKeepsTheHold)
{
    Vimble::CriticalSection lock;
    lock.Lock();
    {
        VimbleTest::RecordingAssertHandler recorder;
        std::thread intruder([&] { lock.Unlock(); });
        intruder.join();
        EXPECT_TRUE(recorder.Saw("left"));
    }
    EXPECT_EQ(lock.GetHoldCount(), 1);
    EXPECT_FALSE(TryLockFromOtherThread(lock));
    lock.Unlock();
}
