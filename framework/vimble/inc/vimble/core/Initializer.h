// Framework start and stop: a pair of counting calls. The first Start builds
// the private initializer, which constructs the framework singletons in their
// fixed order; the Stop that brings the count back to zero destroys them in
// reverse. Main thread only, before other framework threads run.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class Initializer
{
public:
    Initializer() = delete;

    static void Start();
    // A Stop without a matching Start is reported and changes nothing.
    static void Stop();
    // True from the first Start to the last Stop.
    static bool IsStarted();
};
} // namespace Vimble
