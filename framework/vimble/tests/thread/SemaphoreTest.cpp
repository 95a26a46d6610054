#include "vimble/thread/Semaphore.h"

#include "support/BlockedWaiter.h"
#include "support/ContentionCounter.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

TEST(SemaphoreTest, WaitsTakeUnitsAndTheHoldCountMarksAFullSemaphore)
{
    Vimble::Semaphore semaphore(2, 2);
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_EQ(semaphore.GetTakenCount(), 1);
    EXPECT_EQ(semaphore.GetHoldCount(), 0);

    semaphore.Wait();
    EXPECT_EQ(semaphore.GetTakenCount(), 2);
    EXPECT_EQ(semaphore.GetHoldCount(), 1);
    EXPECT_FALSE(semaphore.TryWait());

    semaphore.Release();
    EXPECT_EQ(semaphore.GetTakenCount(), 1);
    EXPECT_EQ(semaphore.GetHoldCount(), 0);
    semaphore.Release();
    EXPECT_EQ(semaphore.GetTakenCount(), 0);
    EXPECT_EQ(semaphore.GetHoldCount(), 0);
}

TEST(SemaphoreTest, ReleasePastTheMaximumReportsAndChangesNothing)
{
    Vimble::Semaphore semaphore(1, 1);
    {
        VimbleTest::RecordingAssertHandler recorder;
        semaphore.Release();
        EXPECT_TRUE(recorder.Saw("ret"));
    }
    EXPECT_EQ(semaphore.GetTakenCount(), 0);
    EXPECT_EQ(semaphore.GetHoldCount(), 0);
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_FALSE(semaphore.TryWait());
}

TEST(SemaphoreTest, WaitBlocksUntilAnotherThreadReleases)
{
    VimbleTest::ContentionCounter contention;
    Vimble::Semaphore semaphore(0, 1);
    VimbleTest::BlockedWaiter waiter(contention, [&] { semaphore.Wait(); });
    EXPECT_TRUE(waiter.IsBlocked());
    semaphore.Release();
    EXPECT_TRUE(waiter.Finish());
    EXPECT_EQ(semaphore.GetTakenCount(), 1);
}

TEST(SemaphoreTest, InvalidCountsAreReported)
{
    struct Case
    {
        Vimble::S32 initialCount;
        Vimble::S32 maximumCount;
    };
    const Case cases[] = {{2, 1}, {-1, 1}, {0, 0}};
    for (const Case& c : cases)
    {
        VimbleTest::RecordingAssertHandler recorder;
        Vimble::Semaphore semaphore(c.initialCount, c.maximumCount);
        EXPECT_TRUE(recorder.Saw("m_Handle")) << c.initialCount << "/" << c.maximumCount;
        EXPECT_FALSE(semaphore.TryWait());
    }
}
