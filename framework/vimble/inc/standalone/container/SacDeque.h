// The double-ended queue: a ring buffer (BaseSacRing) that takes elements at
// either end and by index. Its ring is allocated with the held tag or
// "Vimble::SacDequeItem". Owned by one thread at a time; no lock.
#pragma once

#include "standalone/container/BaseSacRing.h"

namespace Vimble
{
struct SacDequeTags
{
    static constexpr const char* GrowTag = "Vimble::SacDequeItem";
    static constexpr const char* CopyTag = "Vimble::SacDequeItem";
};

template <class T, class Interface, class Marker = TagMarker<1>>
class SacDeque : public BaseSacRing<T, Interface, Marker, SacDequeTags>
{
    using Base = BaseSacRing<T, Interface, Marker, SacDequeTags>;

public:
    explicit SacDeque(const char* tag = nullptr)
        : Base(tag)
    {
    }
    SacDeque(const SacDeque& other) = default;
    SacDeque& operator=(const SacDeque& other) = default;

    using Base::Erase;
    using Base::PushBack;
    using Base::PushFront;
    using Base::Reserve;

    // A bad index is reported and answers a spare default element.
    T& operator[](U32 index) { return Base::At(index); }
};
} // namespace Vimble
