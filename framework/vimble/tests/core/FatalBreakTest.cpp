#include "vimble/core/FatalBreak.h"

#include "vimble/core/Assert.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using Vimble::U32;

namespace
{
std::atomic<int> g_Reporting{0};
std::atomic<int> g_MostAtOnce{0};
std::atomic<int> g_Reports{0};

// Stays in the report a while, so that overlapping reports would show.
U32 CountOverlaps(const char*, const char*, const char*, U32, U32)
{
    const int now = ++g_Reporting;
    for (int most = g_MostAtOnce.load(); now > most && !g_MostAtOnce.compare_exchange_weak(most, now);)
    {
    }
    for (int spin = 0; spin < 1000; ++spin)
        std::this_thread::yield();
    ++g_Reports;
    --g_Reporting;
    return 0;
}

// Reports again from inside the report.
U32 ReportAgain(const char*, const char*, const char*, U32, U32)
{
    if (++g_Reports == 1)
        Vimble::FatalBreak("inner", "", __FILE__, __LINE__);
    return 0;
}

class HandlerScope
{
public:
    explicit HandlerScope(Vimble::AssertHandler handler)
        : m_Previous(Vimble::SetAssertCallback(handler, false))
    {
        g_Reporting = 0;
        g_MostAtOnce = 0;
        g_Reports = 0;
    }
    ~HandlerScope() { Vimble::SetAssertCallback(m_Previous, false); }

private:
    Vimble::AssertHandler m_Previous;
};
} // namespace

TEST(FatalBreakTest, ReportsThroughTheAssertionHandlerAndVerifyAnswersTheCondition)
{
    VimbleTest::RecordingAssertHandler recorder;
    const int* const node = nullptr;
    EXPECT_FALSE(VIMBLE_VERIFY_FATAL(node != 0, "A node is needed"));
    EXPECT_TRUE(VIMBLE_VERIFY_FATAL(recorder.Count() == 1, "unused"));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "node != 0");
    EXPECT_EQ(recorder.Records()[0].message, "A node is needed");
}

TEST(FatalBreakTest, ThreadsReportOneAtATime)
{
    HandlerScope handler(&CountOverlaps);
    constexpr int ThreadCount = 8;
    std::latch start(ThreadCount);
    std::vector<std::thread> threads;
    for (int index = 0; index < ThreadCount; ++index)
        threads.emplace_back(
            [&]
            {
                start.arrive_and_wait();
                Vimble::FatalBreak("cond", "", __FILE__, __LINE__);
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(g_Reports.load(), ThreadCount);
    EXPECT_EQ(g_MostAtOnce.load(), 1);
}

TEST(FatalBreakTest, TheReportingThreadMayReportAgainFromItsHandler)
{
    HandlerScope handler(&ReportAgain);
    Vimble::FatalBreak("outer", "", __FILE__, __LINE__);
    EXPECT_EQ(g_Reports.load(), 2);
    // The flag was given back: another thread reports at once.
    std::thread([] { Vimble::FatalBreak("later", "", __FILE__, __LINE__); }).join();
    EXPECT_EQ(g_Reports.load(), 3);
}
