#include "vimble/memory/BaseClassAllocator.h"

#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
BaseClassAllocator::BaseClassAllocator(MemInterface* allocator)
    : m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
{
}
} // namespace Vimble
