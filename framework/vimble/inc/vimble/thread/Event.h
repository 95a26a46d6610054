// Event over the platform's event object: manual reset (the default) or auto
// reset, with Set, Reset, Pulse and waits. Used by threads to announce start
// and stop and by the log writer; any thread may set or wait.
#pragma once

#include "vimble/core/Platform.h"

namespace Vimble
{
class Event
{
public:
    explicit Event(bool initiallySignalled = false, bool autoReset = false);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    void Pulse();

    // Waits without time-out.
    void Wait();
    // True when the event was signalled within the time.
    bool Wait(U32 milliseconds);
    // True when the event is signalled now (an auto-reset event is reset).
    bool TryWait();

private:
    Platform::EventStorage m_Storage;
    Platform::EventHandle m_Handle;
};
} // namespace Vimble
