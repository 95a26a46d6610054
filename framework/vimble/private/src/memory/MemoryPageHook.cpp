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
    MemoryPageHook* const next = GetNextHook();
    return next && next->RegisterAllocator(allocator);
}

bool MemoryPageHook::CheckAllocator(MemInterface& allocator)
{
    MemoryPageHook* const next = GetNextHook();
    return next && next->CheckAllocator(allocator);
}

void MemoryPageHook::UnregisterAllocator(MemInterface& allocator)
{
    if (MemoryPageHook* const next = GetNextHook())
        next->UnregisterAllocator(allocator);
}

bool MemoryPageHook::SetDefaultAllocator(MemInterface& allocator)
{
    MemoryPageHook* const next = GetNextHook();
    return next && next->SetDefaultAllocator(allocator);
}

void* MemoryPageHook::AllocPages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages)
{
    MemoryPageHook* const next = GetNextHook();
    return next ? next->AllocPages(address, size, flags, allocator, pages) : nullptr;
}

void MemoryPageHook::FreePages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages)
{
    if (MemoryPageHook* const next = GetNextHook())
        next->FreePages(address, size, flags, allocator, pages);
}

void MemoryPageHook::FreeAllPages(MemInterface& allocator, MemPageInterface& pages)
{
    if (MemoryPageHook* const next = GetNextHook())
        next->FreeAllPages(allocator, pages);
}

bool MemoryPageHook::ProtectReadOnly(void* address, U32 size, MemPageInterface& pages)
{
    MemoryPageHook* const next = GetNextHook();
    return next && next->ProtectReadOnly(address, size, pages);
}

bool MemoryPageHook::ProtectReadWrite(void* address, U32 size, MemPageInterface& pages)
{
    MemoryPageHook* const next = GetNextHook();
    return next && next->ProtectReadWrite(address, size, pages);
}

bool MemoryPageHook::QueryPages(const void* address, MemPageInterface::PageInfo& info, MemPageInterface& pages)
{
    MemoryPageHook* const next = GetNextHook();
    return next && next->QueryPages(address, info, pages);
}
} // namespace Vimble
