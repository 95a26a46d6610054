// The vector that framework code declares: BaseSacVector with its element
// policy chosen from the element type (raw for pointers) and the default tag
// "Vimble::SacVectorItem". Owned by one thread at a time; no lock.
#pragma once

#include "standalone/container/BaseSacVector.h"

namespace Vimble
{
template <class T, class Interface, class Marker = TagMarker<1>>
class SacVector : public BaseSacVector<T, Interface, Marker, SacElementPolicyOf<T>>
{
    using Base = BaseSacVector<T, Interface, Marker, SacElementPolicyOf<T>>;

public:
    static constexpr const char* DefaultTag = "Vimble::SacVectorItem";

    explicit SacVector(const char* tag = DefaultTag)
        : Base(tag)
    {
    }
    SacVector(U32 n, const T& value, const char* tag = DefaultTag)
        : Base(n, value, tag)
    {
    }
    SacVector(const SacVector& other) = default;
    SacVector& operator=(const SacVector& other) = default;
};
} // namespace Vimble
