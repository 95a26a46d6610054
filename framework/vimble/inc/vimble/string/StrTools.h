// Zar::StringDup: copies a narrow or wide text into a new block of a given
// allocator, tagged "Vimble::Zar::StringDup". The caller owns the copy and
// frees it with Vimble::MemDeleteArray. Any thread.
#pragma once

#include "vimble/memory/MemAlloc.h"
#include "vimble/string/Zar.h"

namespace Vimble::Zar
{
// A copy of source in a new block of its length + 1 characters (kind "New[]");
// null when source is null or the allocator has no memory.
template <TextChar T> T* StringDup(const T* source, MemInterface* allocator)
{
    VIMBLE_ASSERT(source);
    if (!source)
        return nullptr;
    const U32 size = StringLength(source) + 1;
    T* const copy = MemAllocTyped<T>(VIMBLE_MEMOP_NEW_ARRAY, size, allocator, nullptr, "Vimble::Zar::StringDup", "T",
                                     __LINE__, __FILE__);
    if (copy)
        Copy(copy, source, size);
    return copy;
}
} // namespace Vimble::Zar
