// The framework's ordered set: SacSet over the memory system, its nodes tagged
// "Vimble::VimbleSetItem" unless told otherwise, keys unique and ascending.
// A copy's nodes carry "Vimble::SacRBTreeItem". Owned by one thread at a time.
#pragma once

#include "standalone/container/SacSet.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

namespace Vimble
{
template <class Key, class Less = IsLessThanFunctor<Key>>
class VimbleSet : public SacSet<Key, Less, VimbleDefaultContainerInterface, TagMarker<1>>
{
    using Base = SacSet<Key, Less, VimbleDefaultContainerInterface, TagMarker<1>>;

public:
    static constexpr const char* DefaultTag = "Vimble::VimbleSetItem";

    explicit VimbleSet(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    VimbleSet(const VimbleSet& other) = default;
    VimbleSet& operator=(const VimbleSet& other) = default;
};
} // namespace Vimble
