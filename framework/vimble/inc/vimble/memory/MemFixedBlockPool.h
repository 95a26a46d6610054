// A pool of blocks of one size, cut from runs of pages and reused last freed
// first; the pages go back only when the pool is destroyed. The general heap
// keeps its 24-byte segment records here. It offers the calls of the
// fixed-size allocator (Alloc, Free) so that one can take its place; unlike
// it, it takes its pages straight from the platform and takes no lock: its
// owner serialises every call.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class MemFixedBlockPool
{
public:
    // blockSize is rounded up to alignment (a power of two, at most 16).
    MemFixedBlockPool(U32 blockSize, U32 alignment);
    ~MemFixedBlockPool();
    MemFixedBlockPool(const MemFixedBlockPool&) = delete;
    MemFixedBlockPool& operator=(const MemFixedBlockPool&) = delete;

    // One block; null when size is 0 or above the block size, or when no
    // pages can be had.
    void* Alloc(U32 size);
    // Null is ignored.
    void Free(void* block);

    U32 GetBlockSize() const { return m_BlockSize; }
    // Bytes of pages the pool holds.
    U32 GetPageBytes() const { return m_PageBytes; }

private:
    struct FreeBlock
    {
        FreeBlock* m_Next;
    };
    struct PageRun
    {
        PageRun* m_Previous;
    };

    bool TakePageRun();

    U32 m_BlockSize;
    U32 m_Alignment;
    U32 m_PageBytes = 0;
    PageRun* m_NewestRun = nullptr;
    U8* m_FreeArea = nullptr;
    U32 m_FreeAreaBytes = 0;
    FreeBlock* m_FreeList = nullptr;
};
} // namespace Vimble
