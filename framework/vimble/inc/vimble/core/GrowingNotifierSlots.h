// Containers of a BaseNotifier without limits: the event table and each sink
// list are vectors from the framework's default allocator, so the memory
// system must be up while events and sinks are added. The thread registry uses it.
#pragma once

#include "standalone/container/SacVector.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

namespace Vimble
{
struct GrowingNotifierSlots
{
    template <typename Sink>
    using Table = SacVector<SacVector<Sink, VimbleDefaultContainerInterface>, VimbleDefaultContainerInterface>;
};
} // namespace Vimble
