// One layer of the page-hook stack kept by MemPageHook. Registry operations and
// page requests of the allocators enter at the top page hook; each operation of
// this base passes the call to the hook below, and the bottom hook
// (MemoryPageHookDefault) calls the page marker. Page trackers derive from it;
// the stack takes no lock.
#pragma once

#include "vimble/memory/MemPageInterface.h"
#include "vimble/pattern/BaseHook.h"

namespace Vimble
{
class MemInterface;

class MemoryPageHook : public BaseHook<MemoryPageHook>
{
public:
    MemoryPageHook() = default;
    virtual ~MemoryPageHook();
    MemoryPageHook(const MemoryPageHook&) = delete;
    MemoryPageHook& operator=(const MemoryPageHook&) = delete;

    virtual bool RegisterAllocator(MemInterface& allocator);
    virtual bool CheckAllocator(MemInterface& allocator);
    virtual void UnregisterAllocator(MemInterface& allocator);
    virtual bool SetDefaultAllocator(MemInterface& allocator);
    // Pages from the page interface, marked for the allocator when reserved.
    virtual void* AllocPages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages);
    // Size 0 with an allocator: its whole run.
    virtual void FreePages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages);
    virtual void FreeAllPages(MemInterface& allocator, MemPageInterface& pages);
    virtual bool ProtectReadOnly(void* address, U32 size, MemPageInterface& pages);
    virtual bool ProtectReadWrite(void* address, U32 size, MemPageInterface& pages);
    virtual bool QueryPages(const void* address, MemPageInterface::PageInfo& info, MemPageInterface& pages);
};
} // namespace Vimble
