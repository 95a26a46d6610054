// The framework's first-in first-out queue: SacQueue over the memory system,
// its ring tagged "Vimble::VimbleQueueItem" unless told otherwise. A copy
// holds "Vimble::SacQueueItem". Owned by one thread at a time.
#pragma once

#include "standalone/container/SacQueue.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

namespace Vimble
{
template <class T> class VimbleQueue : public SacQueue<T, VimbleDefaultContainerInterface, TagMarker<1>>
{
    using Base = SacQueue<T, VimbleDefaultContainerInterface, TagMarker<1>>;

public:
    static constexpr const char* DefaultTag = "Vimble::VimbleQueueItem";

    explicit VimbleQueue(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    VimbleQueue(const VimbleQueue& other) = default;
    VimbleQueue& operator=(const VimbleQueue& other) = default;
};
} // namespace Vimble
