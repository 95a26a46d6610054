// Element operations shared by the owning containers: construction of a copy
// in place, destruction in place, default construction of a run, and the spare
// element that a checked accessor answers after reporting a bad index, so that
// nothing outside the container is touched. Used on the caller's thread.
#pragma once

#include "vimble/core/Types.h"

#include <memory>
#include <new>
#include <type_traits>

namespace Vimble
{
// Constructs a copy of value at address and returns address; a null address
// constructs nothing.
template <class T> T* ConstructCopy(T* address, const T& value)
{
    if (!address)
        return nullptr;
    return ::new (static_cast<void*>(address)) T(value);
}

// Runs the destructor in place; never frees.
template <class T> void Destroy(T* address)
{
    if constexpr (!std::is_trivially_destructible_v<T>)
        address->~T();
}

// Copy-constructs each element of [first, last) from a default-constructed temporary.
template <class T> void ConstructDefaultRange(T* first, T* last)
{
    const T value{};
    for (; first != last; ++first)
        ConstructCopy(first, value);
}

// The element an accessor answers after it reported an index outside its
// container: a fresh default value, one per type and thread. Writes to it
// change no container.
template <class T> T& ContainerSpareElement()
{
    static_assert(std::is_default_constructible_v<T>, "a checked accessor answers a default element on failure");
    thread_local T spare{};
    std::destroy_at(&spare);
    std::construct_at(&spare);
    return spare;
}
} // namespace Vimble
