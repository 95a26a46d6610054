#include "vimble/memory/MemoryPageHookDefault.h"

#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemPageMarker.h"

namespace Vimble
{
bool MemoryPageHookDefault::RegisterAllocator(MemInterface& allocator)
{
    MemPageMarker* const marker = MemPageMarker::GetInstance();
    return IsSingletonLive(marker) && marker->RegisterAllocator(allocator);
}

bool MemoryPageHookDefault::CheckAllocator(MemInterface& allocator)
{
    MemPageMarker* const marker = MemPageMarker::GetInstance();
    return IsSingletonLive(marker) && marker->CheckAllocator(allocator);
}

void MemoryPageHookDefault::UnregisterAllocator(MemInterface& allocator)
{
    MemPageMarker* const marker = MemPageMarker::GetInstance();
    if (IsSingletonLive(marker))
        marker->UnregisterAllocator(allocator);
}

bool MemoryPageHookDefault::SetDefaultAllocator(MemInterface& allocator)
{
    MemPageMarker* const marker = MemPageMarker::GetInstance();
    return IsSingletonLive(marker) && marker->SetDefaultAllocator(allocator);
}

void* MemoryPageHookDefault::AllocPages(void* address, U32 size, U32 flags, MemInterface* allocator,
                                        MemPageInterface& pages)
{
    MemPageMarker* const marker = MemPageMarker::GetInstance();
    return IsSingletonLive(marker) ? marker->AllocPages(address, size, flags, allocator, pages) : nullptr;
}

void MemoryPageHookDefault::FreePages(void* address, U32 size, U32 flags, MemInterface* allocator,
                                      MemPageInterface& pages)
{
    MemPageMarker* const marker = MemPageMarker::GetInstance();
    if (IsSingletonLive(marker))
        marker->FreePages(address, size, flags, allocator, pages);
}

void MemoryPageHookDefault::FreeAllPages(MemInterface& allocator, MemPageInterface& pages)
{
    MemPageMarker* const marker = MemPageMarker::GetInstance();
    if (IsSingletonLive(marker))
        marker->FreeAllPages(allocator, pages);
}

bool MemoryPageHookDefault::ProtectReadOnly(void* address, U32 size, MemPageInterface& pages)
{
    return pages.ProtectReadOnly(address, size);
}

bool MemoryPageHookDefault::ProtectReadWrite(void* address, U32 size, MemPageInterface& pages)
{
    return pages.ProtectReadWrite(address, size);
}

bool MemoryPageHookDefault::QueryPages(const void* address, MemPageInterface::PageInfo& info, MemPageInterface& pages)
{
    MemPageMarker* const marker = MemPageMarker::GetInstance();
    return IsSingletonLive(marker) && marker->QueryPages(address, info, pages);
}
} // namespace Vimble
