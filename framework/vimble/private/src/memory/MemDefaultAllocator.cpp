#include "vimble/memory/MemDefaultAllocator.h"

#include "vimble/core/SingletonGuard.h"

namespace Vimble
{
MemDefaultAllocator* MemDefaultAllocator::ms_Instance = nullptr;

MemDefaultAllocator::MemDefaultAllocator() : MemSysAlloc(true)
{
    ms_Instance = this;
}

MemDefaultAllocator::~MemDefaultAllocator()
{
    ms_Instance = SingletonShutDownMark<MemDefaultAllocator>();
}

MemDefaultAllocator* MemDefaultAllocator::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(MemDefaultAllocator, ms_Instance);
    return ms_Instance;
}
} // namespace Vimble
