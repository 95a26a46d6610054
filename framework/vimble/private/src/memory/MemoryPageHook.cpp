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
} // namespace Vimble
