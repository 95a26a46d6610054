// Test helper: the rules' clock for one test. Registered while it lives;
// time moves only when the test moves it.
#pragma once

#include "rulekeep/dllsupport/QuillClock.h"

namespace RulekeepTest
{
class TestClock : public QuillClock
{
public:
    explicit TestClock(Vimble::U32 now = 1000)
        : m_Now(now)
    {
        QuillClock::SetCurrent(this);
    }
    ~TestClock() override { QuillClock::SetCurrent(nullptr); }
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    Vimble::U32 GetTickCount() override { return m_Now; }
    Vimble::S64 GetCalendarTime() override { return m_Calendar; }

    void Advance(Vimble::U32 milliseconds) { m_Now += milliseconds; }
    void SetCalendarTime(Vimble::S64 seconds) { m_Calendar = seconds; }

private:
    Vimble::U32 m_Now;
    Vimble::S64 m_Calendar = 0;
};
} // namespace RulekeepTest
