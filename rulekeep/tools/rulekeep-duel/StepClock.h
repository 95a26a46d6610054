// StepClock: the rules' clock of a headless duel. Time moves only when the
// host steps it, so a duel runs as fast as the processor allows and every run
// with the same seeds repeats exactly.
#pragma once

#include "rulekeep/dllsupport/QuillClock.h"

namespace RulekeepDuel
{
class StepClock : public QuillClock
{
public:
    // Milliseconds since the duel began; the calendar stays at its start.
    Vimble::U32 GetTickCount() override { return m_Now; }
    Vimble::S64 GetCalendarTime() override { return CalendarStart; }

    void Advance(Vimble::U32 milliseconds) { m_Now += milliseconds; }

private:
    // 1 January 2000.
    static constexpr Vimble::S64 CalendarStart = 946684800;
    Vimble::U32 m_Now = 1;
};
} // namespace RulekeepDuel
