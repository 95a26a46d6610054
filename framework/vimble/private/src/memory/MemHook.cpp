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
    while (m_pTopHook != &m_DefaultHook && m_pTopHook != nullptr)
        Unregister(*m_pTopHook);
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
    return IsSingletonLive(instance) ? instance->m_pTopHook : nullptr;
}

void MemHook::Register(MemoryHook& hook)
{
    const bool alreadyHooked = hook.IsHooked() || &hook == m_pTopHook;
    if (alreadyHooked)
    {
        VIMBLE_ASSERT_MSG(!alreadyHooked, "Can't hook an already connected hook!");
        return;
    }
    hook.m_pNextHook = m_pTopHook;
    if (m_pTopHook)
        m_pTopHook->m_pPreviousHook = &hook;
    m_pTopHook = &hook;
}

void MemHook::Unregister(MemoryHook& hook)
{
    if (&hook != m_pTopHook && hook.m_pPreviousHook == nullptr)
        return; // not in this stack
    if (hook.m_pPreviousHook)
        hook.m_pPreviousHook->m_pNextHook = hook.m_pNextHook;
    else
        m_pTopHook = hook.m_pNextHook;
    if (hook.m_pNextHook)
        hook.m_pNextHook->m_pPreviousHook = hook.m_pPreviousHook;
    hook.m_pPreviousHook = nullptr;
    hook.m_pNextHook = nullptr;
}
} // namespace Vimble
