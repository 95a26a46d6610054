// Set: the rules library's ordered set, the type that its exported signatures
// name. The framework's set over its red-black tree, nodes tagged
// "Vimble::SacTreeNode"; Less orders the keys (pointers by address unless a
// functor says otherwise). Owned by one thread at a time.
#pragma once

#include "standalone/container/IsLessThanFunctor.h"
#include "standalone/container/SacSet.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

template <class Key, class Less = Vimble::IsLessThanFunctor<Key>>
class Set : public Vimble::SacSet<Key, Less, Vimble::VimbleDefaultContainerInterface>
{
    using Base = Vimble::SacSet<Key, Less, Vimble::VimbleDefaultContainerInterface>;

public:
    Set()
        : Base(nullptr)
    {
    }
    Set(const Set& other) = default;
    Set& operator=(const Set& other) = default;

    bool Contains(const Key& key) const { return this->Find(key) != this->End(); }
};
