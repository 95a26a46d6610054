// The address space that the system page layer (MemSysPage) hands out: one
// 4 GB reservation taken from the system when the page layer first starts and
// kept until the process ends, as the system keeps its own address space. It
// reserves whole 64 KB granules (placed by a MemPageReserve over the arena),
// commits and decommits 4096-byte pages and describes them. Any thread: one
// lock guards it, taken after the page marker's and never held while calling out.
//
// Layout: the reservation-start bits (one per granule) and the MemPageReserve
// bookkeeping fill the first granules, committed; the pages follow.
#pragma once

#include "vimble/memory/MemInterface.h"
#include "vimble/memory/MemPageReserve.h"
#include "vimble/thread/SpinLock.h"

namespace Vimble
{
class MemSysArena
{
public:
    static constexpr U64 ARENA_SIZE = U64{1} << 32;
    static constexpr U32 PAGES_PER_GRANULE = VIMBLE_MEM_ALLOCATION_GRANULARITY / VIMBLE_HW_MEM_PAGE_SIZE;

    // The arena; the first call reserves it. It is never destroyed.
    static MemSysArena& Get();
    // First byte of the arena: null before the first Get() or when the system
    // refused the reservation. No lock.
    static const U8* GetBase();

    // Reserves the granules covering size bytes: at address rounded down to a
    // granule, and only there, when address is given; else where the page
    // reserve places them (from the top with topDown). Null when there is no room.
    void* Reserve(void* address, U32 size, bool topDown);
    // Commits the pages covering [address, address + size), which must lie in one
    // reservation. Pages committed for the first time read as zero.
    bool Commit(const void* address, U32 size);
    // Gives back the memory of the pages covering [address, address + size) of
    // one reservation; size 0 from address to the end of its reservation.
    bool Decommit(const void* address, U32 size);
    // Releases the whole reservation that starts at address.
    bool Release(const void* address);
    // False outside the pages of the arena.
    bool Query(const void* address, MemPageInterface::PageInfo& info) const;
    // Changes the access of committed pages.
    bool Protect(const void* address, U32 size, bool writable);

private:
    MemSysArena();

    // Pages covering [address, address + size); false when they leave the arena.
    bool GetPageRange(const void* address, U64 size, U32& firstPage, U32& pageCount) const;
    bool IsReservationStart(U32 pageNo) const;
    void SetReservationStart(U32 pageNo, bool start);
    // First page of the reservation that holds pageNo (a page in use).
    U32 FindReservationStart(U32 pageNo) const;
    // Page after the last one of the reservation that starts at startPageNo.
    U32 FindReservationEnd(U32 startPageNo) const;
    // The pages are in use and no other reservation starts among them.
    bool LiesInOneReservation(U32 firstPage, U32 pageCount) const;

    mutable SpinLock m_Lock;
    U8* m_pBase = nullptr;
    U8* m_pReservationStarts = nullptr;
    MemPageReserve m_Pages;
};
} // namespace Vimble
