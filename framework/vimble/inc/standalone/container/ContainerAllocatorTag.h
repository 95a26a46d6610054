// Tag holders of the owning containers. A container's tag marker decides
// whether it keeps an allocation tag: TagMarker<1> keeps a MemTag, TagMarker<0>
// keeps the empty ContainerAllocatorTag, which drops what it is given and
// answers null. Plain values, no lock.
#pragma once

#include "vimble/memory/MemTag.h"

namespace Vimble
{
template <int Value> struct TagMarker
{
    static constexpr int Keeps = Value;
};

// The holder of containers that keep no tag.
class ContainerAllocatorTag
{
public:
    ContainerAllocatorTag() = default;
    explicit ContainerAllocatorTag(const char*) {}

    void Set(const char*) {}
    const char* Get() const { return nullptr; }
    // Null whatever the fallback: such containers allocate without a tag.
    const char* GetOr(const char*) const { return nullptr; }
};

template <class Marker> struct ContainerTagHolderOf;
template <> struct ContainerTagHolderOf<TagMarker<1>>
{
    using Type = MemTag;
};
template <> struct ContainerTagHolderOf<TagMarker<0>>
{
    using Type = ContainerAllocatorTag;
};

template <class Marker> using ContainerTagHolder = typename ContainerTagHolderOf<Marker>::Type;
} // namespace Vimble
