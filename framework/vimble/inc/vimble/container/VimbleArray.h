// The framework's once-sized array: SacArray over the memory system, tagged
// "Vimble::VimbleArray" unless told otherwise. Owned by one thread at a time.
#pragma once

#include "standalone/container/SacArray.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

namespace Vimble
{
template <class T> class VimbleArray : public SacArray<T, VimbleDefaultContainerInterface, TagMarker<1>>
{
    using Base = SacArray<T, VimbleDefaultContainerInterface, TagMarker<1>>;

public:
    static constexpr const char* DefaultTag = "Vimble::VimbleArray";

    explicit VimbleArray(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    VimbleArray(const VimbleArray& other) = default;
    VimbleArray& operator=(const VimbleArray& other) = default;
};
} // namespace Vimble
