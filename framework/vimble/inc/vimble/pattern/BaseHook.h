// One link of a chain of interceptors of the interface T, which derives from
// BaseHook<T>. Calls enter at the top hook of a BaseHookMgr<T>; each hook does
// its work and passes the call to its next hook, the bottom hook does the real
// work. Neither hooks nor managers lock: owners change a chain when no other
// thread calls through it.
#pragma once

#include "vimble/core/Assert.h"

namespace Vimble
{
template <typename T> class BaseHookMgr;

template <typename T> class BaseHook
{
public:
    BaseHook(const BaseHook&) = delete;
    BaseHook& operator=(const BaseHook&) = delete;

    // Links this hook directly above nextHook, which then receives its calls.
    // Hooked over the top of a manager's chain (or into an empty manager), it
    // becomes the top.
    void Hook(T* nextHook);
    // Links this hook directly below prevHook; the top does not change.
    void HookAfter(T* prevHook);
    // Takes this hook out of its chain; the hooks around it join up.
    void Unhook();

    bool IsHooked() const { return m_pPreviousHook != nullptr || m_pNextHook != nullptr; }
    // The hook above (nearer the top), or null.
    T* GetPreviousHook() const { return AsHook(m_pPreviousHook); }
    // The hook below, to which calls are passed, or null at the bottom.
    T* GetNextHook() const { return AsHook(m_pNextHook); }
    BaseHookMgr<T>* GetHookMgr() const { return m_HookMgr; }

protected:
    BaseHook() = default;
    // A hook destroyed while linked leaves its chain first.
    ~BaseHook() { Unhook(); }

private:
    friend class BaseHookMgr<T>;

    static T* AsHook(BaseHook* link) { return static_cast<T*>(link); }
    static BaseHook* AsLink(T* hook) { return hook; }

    // In a manager's chain as its top, or linked to another hook.
    bool IsConnected() const { return IsHooked() || (m_HookMgr != nullptr && m_HookMgr->m_pTopHook == this); }
    // Reports the conditions that forbid linking next to other (which belongs
    // to manager); false when one failed.
    bool CanLink(const BaseHook* other, const BaseHookMgr<T>* manager, const char* sameManagerCondition,
                 const char* file, U32 line) const;
    void LinkAbove(BaseHook* nextHook, BaseHookMgr<T>* manager);

    // Links are kept as BaseHook so that a hook being destroyed never needs to
    // be seen as a T.
    BaseHook* m_pPreviousHook = nullptr;
    BaseHook* m_pNextHook = nullptr;
    BaseHookMgr<T>* m_HookMgr = nullptr;
};

template <typename T>
bool BaseHook<T>::CanLink(const BaseHook* other, const BaseHookMgr<T>* manager, const char* sameManagerCondition,
                          const char* file, U32 line) const
{
    bool canLink = true;
    if (other != nullptr && manager != other->m_HookMgr)
    {
        ReportAssert(sameManagerCondition, "Hooks can only be in one list(BaseHookMgr) at a time", file, line, 0);
        canLink = false;
    }
    if (IsConnected())
    {
        ReportAssert("!IsHooked()", "Can't hook an already connected hook!", file, line, 0);
        canLink = false;
    }
    if (canLink && other == this)
    {
        ReportAssert("other != this", "A hook can't be linked to itself", file, line, 0);
        canLink = false;
    }
    return canLink;
}

template <typename T> void BaseHook<T>::LinkAbove(BaseHook* nextHook, BaseHookMgr<T>* manager)
{
    if (manager != nullptr && manager->m_pTopHook == nextHook)
        manager->m_pTopHook = this;
    if (nextHook != nullptr)
    {
        m_pPreviousHook = nextHook->m_pPreviousHook;
        if (m_pPreviousHook != nullptr)
            m_pPreviousHook->m_pNextHook = this;
        nextHook->m_pPreviousHook = this;
    }
    m_pNextHook = nextHook;
    m_HookMgr = manager;
}

template <typename T> void BaseHook<T>::Hook(T* nextHook)
{
    BaseHook* const next = AsLink(nextHook);
    BaseHookMgr<T>* const manager = m_HookMgr != nullptr || next == nullptr ? m_HookMgr : next->m_HookMgr;
    if (CanLink(next, manager, "!nextHook || m_HookMgr == nextHook->m_HookMgr", __FILE__, __LINE__))
        LinkAbove(next, manager);
}

template <typename T> void BaseHook<T>::HookAfter(T* prevHook)
{
    BaseHook* const previous = AsLink(prevHook);
    BaseHookMgr<T>* const manager = m_HookMgr != nullptr || previous == nullptr ? m_HookMgr : previous->m_HookMgr;
    if (!CanLink(previous, manager, "!prevHook || m_HookMgr == prevHook->m_HookMgr", __FILE__, __LINE__))
        return;
    if (previous != nullptr)
    {
        m_pNextHook = previous->m_pNextHook;
        if (m_pNextHook != nullptr)
            m_pNextHook->m_pPreviousHook = this;
        previous->m_pNextHook = this;
    }
    m_pPreviousHook = previous;
    m_HookMgr = manager;
}

template <typename T> void BaseHook<T>::Unhook()
{
    // Also when this hook is the only one of its manager, so that the manager
    // never keeps a hook that left it.
    if (m_HookMgr != nullptr && m_HookMgr->m_pTopHook == this)
        m_HookMgr->m_pTopHook = m_pNextHook;
    if (m_pNextHook != nullptr)
        m_pNextHook->m_pPreviousHook = m_pPreviousHook;
    if (m_pPreviousHook != nullptr)
        m_pPreviousHook->m_pNextHook = m_pNextHook;
    m_pPreviousHook = nullptr;
    m_pNextHook = nullptr;
    m_HookMgr = nullptr;
}
} // namespace Vimble

// Hooks and their manager are used together.
#include "vimble/pattern/BaseHookMgr.h"
