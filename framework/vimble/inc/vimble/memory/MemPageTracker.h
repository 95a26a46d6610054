// Page tracking: a layer of the page-hook stack that reports allocator
// registrations and unregistrations, the block of each stack allocator, and
// page reservations and releases to the memory log (MemoryLogger). A
// framework singleton built at start-up; it installs itself when configuration
// field 72 is on. Any thread: it holds no state, the log locks itself.
#pragma once

#include "vimble/memory/MemoryPageHook.h"

namespace Vimble
{
class MemoryLogger;

class MemPageTracker : public MemoryPageHook
{
public:
    MemPageTracker();
    ~MemPageTracker() override;
    MemPageTracker(const MemPageTracker&) = delete;
    MemPageTracker& operator=(const MemPageTracker&) = delete;

    static MemPageTracker* GetInstance();

    bool RegisterAllocator(MemInterface& allocator) override;
    // A stack allocator's check logs its block and answers true.
    bool CheckAllocator(MemInterface& allocator) override;
    void UnregisterAllocator(MemInterface& allocator) override;
    // An allocator that registers by becoming the default is logged as registered.
    bool SetDefaultAllocator(MemInterface& allocator) override;
    void* AllocPages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages) override;
    void FreePages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages) override;

    bool IsInstalled() const { return m_Installed; }

private:
    void LogRegistration(const MemInterface& allocator);

    static MemPageTracker* ms_Instance;

    MemoryLogger* m_pLogger;
    bool m_Installed = false;
};
} // namespace Vimble
