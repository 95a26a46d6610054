// The ordered map with unique keys: elements are pairs of a key and a value
// (VimblePair) in ascending key order, on the owning tree BaseSacRBTree.
// Default tag "Vimble::SacMapItem". Owned by one thread at a time; no lock.
#pragma once

#include "standalone/container/BaseSacRBTree.h"
#include "standalone/container/ContainerInterface.h"
#include "standalone/container/IsLessThanFunctor.h"

namespace Vimble
{
template <class Key, class Value, class Less = IsLessThanFunctor<Key>, class Interface = ContainerInterface,
          class Marker = TagMarker<1>>
class SacMap : public BaseSacRBTree<VimblePair<const Key, Value>, SacPairFirstKey, Less, Interface, Marker>
{
    using Base = BaseSacRBTree<VimblePair<const Key, Value>, SacPairFirstKey, Less, Interface, Marker>;

public:
    using typename Base::InsertResult;
    using typename Base::Iterator;
    using typename Base::ValueType;

    static constexpr const char* DefaultTag = "Vimble::SacMapItem";

    explicit SacMap(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    SacMap(const SacMap& other) = default;
    SacMap& operator=(const SacMap& other) = default;

    // A present key keeps its value and answers its element with false.
    using Base::InsertUnique;
    InsertResult Insert(const Key& key, const Value& value) { return InsertUnique(ValueType(key, value)); }

    // The value of key; a missing key is inserted first with a default value.
    // When no node can be allocated, the failure is reported and a spare value
    // is answered.
    Value& operator[](const Key& key)
    {
        Iterator found = this->Find(key);
        if (found == this->End())
        {
            found = InsertUnique(ValueType(key, Value())).m_First;
            if (found == this->End())
                return ContainerSpareElement<Value>();
        }
        return found->m_Second;
    }

    // The value of a key that must be present: a missing key is reported (no
    // message) and answers a spare value.
    Value& At(const Key& key)
    {
        const Iterator found = this->Find(key);
        Interface::Assert(found != this->End(), nullptr);
        if (found == this->End())
            return ContainerSpareElement<Value>();
        return found->m_Second;
    }
    const Value& At(const Key& key) const { return const_cast<SacMap&>(*this).At(key); }
};
} // namespace Vimble
