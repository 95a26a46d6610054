// Common part of the fixed-size allocators MemAllocFixed and
// MemAllocFixedWithFree: blocks of one size (rounded up to the alignment) cut
// from runs of pages taken through the page hooks, the size of those runs and
// the allocator's recursive spin lock. Every operation takes the lock, so any
// thread may call.
#pragma once

#include "vimble/memory/MemInterface.h"
#include "vimble/thread/SpinLock.h"

#include <cstdint>

namespace Vimble
{
class MemPageInterface;

// An address held as an integer; the smallest block of a fixed-size allocator
// holds one.
using Address = std::uintptr_t;

class MemAllocFixedBase : public MemInterface
{
public:
    // Pages taken at a time by default (more for blocks larger than a page).
    static constexpr U32 DEFAULT_PAGE_INCREMENT = 8;

    // Size 0, or an alignment the allocator cannot promise, gives null.
    void* AllocAligned(U32 size, U32 alignment) override;
    // Null pointer: a new block; size 0: frees the block and answers null;
    // otherwise the block itself, which holds any size up to the block size.
    void* Realloc(void* pointer, U32 size) override;
    void* ReallocAligned(void* pointer, U32 size, U32 alignment) override;

    U32 GetMaxAllocationSize() const override { return m_BlockSize; }
    // The block size, overhead 0.
    U32 GetSize(const void* pointer, U32* overhead) const override;
    U32 GetAlignment() const override { return m_Alignment; }

    U32 GetBlockSize() const { return m_BlockSize; }
    // Bytes taken from the page layer at a time.
    U32 GetPageSizeIncrement() const;
    MemPageInterface& GetPageInterface() const { return *m_pPages; }

protected:
    // Takes DEFAULT_PAGE_INCREMENT pages at a time, or (block / page) x 8 + 8
    // pages for blocks larger than a page.
    MemAllocFixedBase(U32 blockSize, U32 alignment, MemPageInterface& pages);
    // Takes pageIncrement pages at a time, or (block / page + 1) x pageIncrement
    // pages for blocks larger than a page.
    MemAllocFixedBase(U32 blockSize, U32 alignment, U32 pageIncrement, MemPageInterface& pages);

    // Tells the memory hooks that the allocator goes (the bottom hook marks it
    // ready to destroy).
    void AnnounceDestruction();

    MemPageInterface* m_pPages;
    // The requested size rounded up to the alignment; 0 when no block can be
    // served (a size the page layer cannot hold).
    U32 m_BlockSize = 0;
    U32 m_PageSizeIncrement = 0;
    mutable SpinLock m_Lock;
    U32 m_Alignment = 0;

private:
    // Checks the alignment and the block size and sets m_BlockSize; answers the
    // block size in pages, rounded down.
    U64 SetBlockSize(U32 blockSize, U32 alignment);
    void SetPageSizeIncrement(U64 pages);
};
} // namespace Vimble
