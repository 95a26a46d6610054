#include "vimble/core/Stopwatch.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Time.h"

namespace Vimble
{
namespace
{
// Ticks from start to now (the current counter when now is 0); a now before
// the start counts as no time rather than wrapping around.
U64 TicksSince(U64 start, U64 now)
{
    const U64 end = now != 0 ? now : GetPerformanceCounter();
    return end > start ? end - start : 0u;
}
} // namespace

Stopwatch::Stopwatch(bool startNow)
{
    if (startNow)
        Start();
}

void Stopwatch::Start(U64 now)
{
    if (m_Started)
    {
        ReportAssert("m_started == False", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return;
    }
    m_StartTicks = now != 0 ? now : GetPerformanceCounter();
    m_Started = true;
}

void Stopwatch::Stop(U64 now)
{
    if (!m_Started)
    {
        ReportAssert("m_started == True", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return;
    }
    m_LastRunTicks = TicksSince(m_StartTicks, now);
    m_TotalTicks += m_LastRunTicks;
    m_Started = false;
}

U64 Stopwatch::GetElapsedTicks(U64 now) const
{
    return m_Started ? TicksSince(m_StartTicks, now) : m_LastRunTicks;
}

U64 Stopwatch::GetElapsedMicroseconds(U64 now) const
{
    return CounterToMicroseconds(GetElapsedTicks(now));
}

U64 Stopwatch::GetTotalTicks(U64 now) const
{
    return m_Started ? m_TotalTicks + TicksSince(m_StartTicks, now) : m_TotalTicks;
}

U64 Stopwatch::GetTotalMicroseconds(U64 now) const
{
    return CounterToMicroseconds(GetTotalTicks(now));
}
} // namespace Vimble
