// The MBufs of one asynchronous device: allocated in arrays, kept free on a
// lock-free stack, handed out singly or as chains and taken back as whole
// chains, so the device thread and its readers never block on each other.
// Its stacks draw nodes from the framework's MBuf node dispenser. Alloc,
// AllocChain, ReleaseChain and the counts: any thread.
#pragma once

#include "vimble/container/LockFreeStack.h"
#include "vimble/container/MBuf.h"
#include "vimble/memory/MemInterface.h"

#include <atomic>

namespace Vimble
{
class MBufPool
{
public:
    static constexpr const char* ArrayTag = "Vimble::MBufPool";
    static constexpr const char* ArraysListTag = "Vimble::MBufPool::m_mbufsArraysStartList";
    static constexpr const char* FreeListTag = "Vimble::MBufPool::m_freeMBufsList";

    // A null allocator is the framework's default allocator.
    explicit MBufPool(MemInterface* allocator = nullptr);
    MBufPool(U32 count, MemInterface* allocator = nullptr);
    // Frees the arrays: no MBuf may be out.
    ~MBufPool();
    MBufPool(const MBufPool&) = delete;
    MBufPool& operator=(const MBufPool&) = delete;

    // Adds one array of count free MBufs; false when it could not be had.
    bool AddMBufs(U32 count);

    // A free MBuf, or null with the error "OutOfMBufs" when none is left.
    MBuf* Alloc();
    // The first of count MBufs linked in order, or null with "OutOfMBufs"
    // when fewer are free (those taken go back).
    MBuf* AllocChain(U32 nbMBufsInChain);
    // Returns count MBufs from first along the links; the count-th must be
    // last. A broken chain, or one holding a free MBuf or an MBuf of another
    // pool, is a fatal error and nothing of it is returned.
    void ReleaseChain(MBuf* first, MBuf* last, U32 count);

    U32 GetTotalCount() const { return m_totalCount.load(std::memory_order_relaxed); }
    // MBufs on the free list; exact only while no other thread uses the pool.
    U32 GetFreeCount() const;
    // No usage statistic is kept in this build: always 0.
    void GetUsage(U32& usage) const { usage = 0; }
    MemInterface* GetAllocator() const { return m_pAllocator; }

private:
    // Whether count MBufs from first form a taken chain of this pool ending at last.
    bool IsReleasableChain(MBuf* first, MBuf* last, U32 count) const;

    MemInterface* m_pAllocator;
    LockFreeStack<MBuf*>* m_pMBufsArraysStartList;
    std::atomic<U32> m_totalCount{0};
    LockFreeStack<MBuf*>* m_pFreeMBufsList;
};
} // namespace Vimble
