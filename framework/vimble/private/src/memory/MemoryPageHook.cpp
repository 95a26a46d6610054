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
} // namespace Vimble
