// Vector: the rules library's growable array, the type that its exported
// signatures name (QuillForward.h). The framework's vector over the memory
// system; a vector of pointers never destroys what they point at. Owned by
// one thread at a time.
#pragma once

#include "standalone/container/Algorithm.h"
#include "standalone/container/SacVector.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

template <class T> class Vector : public Vimble::SacVector<T, Vimble::VimbleDefaultContainerInterface>
{
    using Base = Vimble::SacVector<T, Vimble::VimbleDefaultContainerInterface>;

public:
    Vector() = default;
    Vector(const Vector& other) = default;
    Vector& operator=(const Vector& other) = default;

    // Range-for walks the elements in order.
    typename Base::Iterator begin() { return this->Begin(); }
    typename Base::Iterator end() { return this->End(); }
    typename Base::ConstIterator begin() const { return this->Begin(); }
    typename Base::ConstIterator end() const { return this->End(); }

    // True when an element equals value.
    bool Contains(const T& value) const { return Vimble::Find(this->Begin(), this->End(), value) != this->End(); }

    // Erases the first element equal to value, keeping the order of the
    // others; false when there is none.
    bool EraseValue(const T& value)
    {
        const auto found = Vimble::Find(this->Begin(), this->End(), value);
        if (found == this->End())
            return false;
        this->Erase(found);
        return true;
    }
};
