#include "vimble/memory/MemAlloc.h"

#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemOutOfMemory.h"
#include "vimble/memory/MemPageMarker.h"

#include <cstring>

namespace Vimble
{
namespace
{
// Larger alignments go to the allocator's AllocAligned.
constexpr U32 NATURAL_ALIGNMENT = 8;

bool IsPowerOfTwo(U32 value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

void* Allocate(bool alignedSlot, U32 kind, U32 size, U32 alignment, MemInterface* allocator, const void* parent,
               const char* tag, const char* objectType, U32 line, const char* file)
{
    if (!allocator || !IsPowerOfTwo(alignment))
    {
        VIMBLE_ASSERT_MSG(allocator, "An allocation needs an allocator");
        VIMBLE_ASSERT_MSG(IsPowerOfTwo(alignment), "The alignment must be a power of two");
        return nullptr;
    }
    MemoryHook* const hook = MemHook::GetHook();
    if (!hook)
        return nullptr;

    void* obj = nullptr;
    for (bool retried = false;; retried = true)
    {
        obj = alignedSlot ? hook->AllocAligned(kind, size, alignment, *allocator, parent, tag, objectType, line, file)
                          : hook->Alloc(kind, size, *allocator, parent, tag, objectType, line, file);
        if (obj || retried || !MemHandleOutOfMemory(VIMBLE_OOM_HEAP_ALLOCATION, size, parent, tag, objectType))
            break;
    }
    if (VIMBLE_PTR_TO_ADDR(obj) % alignment != 0)
        ReportAssert("(VIMBLE_PTR_TO_ADDR(obj) % Alignment) == 0", "", __FILE__, __LINE__, 0);
    return obj;
}
} // namespace

void* MemAllocAligned(U32 kind, U32 size, U32 alignment, MemInterface* allocator, const void* parent, const char* tag,
                      const char* objectType, U32 line, const char* file)
{
    return Allocate(alignment > NATURAL_ALIGNMENT, kind, size, alignment, allocator, parent, tag, objectType, line,
                    file);
}

void* MemAllocInternal::AllocThroughAlignedSlot(U32 kind, U32 size, U32 alignment, MemInterface* allocator,
                                                const void* parent, const char* tag, const char* objectType, U32 line,
                                                const char* file)
{
    return Allocate(true, kind, size, alignment, allocator, parent, tag, objectType, line, file);
}

void* MemAllocBytes(U32 kind, U32 count, MemInterface* allocator, const void* parent, const char* tag,
                    const char* objectType, U32 line, const char* file, U32 extra)
{
    U32 size = 0;
    if (count == 0 || !MemArrayBytes(count, 1, extra, size))
        return nullptr;
    return MemAllocAligned(kind, size, 1, allocator, parent, tag, objectType, line, file);
}

void* MemRealloc(void* pointer, U32 size, MemInterface* allocator, U32 line, const char* file)
{
    if (!allocator)
    {
        VIMBLE_ASSERT_MSG(allocator, "A reallocation needs an allocator");
        return nullptr;
    }
    MemoryHook* const hook = MemHook::GetHook();
    if (!hook)
        return nullptr;

    void* obj = hook->Realloc(pointer, size, *allocator, line, file);
    // A size of 0 frees the block: null is then the answer, not a failure.
    if (!obj && size != 0 && MemHandleOutOfMemory(VIMBLE_OOM_HEAP_ALLOCATION, size, nullptr, "", ""))
        obj = hook->Realloc(pointer, size, *allocator, line, file);
    return obj;
}

void MemFree(U32 kind, void* pointer, U32 line, const char* file)
{
    if (!pointer)
        return;
    const MemPageMarker* const marker = MemPageMarker::GetInstance();
    if (!IsSingletonLive(marker))
        return;
    // An unowned pointer was reported by the lookup; the free is dropped.
    if (MemInterface* const owner = marker->GetAllocator(pointer))
        MemFreeWithAllocator(kind, pointer, owner, line, file);
}

void MemFreeWithAllocator(U32 kind, void* pointer, MemInterface* allocator, U32 line, const char* file)
{
    if (!pointer)
        return;
    if (!allocator)
    {
        VIMBLE_ASSERT_MSG(allocator, "A free needs the allocator of the block");
        return;
    }
    if (MemoryHook* const hook = MemHook::GetHook())
        hook->Free(kind, pointer, *allocator, line, file);
}

void* MemCopy(void* destination, const void* source, U32 bytes)
{
    if (bytes != 0)
        std::memmove(destination, source, bytes);
    return destination;
}

S32 MemCompare(const void* left, const void* right, U32 bytes)
{
    return bytes == 0 ? 0 : std::memcmp(left, right, bytes);
}

void MemZero(void* buffer, U32 bytes)
{
    if (bytes != 0)
        std::memset(buffer, 0, bytes);
}
} // namespace Vimble
