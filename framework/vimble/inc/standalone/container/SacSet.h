// The ordered set: unique keys in ascending order on the owning tree
// BaseSacRBTree; elements are read-only, as their place depends on them.
// Default tag "Vimble::SacSetItem". Owned by one thread at a time; no lock.
#pragma once

#include "standalone/container/BaseSacRBTree.h"
#include "standalone/container/ContainerInterface.h"
#include "standalone/container/IsLessThanFunctor.h"

namespace Vimble
{
template <class Key, class Less = IsLessThanFunctor<Key>, class Interface = ContainerInterface,
          class Marker = TagMarker<1>>
class SacSet : public BaseSacRBTree<const Key, SacIdentityKey, Less, Interface, Marker>
{
    using Base = BaseSacRBTree<const Key, SacIdentityKey, Less, Interface, Marker>;

public:
    using typename Base::InsertResult;

    static constexpr const char* DefaultTag = "Vimble::SacSetItem";

    explicit SacSet(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    SacSet(const SacSet& other) = default;
    SacSet& operator=(const SacSet& other) = default;

    // A present key is refused: its element is answered with false.
    using Base::InsertUnique;
    InsertResult Insert(const Key& key) { return InsertUnique(key); }
};
} // namespace Vimble
