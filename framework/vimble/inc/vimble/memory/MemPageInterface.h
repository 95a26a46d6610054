// The page interface: where allocators take whole pages. MemSysPage serves the
// process's address space, MemPageReserve a range its owner provides.
// Allocators reach it through the page hooks (MemPageHook), which mark the pages
// with the allocator that asked; each implementation says how it is locked.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
// Address-space unit of a reservation of the system page layer.
inline constexpr U32 VIMBLE_MEM_ALLOCATION_GRANULARITY = 65536;

class MemPageInterface
{
public:
    // Request flags. A null address always adds PAGE_RESERVE.
    static constexpr U32 PAGE_RESERVE = 1;
    static constexpr U32 PAGE_COMMIT = 2;
    static constexpr U32 PAGE_TOP_DOWN = 4;
    // Free flags, never both.
    static constexpr U32 PAGE_DECOMMIT = 1;
    static constexpr U32 PAGE_RELEASE = 2;
    // Page states.
    static constexpr U32 PAGE_STATE_FREE = 0;
    static constexpr U32 PAGE_STATE_RESERVED = 1;
    static constexpr U32 PAGE_STATE_COMMITTED = 3;
    // A size nobody measured.
    static constexpr U32 UNKNOWN_SIZE = 0xFFFFFFFFu;

    struct PageInfo
    {
        void* m_pBaseAddress = nullptr;    // page that holds the queried address
        void* m_pAllocationBase = nullptr; // first page of its reservation; null for free pages or when unknown
        U32 m_Size = 0;                    // bytes from the base that share its state; UNKNOWN_SIZE when unknown
        U32 m_State = PAGE_STATE_FREE;
    };

    MemPageInterface() = default;
    virtual ~MemPageInterface() = default;
    MemPageInterface(const MemPageInterface&) = delete;
    MemPageInterface& operator=(const MemPageInterface&) = delete;

    // Pages covering size bytes: reserved (PAGE_RESERVE, from the top with
    // PAGE_TOP_DOWN) and/or committed (PAGE_COMMIT). Null when refused.
    virtual void* AllocPage(void* address, U32 size, U32 flags) = 0;
    // PAGE_DECOMMIT or PAGE_RELEASE the pages at address.
    virtual void FreePage(void* address, U32 size, U32 flags) = 0;
    // Describes the pages at address; false when the interface knows nothing of it.
    virtual bool Query(const void* address, PageInfo& info) const;
    virtual bool ProtectReadOnly(void* address, U32 size);
    virtual bool ProtectReadWrite(void* address, U32 size);
    virtual bool SupportsFlags(U32 flags) const;
    // Unit in which address space is reserved.
    virtual U32 GetRegionSize() const;
    // Unit in which pages are committed.
    virtual U32 GetPageSize() const;
};
} // namespace Vimble
