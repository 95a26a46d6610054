// One layer of the page-hook stack kept by MemPageHook. Registry operations of
// the allocators enter at the top page hook; each operation of this base passes
// the call to the hook below, and the bottom hook (MemoryPageHookDefault) calls
// the page marker. Page trackers derive from it; the stack takes no lock.
#pragma once

#include "vimble/core/Types.h"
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
};
} // namespace Vimble
