#include "vimble/memory/MemPageTracker.h"

#include "vimble/core/Config.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/logging/MemoryLogger.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemStackInterface.h"

#include <cstring>

namespace Vimble
{
MemPageTracker* MemPageTracker::ms_Instance = nullptr;

namespace
{
bool IsStackAllocator(const MemInterface& allocator)
{
    const char* const name = allocator.GetName();
    return name && (std::strcmp(name, "Vimble Stack Allocator") == 0 ||
                    std::strcmp(name, "Vimble Double Stack Allocator") == 0);
}

// Reports an allocator without an id; false then.
bool CheckId(const MemInterface& Allocator)
{
    return VIMBLE_VERIFY(Allocator.GetId() < VIMBLE_NB_ALLOCATOR_MAX);
}
} // namespace

MemPageTracker::MemPageTracker()
    : m_pLogger(MemoryLogger::GetInstance())
{
    ms_Instance = this;
    if (GetConfig()->m_MemPageTracking == VIMBLE_CFG_ON && IsSingletonLive(m_pLogger))
    {
        MemPageHook::GetInstance()->Register(*this);
        m_Installed = true;
    }
}

MemPageTracker::~MemPageTracker()
{
    if (m_Installed)
        MemPageHook::GetInstance()->Unregister(*this);
    m_Installed = false;
    ms_Instance = SingletonShutDownMark<MemPageTracker>();
}

MemPageTracker* MemPageTracker::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(MemPageTracker, ms_Instance);
    return ms_Instance;
}

bool MemPageTracker::RegisterAllocator(MemInterface& allocator)
{
    const bool registered = MemoryPageHook::RegisterAllocator(allocator);
    if (registered)
        LogRegistration(allocator);
    return registered;
}

bool MemPageTracker::SetDefaultAllocator(MemInterface& allocator)
{
    const bool wasRegistered = allocator.GetId() != MemInterface::VOID_ALLOC_ID;
    const bool registered = MemoryPageHook::SetDefaultAllocator(allocator);
    if (registered && !wasRegistered)
        LogRegistration(allocator);
    return registered;
}

void MemPageTracker::LogRegistration(const MemInterface& allocator)
{
    if (CheckId(allocator))
        m_pLogger->LogAllocator(allocator.GetId(), allocator.GetName(), allocator.GetVersion(),
                                allocator.GetOverheadMin(), allocator.GetOverheadMax());
}

bool MemPageTracker::CheckAllocator(MemInterface& allocator)
{
    const auto* const stack = dynamic_cast<const MemStackInterface*>(&allocator);
    if (!stack || !IsStackAllocator(allocator))
        return MemoryPageHook::CheckAllocator(allocator);
    if (CheckId(allocator))
        m_pLogger->LogStackRange(allocator.GetId(), stack->GetMemoryBlock(), stack->GetMemoryBlockEnd());
    return true;
}

void MemPageTracker::UnregisterAllocator(MemInterface& allocator)
{
    if (CheckId(allocator))
        m_pLogger->LogAllocator(allocator.GetId(), "Unregister", "", 0, 0);
    MemoryPageHook::UnregisterAllocator(allocator);
}

void* MemPageTracker::AllocPages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages)
{
    void* const result = MemoryPageHook::AllocPages(address, size, flags, allocator, pages);
    if (!address || (flags & MemPageInterface::PAGE_RESERVE) != 0)
    {
        const U8 id = allocator && CheckId(*allocator) ? allocator->GetId() : MemInterface::VOID_ALLOC_ID;
        m_pLogger->LogPageAlloc(result, size, id);
    }
    return result;
}

void MemPageTracker::FreePages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages)
{
    if ((flags & MemPageInterface::PAGE_RELEASE) != 0)
        m_pLogger->LogPageFree(address);
    MemoryPageHook::FreePages(address, size, flags, allocator, pages);
}
} // namespace Vimble
