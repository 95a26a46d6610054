// Framework start and stop: a pair of counting calls. The first Start builds
// the private initializer, which constructs the framework singletons in their
// fixed order; the Stop that brings the count back to zero destroys them in
// reverse. Main thread only, before other framework threads run.
#pragma once

#include "vimble/core/BaseNotifier.h"
#include "vimble/core/StaticNotifierSlots.h"
#include "vimble/core/Types.h"

namespace Vimble
{
class Initializer
{
public:
    // Events of the start/stop notifier; the argument is null.
    enum StartStopEvent : S32
    {
        EventStarted = 0,
        EventAboutToStop = 1,
    };
    static constexpr U32 MaxStartStopSinks = 16;
    using StartStopNotifier = BaseNotifier<void*, StaticNotifierSlots<2, MaxStartStopSinks>>;

    // GetStaticSize while started.
    static constexpr U32 StaticSize = 64078;

    Initializer() = delete;

    // The first Start builds the singletons, then tells EventStarted.
    static void Start();
    // The last Stop tells EventAboutToStop, then destroys the singletons. A
    // Stop without a matching Start is reported and changes nothing.
    static void Stop();
    // True from the first Start to the last Stop.
    static bool IsStarted();

    // The system memory the framework's allocators held when start-up ended;
    // 0 when stopped.
    static U32 GetStartUpSystemMemory();
    // StaticSize when started, else 0.
    static U32 GetStaticSize();
    // Built on first use, lives until the program ends.
    static StartStopNotifier& GetStartStopNotifier();
};
} // namespace Vimble
