#include "vimble/memory/MemPageHook.h"

#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemPageMarker.h"

namespace Vimble
{
namespace
{
// The page marker's free-all releases each run here, so that every layer of
// the stack sees it.
void FreeThroughTopHook(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages)
{
    if (MemoryPageHook* const hook = MemPageHook::GetHook())
        hook->FreePages(address, size, flags, allocator, pages);
}

MemPageMarker* LiveMarker()
{
    MemPageMarker* const marker = MemPageMarker::GetInstance();
    return IsSingletonLive(marker) ? marker : nullptr;
}
} // namespace

MemPageHook* MemPageHook::ms_Instance = nullptr;

MemPageHook::MemPageHook()
{
    ms_Instance = this;
    Register(m_DefaultHook);
    if (MemPageMarker* const marker = LiveMarker())
        marker->SetFreeCallback(&FreeThroughTopHook);
}

MemPageHook::~MemPageHook()
{
    if (MemPageMarker* const marker = LiveMarker())
        marker->SetFreeCallback(nullptr);
    VIMBLE_ASSERT(GetTopHook() == &m_DefaultHook);
    while (GetTopHook() != &m_DefaultHook && GetTopHook() != nullptr)
        Unregister(*GetTopHook());
    Unregister(m_DefaultHook);
    ms_Instance = SingletonShutDownMark<MemPageHook>();
}

MemPageHook* MemPageHook::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(MemPageHook, ms_Instance);
    return ms_Instance;
}

MemoryPageHook* MemPageHook::GetHook()
{
    MemPageHook* const instance = GetInstance();
    return IsSingletonLive(instance) ? instance->GetTopHook() : nullptr;
}
} // namespace Vimble
