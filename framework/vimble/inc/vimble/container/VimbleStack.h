// The framework's stack: SacStack over the memory system, its block tagged
// "Vimble::VimbleStackItem" unless told otherwise. A copy's block carries
// "Vimble::SacStackItem". Owned by one thread at a time.
#pragma once

#include "standalone/container/SacStack.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

namespace Vimble
{
template <class T> class VimbleStack : public SacStack<T, VimbleDefaultContainerInterface, TagMarker<1>>
{
    using Base = SacStack<T, VimbleDefaultContainerInterface, TagMarker<1>>;

public:
    static constexpr const char* DefaultTag = "Vimble::VimbleStackItem";

    explicit VimbleStack(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    VimbleStack(const VimbleStack& other) = default;
    VimbleStack& operator=(const VimbleStack& other) = default;
};
} // namespace Vimble
