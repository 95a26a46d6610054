// An array of N elements kept inside the owning object: all N are constructed
// with the container and destroyed with it. Never allocates; the tag it is
// given is dropped. Owned by one thread at a time; no lock.
#pragma once

#include "standalone/container/ContainerAllocatorTag.h"
#include "standalone/container/ContainerElement.h"

namespace Vimble
{
template <class T, U32 N, class Interface> class SacStaticArray
{
    static_assert(N > 0, "a static array holds at least one element");

public:
    static constexpr const char* DefaultTag = "Vimble::SacStaticArray";

    explicit SacStaticArray(const char* tag = DefaultTag)
        : m_Tag(tag)
    {
    }

    static constexpr U32 GetCapacity() { return N; }

    // A bad index is reported and answers a spare default element.
    T& operator[](U32 index)
    {
        Interface::Assert(index < N, "Index must be inside the StaticArray");
        return index < N ? m_Elements[index] : ContainerSpareElement<T>();
    }
    const T& operator[](U32 index) const
    {
        Interface::Assert(index < N, "Index must be inside the StaticArray");
        return index < N ? m_Elements[index] : ContainerSpareElement<T>();
    }

protected:
    T m_Elements[N]{};
    [[no_unique_address]] ContainerAllocatorTag m_Tag;
};
} // namespace Vimble
