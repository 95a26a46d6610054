// The first-in first-out queue: a ring buffer (BaseSacRing) pushed at its
// back and popped at its front. Its ring grows with the held tag or
// "Vimble::SacVectorItem"; a copy keeps the source's slots and holds
// "Vimble::SacQueueItem". Owned by one thread at a time; no lock.
#pragma once

#include "standalone/container/BaseSacRing.h"

namespace Vimble
{
struct SacQueueTags
{
    static constexpr const char* GrowTag = "Vimble::SacVectorItem";
    static constexpr const char* CopyTag = "Vimble::SacQueueItem";
};

template <class T, class Interface, class Marker = TagMarker<1>>
class SacQueue : public BaseSacRing<T, Interface, Marker, SacQueueTags>
{
    using Base = BaseSacRing<T, Interface, Marker, SacQueueTags>;

public:
    explicit SacQueue(const char* tag = nullptr)
        : Base(tag)
    {
    }
    SacQueue(const SacQueue& other) = default;
    SacQueue& operator=(const SacQueue& other) = default;

    void Push(const T& value) { Base::PushBack(value); }
    // An empty queue is reported and left as it is.
    using Base::Front;
    using Base::Pop;
};
} // namespace Vimble
