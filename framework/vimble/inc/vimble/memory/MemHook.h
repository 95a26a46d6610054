// The memory-hook stack: the framework singleton through which every
// allocation, free and allocator notification passes on its way to the
// allocator. Built early in start-up with its default (bottom) hook; layers
// register on top while the framework starts and stops, when no other thread
// allocates, so the stack takes no lock.
#pragma once

#include "vimble/memory/MemoryHookDefault.h"

namespace Vimble
{
class MemHook
{
public:
    MemHook();
    ~MemHook();
    MemHook(const MemHook&) = delete;
    MemHook& operator=(const MemHook&) = delete;

    static MemHook* GetInstance();
    // The top hook, where calls enter the stack; null (after the singleton's
    // report) when the memory system is not up.
    static MemoryHook* GetHook();

    MemoryHook* GetTopHook() const { return m_pTopHook; }
    // Puts the hook on top, in front of the previous top.
    void Register(MemoryHook& hook);
    // Takes the hook out wherever it sits.
    void Unregister(MemoryHook& hook);

private:
    static MemHook* ms_Instance;

    MemoryHook* m_pTopHook = nullptr;
    MemoryHookDefault m_DefaultHook;
};
} // namespace Vimble
