// Platform layer, time: the monotonic and calendar clocks, the local time and
// sleeping.
#include "vimble/core/Platform.h"

#include <cerrno>
#include <ctime>

namespace Vimble::Platform
{
U64 MonotonicNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<U64>(now.tv_sec) * 1000000000u + static_cast<U64>(now.tv_nsec);
}

S64 CalendarSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<S64>(now.tv_sec);
}

void GetLocalTime(LocalTime& time)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    time.m_Year = static_cast<U16>(local.tm_year + 1900);
    time.m_Month = static_cast<U16>(local.tm_mon + 1);
    time.m_DayOfWeek = static_cast<U16>(local.tm_wday);
    time.m_Day = static_cast<U16>(local.tm_mday);
    time.m_Hour = static_cast<U16>(local.tm_hour);
    time.m_Minute = static_cast<U16>(local.tm_min);
    time.m_Second = static_cast<U16>(local.tm_sec);
    time.m_Millisecond = static_cast<U16>(now.tv_nsec / 1000000L);
}

void Sleep(U32 milliseconds)
{
    timespec remaining{static_cast<time_t>(milliseconds / 1000u), static_cast<long>(milliseconds % 1000u) * 1000000L};
    while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}
} // namespace Vimble::Platform
