// QuillClock: the only road by which the rules read time: the millisecond
// tick count of the turn timers, the duel clocks, the computer player's pacing
// and the phase time stamps, and the calendar seconds of an unseeded duel.
// The library's own clock reads the system; a host (a headless duel, a test)
// registers its own with Quill_SetClock so that duels run fast and repeat
// exactly. Exported; called on the library's calling thread.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class QUILL_API QuillClock
{
public:
    QuillClock() = default;
    QuillClock(const QuillClock&) = default;
    QuillClock& operator=(const QuillClock&) = default;
    virtual ~QuillClock() = default;

    // Milliseconds since an arbitrary start; wraps after about 49.7 days.
    // The library's own: the system's tick count.
    virtual Vimble::U32 GetTickCount();
    // Seconds since 1 January 1970. The library's own: the system's calendar.
    virtual Vimble::S64 GetCalendarTime();

    // The clock the rules read: the registered one, else the library's own.
    static QuillClock& GetCurrent();
    // Null returns to the library's own clock. The host keeps the clock alive
    // while it is registered.
    static void SetCurrent(QuillClock* clock);
    // The current clock's tick count.
    static Vimble::U32 Now() { return GetCurrent().GetTickCount(); }
};
