// Arrays of objects that remember their own length: the block starts with a
// header of max(alignment, 4) bytes whose first 4 bytes hold the count, and the
// elements follow. Built on the allocation calls of MemAlloc.h, on any thread.
#pragma once

#include "vimble/memory/MemAlloc.h"

#include <cstring>

namespace Vimble
{
template <class ObjType> constexpr U32 MemObjectArrayHeaderSize()
{
    return VIMBLE_ALIGNOF(ObjType) > 4 ? static_cast<U32>(VIMBLE_ALIGNOF(ObjType)) : 4u;
}

// count default-constructed objects, in index order; null when count is 0, the
// size does not fit 32 bits or there is no memory.
template <class ObjType>
ObjType* MemNewObjectArray(U32 count, MemInterface* allocator, const void* parent, const char* tag,
                           const char* objectType, U32 line, const char* file)
{
    constexpr U32 headerSize = MemObjectArrayHeaderSize<ObjType>();
    U32 size = 0;
    if (count == 0 || !MemArrayBytes(count, sizeof(ObjType), headerSize, size))
        return nullptr;
    U8* const pData = static_cast<U8*>(MemAllocAligned(VIMBLE_MEMOP_NEW_ARRAY, size, VIMBLE_ALIGNOF(ObjType), allocator,
                                                       parent, tag, objectType, line, file));
    VIMBLE_ASSERT(pData);
    if (!pData)
        return nullptr;
    ObjType* const pArray = reinterpret_cast<ObjType*>(pData + headerSize);
    VIMBLE_ASSERT((VIMBLE_PTR_TO_ADDR(pArray) % VIMBLE_ALIGNOF(ObjType)) == 0);
    std::memcpy(pData, &count, sizeof count);
    for (U32 index = 0; index < count; ++index)
        ::new (static_cast<void*>(pArray + index)) ObjType();
    return pArray;
}

namespace MemAllocInternal
{
// Destroys the elements, last first, and answers the block to free.
template <class ObjType> void* DestroyObjectArray(ObjType* array)
{
    U8* const pData =
        reinterpret_cast<U8*>(const_cast<std::remove_cv_t<ObjType>*>(array)) - MemObjectArrayHeaderSize<ObjType>();
    U32 count = 0;
    std::memcpy(&count, pData, sizeof count);
    while (count > 0)
        array[--count].~ObjType();
    return pData;
}
} // namespace MemAllocInternal

// Destroys an array of MemNewObjectArray and frees it ("Delete[]") to the
// allocator that owns it. Null is ignored.
template <class ObjType> void MemDeleteObjectArray(ObjType* array, U32 line, const char* file)
{
    if (array)
        MemFree(VIMBLE_MEMOP_DELETE_ARRAY, MemAllocInternal::DestroyObjectArray(array), line, file);
}

// The same, freeing to the given allocator.
template <class ObjType> void MemDeleteObjectArray(ObjType* array, MemInterface* allocator, U32 line, const char* file)
{
    if (array)
        MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, MemAllocInternal::DestroyObjectArray(array), allocator, line,
                             file);
}
} // namespace Vimble
