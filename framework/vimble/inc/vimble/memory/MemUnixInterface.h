// Base of allocators written against Unix primitives: a program break that
// grows and shrinks (Sbrk), extra regions (SbrkNewRegion) and mapped blocks
// (Mmap, Munmap). Every page comes from the page hooks, marked as this
// allocator's, so frees by pointer find the allocator built on it. Keeps one
// record per reservation, newest first. No lock of its own: the allocator built
// on it serialises the calls.
#pragma once

#include "vimble/memory/MemInterface.h"
#include "vimble/memory/MemPageInterface.h"

namespace Vimble
{
class MemUnixInterface : public MemInterface
{
public:
    // Registers with the page hooks and reads the page interface's sizes.
    explicit MemUnixInterface(MemPageInterface& pages);
    // Reports regions still held ("m_RegionList == 0"), gives back any page
    // still held, then unregisters.
    ~MemUnixInterface() override;

    // What the primitives answer on failure: all bits set.
    static void* Failure() { return reinterpret_cast<void*>(~std::uintptr_t{0}); }

    // Moves the break by increment bytes and answers the previous break (or,
    // when growth needed a reservation elsewhere, the start of that region).
    // Growth commits whole pages and reserves whole regions, beside the current
    // one when the page interface has room there; shrinking decommits the
    // pages above the new break and releases regions left entirely.
    void* Sbrk(S32 increment);
    // A region of its own of at least 64 KB, reserved and committed anywhere;
    // answers its start. 0 answers the break of the newest region.
    void* SbrkNewRegion(S32 size);
    // Reserves and commits size bytes (whole pages) at hint, or anywhere when
    // hint is null, from the top when the page interface can.
    void* Mmap(void* hint, U32 size);
    void Munmap(void* address, U32 size);
    // Announces the allocator's end to the memory hooks, forgets every region
    // and gives back all its pages.
    void ReleaseAll();

    const char* GetName() const override;

protected:
    MemPageInterface& GetPageInterface() const { return m_Pages; }

private:
    struct Region
    {
        U8* m_TopAllocated; // the break
        U8* m_TopCommitted; // end of the committed pages
        U8* m_TopReserved;  // end of the reservation
        U32 m_ReserveSize;  // bytes reserved; 0 for the record of no reservation
        Region* m_pNext;    // the region reserved before
        U8* GetStart() const { return m_TopReserved - m_ReserveSize; }
    };

    // Reports broken invariants of the newest region; false when one is broken.
    bool CheckRegionList() const;
    void* Grow(U32 increment);
    void* Shrink(U32 decrement);
    // Commits size bytes at exactly address.
    bool CommitAt(U8* address, U32 size);
    // Through the page hooks, naming this allocator.
    void FreePages(void* address, U32 size, U32 flags);
    // Reserves size bytes at exactly address, or anywhere when address is null.
    U8* ReserveAt(U8* address, U32 size);
    // A region-aligned free block of size bytes at or above from; null when the
    // page interface tells of none.
    U8* FindFreeBlock(U8* from, U32 size, bool exactlyAtFrom);
    // Region records live in pages of this allocator, on a free list.
    Region* NewRegion();
    void FreeRegion(Region* region);

    MemPageInterface& m_Pages;
    Region* m_RegionList = nullptr;
    Region* m_pFreeRegions = nullptr;
    U32 m_PageSize;
    U32 m_RegionSize;
    bool m_bTopDown;
};
} // namespace Vimble
