// The page-hook stack: the framework singleton through which allocators
// register, unregister and take their pages. Built at start-up after the page
// marker, with its default (bottom) hook; it routes the marker's free-all
// through the top hook. Layers register while the framework starts and stops,
// so the stack takes no lock.
#pragma once

#include "vimble/memory/MemoryPageHookDefault.h"
#include "vimble/pattern/BaseHookMgr.h"

namespace Vimble
{
// Register puts a hook on top, in front of the previous top; Unregister takes
// it out wherever it sits.
class MemPageHook : public BaseHookMgr<MemoryPageHook>
{
public:
    MemPageHook();
    ~MemPageHook();
    MemPageHook(const MemPageHook&) = delete;
    MemPageHook& operator=(const MemPageHook&) = delete;

    static MemPageHook* GetInstance();
    // The top page hook; null (after the singleton's report) when the memory
    // system is not up.
    static MemoryPageHook* GetHook();

private:
    static MemPageHook* ms_Instance;

    MemoryPageHookDefault m_DefaultHook;
};
} // namespace Vimble
