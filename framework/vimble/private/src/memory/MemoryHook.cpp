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
    return m_pNextHook ? m_pNextHook->Alloc(kind, size, allocator, parent, tag, objectType, line, file) : nullptr;
}

void* MemoryHook::AllocAligned(U32 kind, U32 size, U32 alignment, MemInterface& allocator, const void* parent,
                               const char* tag, const char* objectType, U32 line, const char* file)
{
    return m_pNextHook
               ? m_pNextHook->AllocAligned(kind, size, alignment, allocator, parent, tag, objectType, line, file)
               : nullptr;
}

void* MemoryHook::Realloc(void* pointer, U32 size, MemInterface& allocator, U32 line, const char* file)
{
    return m_pNextHook ? m_pNextHook->Realloc(pointer, size, allocator, line, file) : nullptr;
}

void* MemoryHook::ReallocAligned(void* pointer, U32 size, U32 alignment, MemInterface& allocator, U32 line,
                                 const char* file)
{
    return m_pNextHook ? m_pNextHook->ReallocAligned(pointer, size, alignment, allocator, line, file) : nullptr;
}

void MemoryHook::Free(U32 kind, void* pointer, MemInterface& allocator, U32 line, const char* file)
{
    if (m_pNextHook)
        m_pNextHook->Free(kind, pointer, allocator, line, file);
}

void* MemoryHook::GetMarker(MemStackInterface& allocator, U32 line, const char* file)
{
    return m_pNextHook ? m_pNextHook->GetMarker(allocator, line, file) : nullptr;
}

void MemoryHook::FreeToMarker(void* marker, MemStackInterface& allocator, U32 line, const char* file)
{
    if (m_pNextHook)
        m_pNextHook->FreeToMarker(marker, allocator, line, file);
}

U32 MemoryHook::GetSize(const void* pointer, MemInterface& allocator, U32* overhead)
{
    return m_pNextHook ? m_pNextHook->GetSize(pointer, allocator, overhead) : 0;
}

U32 MemoryHook::GetOverhead(U32 alignment)
{
    return m_pNextHook ? m_pNextHook->GetOverhead(alignment) : 0;
}

void MemoryHook::PushContext(const char* text)
{
    if (m_pNextHook)
        m_pNextHook->PushContext(text);
}

void MemoryHook::PopContext()
{
    if (m_pNextHook)
        m_pNextHook->PopContext();
}

void MemoryHook::SetLabel(const char* text)
{
    if (m_pNextHook)
        m_pNextHook->SetLabel(text);
}

void MemoryHook::OnAllocatorDestroy(MemInterface& allocator)
{
    if (m_pNextHook)
        m_pNextHook->OnAllocatorDestroy(allocator);
}

U32 MemoryHook::GetUnusedBytes(const void* pointer)
{
    return m_pNextHook ? m_pNextHook->GetUnusedBytes(pointer) : 0;
}

U32 MemoryHook::GetSequenceNumber(const void* pointer)
{
    return m_pNextHook ? m_pNextHook->GetSequenceNumber(pointer) : 0;
}
} // namespace Vimble
