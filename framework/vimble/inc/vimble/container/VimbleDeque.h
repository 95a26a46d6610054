// The framework's double-ended queue: SacDeque over the memory system, its ring
// tagged "Vimble::VimbleDequeItem" unless told otherwise. Owned by one thread
// at a time.
#pragma once

#include "standalone/container/SacDeque.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

namespace Vimble
{
template <class T> class VimbleDeque : public SacDeque<T, VimbleDefaultContainerInterface, TagMarker<1>>
{
    using Base = SacDeque<T, VimbleDefaultContainerInterface, TagMarker<1>>;

public:
    static constexpr const char* DefaultTag = "Vimble::VimbleDequeItem";

    explicit VimbleDeque(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    VimbleDeque(const VimbleDeque& other) = default;
    VimbleDeque& operator=(const VimbleDeque& other) = default;
};
} // namespace Vimble
