// Test helper: a page hook that records every page request and page free
// passing through it, then passes the call on. Installs itself on top of the
// page-hook stack for its lifetime.
#pragma once

#include "vimble/memory/MemoryPageHook.h"

#include <string>
#include <vector>

namespace VimbleTest
{
struct PageHookCall
{
    std::string slot; // "AllocPages", "FreePages"
    void* address;    // address asked for (AllocPages) or freed (FreePages)
    Vimble::U32 size;
    Vimble::U32 flags;
    const Vimble::MemInterface* allocator;
    void* result; // AllocPages only
};

class RecordingPageHook : public Vimble::MemoryPageHook
{
public:
    RecordingPageHook();
    ~RecordingPageHook() override;

    void* AllocPages(void* address, Vimble::U32 size, Vimble::U32 flags, Vimble::MemInterface* allocator,
                     Vimble::MemPageInterface& pages) override;
    void FreePages(void* address, Vimble::U32 size, Vimble::U32 flags, Vimble::MemInterface* allocator,
                   Vimble::MemPageInterface& pages) override;

    const std::vector<PageHookCall>& Calls() const { return m_Calls; }
    void Clear() { m_Calls.clear(); }

private:
    std::vector<PageHookCall> m_Calls;
};
} // namespace VimbleTest
