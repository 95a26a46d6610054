#include "vimble/memory/MemHook.h"

#include "vimble/core/SingletonGuard.h"

namespace Vimble
{
MemHook* MemHook::ms_Instance = nullptr;

MemHook::MemHook()
{
    ms_Instance = this;
    Register(m_DefaultHook);
}

MemHook::~MemHook()
{
    VIMBLE_ASSERT(GetTopHook() == &m_DefaultHook);
    while (GetTopHook() != &m_DefaultHook && GetTopHook() != nullptr)
        Unregister(*GetTopHook());
    Unregister(m_DefaultHook);
    ms_Instance = SingletonShutDownMark<MemHook>();
}

MemHook* MemHook::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(MemHook, ms_Instance);
    return ms_Instance;
}

MemoryHook* MemHook::GetHook()
{
    MemHook* const instance = GetInstance();
    return IsSingletonLive(instance) ? instance->GetTopHook() : nullptr;
}
} // namespace Vimble
