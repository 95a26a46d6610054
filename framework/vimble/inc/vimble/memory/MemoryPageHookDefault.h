// The bottom of the page-hook stack: passes each operation to the page marker
// (the protections straight to the page interface).
// Owned by MemPageHook; the page marker locks what it changes.
#pragma once

#include "vimble/memory/MemoryPageHook.h"

namespace Vimble
{
class MemoryPageHookDefault : public MemoryPageHook
{
public:
    bool RegisterAllocator(MemInterface& allocator) override;
    bool CheckAllocator(MemInterface& allocator) override;
    void UnregisterAllocator(MemInterface& allocator) override;
    bool SetDefaultAllocator(MemInterface& allocator) override;
    void* AllocPages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages) override;
    void FreePages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages) override;
    void FreeAllPages(MemInterface& allocator, MemPageInterface& pages) override;
    // The page interface's own protection.
    bool ProtectReadOnly(void* address, U32 size, MemPageInterface& pages) override;
    bool ProtectReadWrite(void* address, U32 size, MemPageInterface& pages) override;
    bool QueryPages(const void* address, MemPageInterface::PageInfo& info, MemPageInterface& pages) override;
};
} // namespace Vimble
