#include "vimble/memory/MemoryPageHook.h"

#include "vimble/core/Assert.h"

namespace Vimble
{
MemoryPageHook::~MemoryPageHook()
{
    VIMBLE_ASSERT_MSG(!IsHooked(), "A page hook must be removed before it is destroyed");
}

bool MemoryPageHook::RegisterAllocator(MemInterface& allocator)
{
    return m_pNextHook && m_pNextHook->RegisterAllocator(allocator);
}

bool MemoryPageHook::CheckAllocator(MemInterface& allocator)
{
    return m_pNextHook && m_pNextHook->CheckAllocator(allocator);
}

void MemoryPageHook::UnregisterAllocator(MemInterface& allocator)
{
    if (m_pNextHook)
        m_pNextHook->UnregisterAllocator(allocator);
}

bool MemoryPageHook::SetDefaultAllocator(MemInterface& allocator)
{
    return m_pNextHook && m_pNextHook->SetDefaultAllocator(allocator);
}

void* MemoryPageHook::AllocPages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages)
{
    return m_pNextHook ? m_pNextHook->AllocPages(address, size, flags, allocator, pages) : nullptr;
}

void MemoryPageHook::FreePages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages)
{
    if (m_pNextHook)
        m_pNextHook->FreePages(address, size, flags, allocator, pages);
}

void MemoryPageHook::FreeAllPages(MemInterface& allocator, MemPageInterface& pages)
{
    if (m_pNextHook)
        m_pNextHook->FreeAllPages(allocator, pages);
}

bool MemoryPageHook::ProtectReadOnly(void* address, U32 size, MemPageInterface& pages)
{
    return m_pNextHook && m_pNextHook->ProtectReadOnly(address, size, pages);
}

bool MemoryPageHook::ProtectReadWrite(void* address, U32 size, MemPageInterface& pages)
{
    return m_pNextHook && m_pNextHook->ProtectReadWrite(address, size, pages);
}

bool MemoryPageHook::QueryPages(const void* address, MemPageInterface::PageInfo& info, MemPageInterface& pages)
{
    return m_pNextHook && m_pNextHook->QueryPages(address, info, pages);
}
} // namespace Vimble
