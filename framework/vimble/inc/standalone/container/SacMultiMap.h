// The ordered map whose keys may repeat: pairs of a key and a value
// (VimblePair) in ascending key order, equal keys in insertion order, on the
// owning tree BaseSacRBTree. Default tag "Vimble::SacMultiMapItem". Owned by
// one thread at a time; no lock.
#pragma once

#include "standalone/container/BaseSacRBTree.h"
#include "standalone/container/ContainerInterface.h"
#include "standalone/container/IsLessThanFunctor.h"

namespace Vimble
{
template <class Key, class Value, class Less = IsLessThanFunctor<Key>, class Interface = ContainerInterface,
          class Marker = TagMarker<1>>
class SacMultiMap : public BaseSacRBTree<VimblePair<const Key, Value>, SacPairFirstKey, Less, Interface, Marker>
{
    using Base = BaseSacRBTree<VimblePair<const Key, Value>, SacPairFirstKey, Less, Interface, Marker>;

public:
    using typename Base::Iterator;
    using typename Base::ValueType;

    static constexpr const char* DefaultTag = "Vimble::SacMultiMapItem";

    explicit SacMultiMap(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    SacMultiMap(const SacMultiMap& other) = default;
    SacMultiMap& operator=(const SacMultiMap& other) = default;

    // The new element goes after every element with an equal key; End when no
    // node could be allocated.
    using Base::InsertMulti;
    Iterator Insert(const Key& key, const Value& value) { return InsertMulti(ValueType(key, value)); }
};
} // namespace Vimble
