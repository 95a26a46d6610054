// The memory-hook stack: the framework singleton through which every
// allocation, free and allocator notification passes on its way to the
// allocator. Built early in start-up with its default (bottom) hook; layers
// register on top while the framework starts and stops, when no other thread
// allocates, so the stack takes no lock.
#pragma once

#include "vimble/memory/MemoryHookDefault.h"
#include "vimble/pattern/BaseHookMgr.h"

namespace Vimble
{
// Register puts a hook on top, in front of the previous top; Unregister takes
// it out wherever it sits.
class MemHook : public BaseHookMgr<MemoryHook>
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

private:
    static MemHook* ms_Instance;

    MemoryHookDefault m_DefaultHook;
};
} // namespace Vimble
