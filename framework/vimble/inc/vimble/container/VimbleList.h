// The framework's doubly linked list: SacList over the memory system, its
// nodes tagged "Vimble::VimbleListItem" unless told otherwise. A copy's nodes
// carry "Vimble::SacListItem". Owned by one thread at a time.
#pragma once

#include "standalone/container/SacList.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

namespace Vimble
{
template <class T> class VimbleList : public SacList<T, VimbleDefaultContainerInterface, TagMarker<1>>
{
    using Base = SacList<T, VimbleDefaultContainerInterface, TagMarker<1>>;

public:
    static constexpr const char* DefaultTag = "Vimble::VimbleListItem";

    explicit VimbleList(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    VimbleList(const VimbleList& other) = default;
    VimbleList& operator=(const VimbleList& other) = default;
};
} // namespace Vimble
