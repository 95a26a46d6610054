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
} // namespace Vimble
