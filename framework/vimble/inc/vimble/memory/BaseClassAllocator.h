// Root of the framework classes that allocate on their own behalf: it keeps the
// allocator they were given, or the framework's default allocator when none
// was. Set once at construction; reading it takes no lock.
#pragma once

#include "vimble/core/BaseClass.h"
#include "vimble/memory/MemInterface.h"

namespace Vimble
{
class BaseClassAllocator : public BaseClass
{
public:
    // Null takes the default allocator (the memory system must be started).
    explicit BaseClassAllocator(MemInterface* allocator = nullptr);

    MemInterface* GetAllocator() const { return m_pAllocator; }

private:
    MemInterface* m_pAllocator;
};
} // namespace Vimble
