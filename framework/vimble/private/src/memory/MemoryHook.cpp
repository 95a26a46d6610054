#include "vimble/memory/MemoryHook.h"

#include "vimble/core/Assert.h"

namespace Vimble
{
MemoryHook::~MemoryHook()
{
    VIMBLE_ASSERT_MSG(!IsHooked(), "A memory hook must be removed before it is destroyed");
}

void* MemoryHook::Alloc(U32 kind, U32 size, MemInterface& allocator, const void* parent, const char* tag,
                        const char* objectType, U32 line, const char* file)
{
    MemoryHook* const next = GetNextHook();
    return next ? next->Alloc(kind, size, allocator, parent, tag, objectType, line, file) : nullptr;
}

void* MemoryHook::AllocAligned(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent,
                               const char* tag, const char* objectType, U32 line, const char* file)
{
    MemoryHook* const next = GetNextHook();
    return next ? next->AllocAligned(kind, size, alignment, allocator, parent, tag, objectType, line, file) : nullptr;
}

void* MemoryHook::Realloc(void* pointer, U32 size, MemInterface& allocator, U32 line, const char* file)
{
    MemoryHook* const next = GetNextHook();
    return next ? next->Realloc(pointer, size, allocator, line, file) : nullptr;
}

void* MemoryHook::ReallocAligned(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line,
                                 const char* file)
{
    MemoryHook* const next = GetNextHook();
    return next ? next->ReallocAligned(pointer, size, alignment, allocator, line, file) : nullptr;
}

void MemoryHook::Free(U32 kind, void* pointer, MemInterface& allocator, U32 line, const char* file)
{
    if (MemoryHook* const next = GetNextHook())
        next->Free(kind, pointer, allocator, line, file);
}

void* MemoryHook::GetMarker(MemStackInterface& allocator, U32 line, const char* file)
{
    MemoryHook* const next = GetNextHook();
    return next ? next->GetMarker(allocator, line, file) : nullptr;
}

void MemoryHook::FreeToMarker(void* marker, MemStackInterface& allocator, U32 line, const char* file)
{
    if (MemoryHook* const next = GetNextHook())
        next->FreeToMarker(marker, allocator, line, file);
}

U32 MemoryHook::GetSize(const void* pointer, MemInterface& allocator, U32* overhead)
{
    MemoryHook* const next = GetNextHook();
    return next ? next->GetSize(pointer, allocator, overhead) : 0;
}

U32 MemoryHook::GetOverhead(U32 alignment)
{
    MemoryHook* const next = GetNextHook();
    return next ? next->GetOverhead(alignment) : 0;
}

void MemoryHook::PushContext(const char* text)
{
    if (MemoryHook* const next = GetNextHook())
        next->PushContext(text);
}

void MemoryHook::PopContext()
{
    if (MemoryHook* const next = GetNextHook())
        next->PopContext();
}

void MemoryHook::SetLabel(const char* text)
{
    if (MemoryHook* const next = GetNextHook())
        next->SetLabel(text);
}

void MemoryHook::OnAllocatorDestroy(MemInterface& allocator)
{
    if (MemoryHook* const next = GetNextHook())
        next->OnAllocatorDestroy(allocator);
}

U32 MemoryHook::GetUnusedBytes(const void* pointer)
{
    MemoryHook* const next = GetNextHook();
    return next ? next->GetUnusedBytes(pointer) : 0;
}

U32 MemoryHook::GetSequenceNumber(const void* pointer)
{
    MemoryHook* const next = GetNextHook();
    return next ? next->GetSequenceNumber(pointer) : 0;
}
} // namespace Vimble
