#include "rulekeep/dllsupport/QuillClock.h"

#include "vimble/core/Time.h"

namespace
{
QuillClock g_SystemClock;
QuillClock* g_pRegisteredClock = nullptr;
} // namespace

Vimble::U32 QuillClock::GetTickCount()
{
    return Vimble::GetTickCount();
}

Vimble::S64 QuillClock::GetCalendarTime()
{
    return Vimble::GetTime();
}

QuillClock& QuillClock::GetCurrent()
{
    return g_pRegisteredClock ? *g_pRegisteredClock : g_SystemClock;
}

void QuillClock::SetCurrent(QuillClock* clock)
{
    g_pRegisteredClock = clock;
}
