// Which registered allocator owns each 4096-byte page, so that a free needs
// only the pointer, and the registry of at most 127 allocators that gives them
// their ids. A framework singleton built at start-up before the page hooks.
// Registry changes and marking run under its lock; lookups by pointer take no
// lock (an id page never moves once created), so any thread may free.
//
// The id map covers the first 4 GB of the address space: one id byte per page
// (bits 0-6 the owner's id, bit 7 on the last page of a run, 255 no owner) in up
// to 256 id pages created on first use. A page outside it, or with no id, is
// owned by the default allocator.
#pragma once

#include "vimble/memory/MemInterface.h"

#include <atomic>
#include <mutex>

namespace Vimble
{
class MemPageMarker
{
public:
    static constexpr U32 NUMBER_OF_INDIRECT_PAGES = 256;
    static constexpr U32 NUMBER_OF_ID_PER_PAGE = 4096;
    // Bit of an id byte set on the last page of a run.
    static constexpr U8 LAST_PAGE_OF_RUN = 0x80;

    MemPageMarker();
    ~MemPageMarker();
    MemPageMarker(const MemPageMarker&) = delete;
    MemPageMarker& operator=(const MemPageMarker&) = delete;

    static MemPageMarker* GetInstance();

    // Owner of the pointer's page: the default allocator for an unmarked page;
    // a report and null when there is no owner at all.
    MemInterface* GetAllocator(const void* pointer) const;
    U8 GetAllocatorId(const void* pointer) const;
    bool IsOwned(const void* pointer) const;

    // Registry. An allocator registers before it takes any page and
    // unregisters once it gave them all back.
    bool RegisterAllocator(MemInterface& allocator);
    void UnregisterAllocator(MemInterface& allocator);
    bool CheckAllocator(const MemInterface& allocator) const;
    // Registers the allocator and makes it the owner of every unmarked page.
    bool SetDefaultAllocator(MemInterface& allocator);
    MemInterface* GetAllocatorFromId(U32 id) const;
    U8 GetDefaultAllocatorId() const { return m_DefaultAllocatorId.load(std::memory_order_acquire); }
    // Bytes of the id pages plus the pages every registered allocator holds.
    U32 GetTotalSystemMemory() const;

    // Marks the size / 4096 pages from address as one run of the allocator.
    // Fails, leaving every page as it was, when a page lies outside the map,
    // already has an owner or its id page cannot be created.
    bool MarkRun(const void* address, U32 size, const MemInterface& allocator);
    // Clears the marks of the allocator's run at address: size / 4096 pages, or
    // with size 0 up to the run's last page. Answers the bytes cleared.
    U32 ClearRun(const void* address, U32 size, const MemInterface& allocator);
    U32 GetIdPageCount() const;

private:
    // Number of the page that holds address; pages above the map answer false.
    static bool GetPageNumber(const void* address, U32& pageNumber);
    U8* GetIdByte(U32 pageNumber) const;
    // Creates the id page of the given index, all entries 255. Under the lock.
    bool CreateIdPage(U32 pageIndex);

    static MemPageMarker* ms_Instance;

    mutable std::recursive_mutex m_Lock;
    std::atomic<U8*> m_IndirectTbl[NUMBER_OF_INDIRECT_PAGES];
    std::atomic<MemInterface*> m_AllocatorTbl[VIMBLE_NB_ALLOCATOR_MAX];
    U32 m_IdPageCount = 0;
    std::atomic<U8> m_DefaultAllocatorId{MemInterface::VOID_ALLOC_ID};
};
} // namespace Vimble
