#include "vimble/core/Stopwatch.h"

#include "support/RecordingAssertHandler.h"
#include "vimble/core/Time.h"

#include <gtest/gtest.h>

TEST(StopwatchTest, MeasuresRunsAndTheirTotalOnAKnownClock)
{
    Vimble::Stopwatch watch;
    EXPECT_FALSE(watch.IsStarted());
    EXPECT_EQ(watch.GetTotalTicks(), 0u);

    watch.Start(1000);
    EXPECT_EQ(watch.GetElapsedTicks(1500), 500u);
    EXPECT_EQ(watch.GetTotalTicks(1500), 500u);
    watch.Stop(3000);
    EXPECT_EQ(watch.GetElapsedTicks(), 2000u);
    EXPECT_EQ(watch.GetElapsedTicks(99999), 2000u); // stopped: the last run
    EXPECT_EQ(watch.GetTotalTicks(), 2000u);

    watch.Start(5000);
    EXPECT_EQ(watch.GetElapsedTicks(5500), 500u);
    EXPECT_EQ(watch.GetTotalTicks(5500), 2500u);
    watch.Stop(6000);
    EXPECT_EQ(watch.GetElapsedTicks(), 1000u);
    EXPECT_EQ(watch.GetTotalTicks(), 3000u);
    EXPECT_EQ(watch.GetElapsedMicroseconds(), Vimble::CounterToMicroseconds(1000));
    EXPECT_EQ(watch.GetTotalMicroseconds(), Vimble::CounterToMicroseconds(3000));
}

TEST(StopwatchTest, MisusedStartAndStopReportAndChangeNothing)
{
    VimbleTest::RecordingAssertHandler recorder;
    Vimble::Stopwatch watch;
    watch.Stop(100);
    EXPECT_TRUE(recorder.Saw("m_started == True"));
    EXPECT_EQ(watch.GetTotalTicks(), 0u);

    watch.Start(1000);
    watch.Start(2000);
    EXPECT_TRUE(recorder.Saw("m_started == False"));
    EXPECT_EQ(watch.GetElapsedTicks(3000), 2000u); // the first start still counts
    EXPECT_EQ(recorder.Count(), 2u);
}

TEST(StopwatchTest, ACounterValueBeforeTheStartCountsAsNoTime)
{
    Vimble::Stopwatch watch;
    watch.Start(5000);
    EXPECT_EQ(watch.GetElapsedTicks(4000), 0u);
    watch.Stop(4000);
    EXPECT_EQ(watch.GetTotalTicks(), 0u);
}

TEST(StopwatchTest, RunningWatchOnTheRealCounterNeverGoesBack)
{
    Vimble::Stopwatch watch(true);
    EXPECT_TRUE(watch.IsStarted());
    Vimble::U64 previous = 0;
    for (int i = 0; i < 1000; ++i)
    {
        const Vimble::U64 elapsed = watch.GetElapsedTicks();
        EXPECT_GE(elapsed, previous);
        previous = elapsed;
    }
    Vimble::Sleep(2);
    watch.Stop();
    EXPECT_GE(watch.GetElapsedMicroseconds(), 2000u);
}
