// Which registered allocator owns each 4096-byte page, so that a free needs
// only the pointer; the registry of at most 127 allocators that gives them their
// ids; and the page requests of the allocators, which it passes to their page
// interface and marks. A framework singleton built at start-up after the system
// page layer and before the page hooks. Registry changes, marking and page
// requests run under its lock; lookups by pointer take no lock (an id page never
// moves once created), so any thread may free.
//
// The id map covers the page arena of the system page layer (MemSysPage): one
// id byte per page (bits 0-6 the owner's id, bit 7 on the last page of a run,
// 255 no owner) in up to 256 id pages created on first use; a page is named by
// its offset in the arena (id page: bits 24-31, entry: bits 12-23). A page
// outside the arena, or with no id, is owned by the default allocator.
//
// Listeners hear of registry changes and failed page requests through the
// marker's notifier (at most 16 sinks per event), called after the lock was
// released.
#pragma once

#include "vimble/core/BaseNotifier.h"
#include "vimble/core/StaticNotifierSlots.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/memory/MemPageInterface.h"
#include "vimble/thread/SpinLock.h"

#include <atomic>

namespace Vimble
{
// Events 0 and 1, at most 16 sinks each.
class MemPageMarker : public BaseNotifier<MemInterface*, StaticNotifierSlots<2, 16>>
{
public:
    static constexpr U32 NUMBER_OF_INDIRECT_PAGES = 256;
    static constexpr U32 NUMBER_OF_ID_PER_PAGE = 4096;
    // Bit of an id byte set on the last page of a run.
    static constexpr U8 LAST_PAGE_OF_RUN = 0x80;

    // Events; the argument is the allocator concerned (null when a page
    // request named none).
    static constexpr S32 EVENT_REGISTRY_CHANGED = 0;
    static constexpr S32 EVENT_PAGE_REQUEST_FAILED = 1;

    // How the free-all operation releases each run.
    using FreeCallback = void (*)(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages);

    MemPageMarker();
    // Releases the id pages.
    ~MemPageMarker();
    MemPageMarker(const MemPageMarker&) = delete;
    MemPageMarker& operator=(const MemPageMarker&) = delete;

    static MemPageMarker* GetInstance();

    // Owner of the pointer's page: the default allocator for an unmarked page;
    // a report and null when there is no owner at all.
    MemInterface* GetAllocator(const void* pointer) const;
    U8 GetAllocatorId(const void* pointer) const;
    // The id marked on the pointer's page; VOID_ALLOC_ID for a page that no
    // allocator marked (the default allocator is not assumed). A heap asks it
    // before it reads the header of a block it is given.
    U8 GetMarkedAllocatorId(const void* pointer) const;
    bool IsOwned(const void* pointer) const;
    // The marked run that holds pointer: its first byte and the byte after its
    // last page; false when the pointer's page carries no id. No lock either:
    // the owner, which alone reserves and releases its runs, asks under its own.
    bool GetRunBounds(const void* pointer, const U8*& runStart, const U8*& runEnd) const;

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

    // Page requests, reached through the page hooks. Pages reserved for an
    // allocator are marked as one run and counted in its system memory; when
    // they cannot be marked they go back and the answer is null. An allocator
    // without an id gets no pages. A null answer raises EVENT_PAGE_REQUEST_FAILED.
    void* AllocPages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages);
    // PAGE_DECOMMIT passes straight to the page interface. A release with an
    // allocator clears its run first (size 0: the whole run) and releases
    // nothing when the pages are not a run of that allocator.
    void FreePages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages);
    // Releases every run of the allocator, in address order, through the free
    // callback when one is set; the allocator's system memory ends at 0.
    void FreeAllPages(MemInterface& allocator, MemPageInterface& pages);
    // The page interface's answer, with the allocation base and the size filled
    // from the marks when it left them unknown.
    bool QueryPages(const void* address, MemPageInterface::PageInfo& info, MemPageInterface& pages);
    // True when every page of [address, address + size) lies in runs of the
    // allocator and is committed: the test a heap makes before it reads the
    // header of a block it is asked to free. Asks the page interface for the
    // commit state.
    bool OwnsCommittedPages(const MemInterface& allocator, const void* address, U32 size,
                            const MemPageInterface& pages) const;

    // Setting a callback while one is set is reported; null clears it.
    void SetFreeCallback(FreeCallback callback);

    // Marks the size / 4096 pages from address as one run of the allocator.
    // Fails, leaving every page as it was, when a page lies outside the arena,
    // already has an owner or its id page cannot be created.
    bool MarkRun(const void* address, U32 size, const MemInterface& allocator);
    // Clears the marks of the allocator's run at address: size / 4096 pages, or
    // with size 0 up to the run's last page. Answers the bytes cleared; clears
    // nothing (and reports) unless every page is the allocator's.
    U32 ClearRun(const void* address, U32 size, const MemInterface& allocator);
    U32 GetIdPageCount() const;

private:
    using Guard = ScopedLock<SpinLock>;

    // Number of the arena page that holds address; false outside the arena.
    static bool GetPageNumber(const void* address, U32& pageNumber);
    static U8* GetPageAddress(U32 pageNumber);
    U8* GetIdByte(U32 pageNumber) const;
    // Pages of the run of the given id that starts at firstPage, up to the one
    // with bit 7; 0 when the run breaks off before it.
    U32 MeasureRun(U32 firstPage, U8 id) const;
    // Creates the id page of the given index, all entries 255. Under the lock.
    bool CreateIdPage(U32 pageIndex);

    static MemPageMarker* ms_Instance;

    mutable SpinLock m_Lock;
    FreeCallback m_pFreeCb = nullptr;
    std::atomic<U8*> m_IndirectTbl[NUMBER_OF_INDIRECT_PAGES];
    std::atomic<MemInterface*> m_AllocatorTbl[VIMBLE_NB_ALLOCATOR_MAX];
    U32 m_IdPageCount = 0;
    std::atomic<U8> m_DefaultAllocatorId{MemInterface::VOID_ALLOC_ID};
};
} // namespace Vimble
