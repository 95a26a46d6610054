// The manager of one chain of BaseHook<T> interceptors: it knows the top hook,
// where callers enter the chain. Its owner registers a default (bottom) hook
// first, which stays for the manager's lifetime; later hooks go on top. Not
// locked: chains change while no other thread calls through them.
#pragma once

#include "vimble/pattern/BaseHook.h"

namespace Vimble
{
template <typename T> class BaseHookMgr
{
public:
    BaseHookMgr() = default;
    // Hooks still registered leave the chain, so none points at a dead manager.
    ~BaseHookMgr()
    {
        while (m_pTopHook != nullptr)
            m_pTopHook->Unhook();
    }
    BaseHookMgr(const BaseHookMgr&) = delete;
    BaseHookMgr& operator=(const BaseHookMgr&) = delete;

    // The hook becomes the top and passes its calls to the former top.
    void Register(T& hook);
    // Takes the hook out wherever it sits; nothing for a hook of another chain.
    void Unregister(T& hook);

    T* GetTopHook() const { return static_cast<T*>(m_pTopHook); }

private:
    friend class BaseHook<T>;

    BaseHook<T>* m_pTopHook = nullptr;
};

template <typename T> void BaseHookMgr<T>::Register(T& hook)
{
    BaseHook<T>& link = hook;
    // A hook of another manager is connected there, and refused as such.
    if (link.CanLink(m_pTopHook, this, "!nextHook || m_HookMgr == nextHook->m_HookMgr", __FILE__, __LINE__))
        link.LinkAbove(m_pTopHook, this);
}

template <typename T> void BaseHookMgr<T>::Unregister(T& hook)
{
    BaseHook<T>& link = hook;
    if (link.m_HookMgr == this)
        link.Unhook();
}
} // namespace Vimble
