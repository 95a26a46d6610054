#include "vimble/container/MBufPool.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/core/FatalBreak.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemAllocHelper.h"
#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
namespace
{
LockFreeStack<MBuf*>* NewStack(MemInterface* allocator, const void* pool, const char* tag)
{
    return MemNew<LockFreeStack<MBuf*>>(allocator, pool, tag, "LockFreeStack<MBuf*>", __LINE__, __FILE__);
}
} // namespace

MBufPool::MBufPool(MemInterface* allocator)
    : m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
    , m_pMBufsArraysStartList(NewStack(m_pAllocator, this, ArraysListTag))
    , m_pFreeMBufsList(NewStack(m_pAllocator, this, FreeListTag))
{
}

MBufPool::MBufPool(U32 count, MemInterface* allocator)
    : MBufPool(allocator)
{
    AddMBufs(count);
}

MBufPool::~MBufPool()
{
    MBuf* array = nullptr;
    while (m_pMBufsArraysStartList && m_pMBufsArraysStartList->Pop(array))
        MemDeleteObjectArray(array, m_pAllocator, __LINE__, __FILE__);
    MemDelete(m_pMBufsArraysStartList, m_pAllocator, __LINE__, __FILE__);
    MemDelete(m_pFreeMBufsList, m_pAllocator, __LINE__, __FILE__);
}

bool MBufPool::AddMBufs(U32 count)
{
    if (!VIMBLE_VERIFY(count > 0) || !m_pMBufsArraysStartList || !m_pFreeMBufsList)
        return false;
    MBuf* const firstMBufInArray =
        MemNewObjectArray<MBuf>(count, m_pAllocator, this, ArrayTag, "MBuf", __LINE__, __FILE__);
    if (!VIMBLE_VERIFY(firstMBufInArray != 0))
        return false;
    // An array the pool could not list would never be freed.
    if (!m_pMBufsArraysStartList->Push(firstMBufInArray))
    {
        MemDeleteObjectArray(firstMBufInArray, m_pAllocator, __LINE__, __FILE__);
        return false;
    }
    U32 added = 0;
    for (; added < count; ++added)
    {
        MBuf& mbuf = firstMBufInArray[added];
        mbuf.InitFree(this);
        if (!m_pFreeMBufsList->Push(&mbuf))
            break;
    }
    m_totalCount.fetch_add(added, std::memory_order_relaxed);
    return added == count;
}

MBuf* MBufPool::Alloc()
{
    MBuf* mbuf = nullptr;
    if (!m_pFreeMBufsList || !m_pFreeMBufsList->Pop(mbuf))
    {
        Error::Set(Error::OutOfMBufs);
        return nullptr;
    }
    mbuf->m_isFree = false;
    return mbuf;
}

MBuf* MBufPool::AllocChain(U32 nbMBufsInChain)
{
    if (!VIMBLE_VERIFY(nbMBufsInChain > 0))
        return nullptr;
    MBuf* const first = Alloc();
    MBuf* last = first;
    for (U32 taken = 1; last && taken < nbMBufsInChain; ++taken)
    {
        MBuf* const next = Alloc();
        if (!next)
        {
            ReleaseChain(first, last, taken);
            return nullptr;
        }
        last->m_nextMBuf = next;
        last = next;
    }
    return first;
}

void MBufPool::ReleaseChain(MBuf* first, MBuf* last, U32 count)
{
    if (count == 0 || !m_pFreeMBufsList || !IsReleasableChain(first, last, count))
        return;
    MBuf* mbuf = first;
    for (U32 released = 0; released < count; ++released)
    {
        // Once pushed, the MBuf may be taken by another thread at once.
        MBuf* const next = mbuf->m_nextMBuf;
        mbuf->InitFree(this);
        mbuf->m_isFree = true;
        m_pFreeMBufsList->Push(mbuf);
        mbuf = next;
    }
}

bool MBufPool::IsReleasableChain(MBuf* first, MBuf* last, U32 count) const
{
    MBuf* mbuf = first;
    for (U32 walked = 1;; ++walked)
    {
        if (!VIMBLE_VERIFY_FATAL(mbuf != 0, "The chain is shorter than its count") ||
            !VIMBLE_VERIFY_FATAL(mbuf->m_pool == this, "The MBuf belongs to another pool") ||
            !VIMBLE_VERIFY_FATAL(!mbuf->m_isFree, "The MBuf was released already"))
            return false;
        if (walked == count)
            return VIMBLE_VERIFY_FATAL(mbuf == last, "The chain doesn't end at its last MBuf");
        mbuf = mbuf->m_nextMBuf;
    }
}

U32 MBufPool::GetFreeCount() const
{
    const S32 count = m_pFreeMBufsList ? m_pFreeMBufsList->GetCount() : 0;
    return count > 0 ? static_cast<U32>(count) : 0;
}
} // namespace Vimble
