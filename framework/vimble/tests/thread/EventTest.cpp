#include "vimble/thread/Event.h"

#include "support/BlockedWaiter.h"
#include "support/ContentionCounter.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

TEST(EventTest, TimedWaitOnASignalledEventAnswersAtOnceWithoutContention)
{
    struct Case
    {
        bool autoReset;
        bool signalledAfterWait;
    };
    const Case cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases)
    {
        VimbleTest::ContentionCounter contention;
        Vimble::Event event(true, c.autoReset);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(event.Wait(60000u)) << "auto reset " << c.autoReset;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(contention.Count(), 0);
        EXPECT_EQ(event.TryWait(), c.signalledAfterWait) << "auto reset " << c.autoReset;
    }
}

TEST(EventTest, TimedWaitOnAnUnsignalledEventTimesOutAfterTheContentionHook)
{
    VimbleTest::ContentionCounter contention;
    Vimble::Event event;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(event.Wait(30u));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_EQ(contention.Count(), 1);

    EXPECT_FALSE(event.Wait(0u));
    EXPECT_EQ(contention.Count(), 1);
}

TEST(EventTest, SetAndResetChangeTheState)
{
    Vimble::Event event;
    EXPECT_FALSE(event.TryWait());
    event.Set();
    EXPECT_TRUE(event.TryWait());
    EXPECT_TRUE(event.TryWait());
    event.Reset();
    EXPECT_FALSE(event.TryWait());
}

TEST(EventTest, SetReleasesABlockedWaiter)
{
    VimbleTest::ContentionCounter contention;
    Vimble::Event event(false, true);
    VimbleTest::BlockedWaiter waiter(contention, [&] { event.Wait(); });
    EXPECT_TRUE(waiter.IsBlocked());
    event.Set();
    EXPECT_TRUE(waiter.Finish());
    EXPECT_FALSE(event.TryWait()); // the waiter took the auto-reset signal
}

TEST(EventTest, PulseReleasesWaitersAndLeavesTheEventReset)
{
    struct Case
    {
        bool autoReset;
    };
    const Case cases[] = {{false}, {true}};
    for (const Case& c : cases)
    {
        Vimble::Event event(false, c.autoReset);
        event.Pulse(); // nobody waits: nothing to release, nothing kept
        EXPECT_FALSE(event.TryWait());

        constexpr int WaiterCount = 3;
        std::atomic<int> released{0};
        std::thread waiters[WaiterCount];
        for (std::thread& waiter : waiters)
        {
            waiter = std::thread(
                [&]
                {
                    if (event.Wait(60000u))
                        ++released;
                });
        }
        // A waiter may not be blocked yet when a pulse comes: pulse until all are out.
        EXPECT_TRUE(VimbleTest::WaitUntil(
            [&]
            {
                event.Pulse();
                return released.load() == WaiterCount;
            }))
            << "auto reset " << c.autoReset;
        for (std::thread& waiter : waiters)
            waiter.join();
        EXPECT_FALSE(event.TryWait()) << "auto reset " << c.autoReset;
    }
}
