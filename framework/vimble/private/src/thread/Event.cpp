#include "vimble/thread/Event.h"

#include "vimble/core/Assert.h"
#include "vimble/thread/LockContention.h"

namespace Vimble
{
namespace
{
void CheckCall(bool res, const char* file, U32 line)
{
    if (!res)
        ReportAssert("res == TRUE", "", file, line, 0);
}
} // namespace

Event::Event(bool initiallySignalled, bool autoReset)
    : m_Storage{}
    , m_Handle(Platform::CreateEvent(m_Storage, !autoReset, initiallySignalled))
{
    VIMBLE_ASSERT(m_Handle);
}

Event::~Event()
{
    if (m_Handle)
        CheckCall(Platform::CloseEvent(m_Handle), __FILE__, __LINE__);
}

void Event::Set()
{
    CheckCall(Platform::SetEvent(m_Handle), __FILE__, __LINE__);
}

void Event::Reset()
{
    CheckCall(Platform::ResetEvent(m_Handle), __FILE__, __LINE__);
}

void Event::Pulse()
{
    CheckCall(Platform::PulseEvent(m_Handle), __FILE__, __LINE__);
}

void Event::Wait()
{
    Platform::WaitResult res = Platform::WaitForEvent(m_Handle, 0);
    if (res == Platform::WaitResult::TimedOut)
    {
        OnLockContention();
        res = Platform::WaitForEvent(m_Handle, Platform::InfiniteWait);
    }
    if (res != Platform::WaitResult::Signalled)
        ReportAssert("res == WAIT_OBJECT_0", "", __FILE__, static_cast<U32>(__LINE__), 0);
}

bool Event::Wait(U32 milliseconds)
{
    if (TryWait())
        return true;
    if (milliseconds == 0)
        return false;
    OnLockContention();
    return Platform::WaitForEvent(m_Handle, milliseconds) == Platform::WaitResult::Signalled;
}

bool Event::TryWait()
{
    return Platform::WaitForEvent(m_Handle, 0) == Platform::WaitResult::Signalled;
}
} // namespace Vimble
