#include "vimble/container/CircularBuffer.h"

#include "vimble/memory/MemAlloc.h"

namespace Vimble
{
CircularBuffer::CircularBuffer(MemInterface* allocator)
    : SacCircularBuffer(StorageTag, false)
{
    if (allocator != nullptr)
        GetInterface().SetAllocator(allocator);
}

bool CircularBuffer::Resize(U32 capacity, bool keepContent)
{
    VimbleDefaultContainerInterface::Assert(capacity <= MaxCapacity, "Allocation failed");
    if (capacity > MaxCapacity)
        return false;
    const S32 kept = GetCount() < static_cast<S32>(capacity) ? GetCount() : static_cast<S32>(capacity);
    MemInterface* const allocator = GetInterface().GetAllocator();

    U8* scratch = nullptr;
    if (keepContent && kept > 0)
    {
        scratch = static_cast<U8*>(MemAllocAligned(VIMBLE_MEMOP_NEW_ARRAY, static_cast<U32>(GetCapacity()), 1,
                                                   allocator, this, ScratchTag, "TYPE", ScratchAllocLine, File));
        VimbleDefaultContainerInterface::Assert(scratch != nullptr, "Allocation failed");
        if (scratch == nullptr)
            return false;
        Peek(scratch, GetCapacity(), kept);
    }

    // Room for the new slots first, while the old ones still hold the bytes:
    // past this point nothing allocates.
    if (!GetStorage().Reserve(capacity, true))
    {
        MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, scratch, allocator, ScratchFreeLine, File);
        return false;
    }
    Reset();
    GetStorage().Resize(capacity);
    if (scratch != nullptr)
    {
        Write(scratch, kept);
        MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, scratch, allocator, ScratchFreeLine, File);
    }
    return GetCapacity() != 0;
}
} // namespace Vimble
