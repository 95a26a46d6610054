// Root of every allocator of the memory system. It carries no state; its two
// queries have no caller and answer false unless an allocator overrides them.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class MemBaseInterface
{
public:
    virtual ~MemBaseInterface() = default;

    virtual bool HasProperty(U32 group, U32 value) const { return false; }
    virtual bool HasCapability(U32 group, U32 value) const { return false; }

protected:
    MemBaseInterface() = default;
    MemBaseInterface(const MemBaseInterface&) = default;
    MemBaseInterface& operator=(const MemBaseInterface&) = default;
};
} // namespace Vimble
