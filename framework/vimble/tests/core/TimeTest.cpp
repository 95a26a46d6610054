#include "vimble/core/Time.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(TimeTest, CounterToMicrosecondsUsesTheCounterFrequency)
{
    const Vimble::U64 frequency = Vimble::GetPerformanceFrequency();
    ASSERT_EQ(frequency, 10000000u);
    struct Case
    {
        Vimble::U64 ticks;
        Vimble::U64 expected;
    };
    const Case cases[] = {
        {0, 0},
        {9, 0}, // truncated
        {10, 1},
        {frequency, 1000000u},
        {frequency * 3600u * 24u * 365u, 1000000ull * 3600u * 24u * 365u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vimble::CounterToMicroseconds(c.ticks), c.expected) << c.ticks;
}

TEST(TimeTest, ClocksAdvanceTogether)
{
    const Vimble::U64 counterBefore = Vimble::GetPerformanceCounter();
    const Vimble::U32 ticksBefore = Vimble::GetTickCount();
    Vimble::Sleep(20);
    const Vimble::U32 ticksAfter = Vimble::GetTickCount();
    const Vimble::U64 counterAfter = Vimble::GetPerformanceCounter();

    const Vimble::U64 counterMilliseconds = (counterAfter - counterBefore) / 10000u;
    EXPECT_GE(counterMilliseconds, 20u);
    EXPECT_GE(Vimble::U32(ticksAfter - ticksBefore), 19u);
    EXPECT_LE(Vimble::U32(ticksAfter - ticksBefore), counterMilliseconds + 1u);
    EXPECT_GE(Vimble::GetTimeMicroseconds(), Vimble::CounterToMicroseconds(counterAfter));
}

TEST(TimeTest, LocalDateTimeMatchesTheCalendarClock)
{
    Vimble::LocalDateTime dateTime{};
    std::tm expected{};
    // Retry when the second changes between the two reads.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        const std::time_t before = static_cast<std::time_t>(Vimble::GetTime());
        ASSERT_TRUE(Vimble::GetLocalDateTime(dateTime));
        if (static_cast<std::time_t>(Vimble::GetTime()) == before)
        {
            localtime_r(&before, &expected);
            break;
        }
    }
    EXPECT_EQ(dateTime.m_Year, expected.tm_year + 1900);
    EXPECT_EQ(dateTime.m_Month, expected.tm_mon + 1);
    EXPECT_EQ(dateTime.m_Day, expected.tm_mday);
    EXPECT_EQ(dateTime.m_DayOfWeek, expected.tm_wday);
    EXPECT_EQ(dateTime.m_Hour, expected.tm_hour);
    EXPECT_EQ(dateTime.m_Minute, expected.tm_min);
    EXPECT_EQ(dateTime.m_Second, expected.tm_sec);
    EXPECT_GE(dateTime.m_Millisecond, 0);
    EXPECT_LT(dateTime.m_Millisecond, 1000);
    EXPECT_EQ(dateTime.m_DaylightSaving, -1);
}
