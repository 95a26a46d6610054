#include "vimble/core/Time.h"

#include "vimble/core/Platform.h"

namespace Vimble
{
namespace
{
// The counter runs in 100-nanosecond ticks: ticks x 1000 stays inside 64 bits
// for 58 years of uptime.
constexpr U64 NanosecondsPerTick = 100;
constexpr U64 PerformanceFrequency = 1000000000u / NanosecondsPerTick;
} // namespace

U32 GetTickCount()
{
    return static_cast<U32>(Platform::MonotonicNanoseconds() / 1000000u);
}

U64 GetPerformanceCounter()
{
    return Platform::MonotonicNanoseconds() / NanosecondsPerTick;
}

U64 GetPerformanceFrequency()
{
    return PerformanceFrequency;
}

U64 CounterToMicroseconds(U64 ticks)
{
    return ticks * 1000u / (PerformanceFrequency / 1000u);
}

U64 GetTimeMicroseconds()
{
    return CounterToMicroseconds(GetPerformanceCounter());
}

S64 GetTime()
{
    return Platform::CalendarSeconds();
}

bool GetLocalDateTime(LocalDateTime& dateTime)
{
    Platform::LocalTime local{};
    Platform::GetLocalTime(local);
    dateTime.m_Second = local.m_Second;
    dateTime.m_Minute = local.m_Minute;
    dateTime.m_Hour = local.m_Hour;
    dateTime.m_Day = local.m_Day;
    dateTime.m_Month = local.m_Month;
    dateTime.m_Year = local.m_Year;
    dateTime.m_DayOfWeek = local.m_DayOfWeek;
    dateTime.m_Millisecond = local.m_Millisecond;
    dateTime.m_DaylightSaving = -1;
    return true;
}

void Sleep(U32 milliseconds)
{
    Platform::Sleep(milliseconds);
}
} // namespace Vimble
