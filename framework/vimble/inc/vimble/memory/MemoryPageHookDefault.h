// The bottom of the page-hook stack: passes each operation to the page marker.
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
};
} // namespace Vimble
