// Stopwatch on the performance counter: measures single runs and their total.
// Calls that take a counter value "now" read the current counter when it is
// 0. Owned and used by one thread at a time.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class Stopwatch
{
public:
    explicit Stopwatch(bool startNow = false);

    // Reports "m_started == False" and changes nothing when already running.
    void Start(U64 now = 0);
    // Ends the run: keeps its ticks and adds them to the total. Reports
    // "m_started == True" and changes nothing when not running.
    void Stop(U64 now = 0);

    bool IsStarted() const { return m_Started; }

    // Running: ticks since the start; stopped: ticks of the last run.
    U64 GetElapsedTicks(U64 now = 0) const;
    U64 GetElapsedMicroseconds(U64 now = 0) const;

    // Ticks of all finished runs plus the current one.
    U64 GetTotalTicks(U64 now = 0) const;
    U64 GetTotalMicroseconds(U64 now = 0) const;

private:
    U64 m_StartTicks = 0;
    U64 m_TotalTicks = 0;
    U64 m_LastRunTicks = 0;
    bool m_Started = false;
};
} // namespace Vimble
