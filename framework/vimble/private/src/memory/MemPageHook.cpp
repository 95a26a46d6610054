#include "vimble/memory/MemPageHook.h"

#include "vimble/core/SingletonGuard.h"

namespace Vimble
{
MemPageHook* MemPageHook::ms_Instance = nullptr;

MemPageHook::MemPageHook()
{
    ms_Instance = this;
    Register(m_DefaultHook);
}

MemPageHook::~MemPageHook()
{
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
