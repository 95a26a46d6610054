#include "vimble/thread/CriticalSection.h"

#include "support/ContentionCounter.h"
#include "support/RecordingAssertHandler.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
bool TryLockFromOtherThread(Vimble::CriticalSection& lock)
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
} // namespace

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
    std::atomic<bool> acquired{false};
    std::thread waiter(
        [&]
        {
            lock.Lock();
            acquired = true;
            lock.Unlock();
        });
    ASSERT_TRUE(VimbleTest::WaitUntil([&] { return contention.Count() == 1; }));
    EXPECT_FALSE(acquired.load());
    lock.Unlock();
    waiter.join();
    EXPECT_TRUE(acquired.load());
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
