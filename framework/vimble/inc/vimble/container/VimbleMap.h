// The framework's ordered map: SacMap over the memory system, its nodes tagged
// "Vimble::VimbleMapItem" unless told otherwise, keys unique and ascending.
// A copy's nodes carry "Vimble::SacRBTreeItem". Owned by one thread at a time.
#pragma once

#include "standalone/container/SacMap.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

namespace Vimble
{
template <class Key, class Value, class Less = IsLessThanFunctor<Key>>
class VimbleMap : public SacMap<Key, Value, Less, VimbleDefaultContainerInterface, TagMarker<1>>
{
    using Base = SacMap<Key, Value, Less, VimbleDefaultContainerInterface, TagMarker<1>>;

public:
    static constexpr const char* DefaultTag = "Vimble::VimbleMapItem";

    explicit VimbleMap(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    VimbleMap(const VimbleMap& other) = default;
    VimbleMap& operator=(const VimbleMap& other) = default;
};
} // namespace Vimble
