#include "vimble/memory/MemoryHookDefault.h"

#include "vimble/memory/MemStackInterface.h"

namespace Vimble
{
void* MemoryHookDefault::Alloc(U32, U32 size, MemInterface& allocator, const void*, const char*, const char*, U32,
                               const char*)
{
    return allocator.Alloc(size);
}

void* MemoryHookDefault::AllocAligned(U32, U32 size, U32 alignment, MemInterface& allocator, const void*, const char*,
                                      const char*, U32, const char*)
{
    return allocator.AllocAligned(size, alignment);
}

void* MemoryHookDefault::Realloc(void* pointer, U32 size, MemInterface& allocator, U32, const char*)
{
    return allocator.Realloc(pointer, size);
}

void* MemoryHookDefault::ReallocAligned(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32,
                                        const char*)
{
    return allocator.ReallocAligned(pointer, size, alignment);
}

void MemoryHookDefault::Free(U32, void* pointer, MemInterface& allocator, U32, const char*)
{
    allocator.Free(pointer);
}

void* MemoryHookDefault::GetMarker(MemStackInterface& allocator, U32, const char*)
{
    return allocator.GetMarker();
}

void MemoryHookDefault::FreeToMarker(void* marker, MemStackInterface& allocator, U32, const char*)
{
    allocator.FreeToMarker(marker);
}

U32 MemoryHookDefault::GetSize(const void* pointer, MemInterface& allocator, U32* overhead)
{
    return allocator.GetSize(pointer, overhead);
}

U32 MemoryHookDefault::GetOverhead(U32)
{
    return 0;
}

void MemoryHookDefault::PushContext(const char*) {}

void MemoryHookDefault::PopContext() {}

void MemoryHookDefault::SetLabel(const char*) {}

void MemoryHookDefault::OnAllocatorDestroy(MemInterface& allocator)
{
    allocator.m_ReadyToDestroy = true;
}

U32 MemoryHookDefault::GetUnusedBytes(const void*)
{
    return 0;
}

U32 MemoryHookDefault::GetSequenceNumber(const void*)
{
    return 0;
}
} // namespace Vimble
