// Clocks of the framework: the millisecond tick count, the performance counter
// (100-nanosecond ticks, 10 MHz) and its conversion to microseconds, calendar
// time, the local date and sleeping. Plain calls, usable before framework
// start-up and from any thread.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
// Milliseconds since the system started; wraps after about 49.7 days.
U32 GetTickCount();

U64 GetPerformanceCounter();
// Counter ticks per second (10000000), read once when the program starts.
U64 GetPerformanceFrequency();

// ticks x 1000 / (frequency / 1000), in unsigned 64-bit integers.
U64 CounterToMicroseconds(U64 ticks);
U64 GetTimeMicroseconds();

// Seconds since 1 January 1970.
S64 GetTime();

struct LocalDateTime
{
    S32 m_Second;
    S32 m_Minute;
    S32 m_Hour;
    S32 m_Day;       // 1-31
    S32 m_Month;     // 1-12
    S32 m_Year;      // e.g. 2024
    S32 m_DayOfWeek; // 0 Sunday
    S32 m_Millisecond;
    S32 m_DaylightSaving; // always -1: not known
};

// Fills dateTime with the local date and time; returns true.
bool GetLocalDateTime(LocalDateTime& dateTime);

// Suspends the calling thread.
void Sleep(U32 milliseconds);
} // namespace Vimble
