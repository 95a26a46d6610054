// Containers of a BaseNotifier that never allocates: at most EventCount events
// with at most SinkCount sinks each, kept inside the notifier. A full table or
// list refuses a new entry silently. The page marker, the start-up and the
// thread-local storage use it.
#pragma once

#include "standalone/container/SacStaticVector.h"
#include "vimble/container/VimbleNoMemContainerInterface.h"

namespace Vimble
{
template <U32 EventCount, U32 SinkCount> struct StaticNotifierSlots
{
    // The sinks of one event. Default-constructible without naming a tag, as
    // the elements of the event table are built.
    template <typename Sink> struct SinkList : SacStaticVector<Sink, SinkCount, VimbleNoMemContainerInterface>
    {
        SinkList() = default;
    };

    template <typename Sink> using Table = SacStaticVector<SinkList<Sink>, EventCount, VimbleNoMemContainerInterface>;
};
} // namespace Vimble
