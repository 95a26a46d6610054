#include "vimble/memory/MemDefaultAllocator.h"

#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemPageHook.h"

namespace Vimble
{
MemDefaultAllocator* MemDefaultAllocator::ms_Instance = nullptr;

MemDefaultAllocator::MemDefaultAllocator()
{
    if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
        pageHook->SetDefaultAllocator(*this);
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
