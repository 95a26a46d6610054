#include "vimble/container/MBuf.h"

#include "vimble/container/MBlock.h"
#include "vimble/container/MBufPool.h"
#include "vimble/core/Assert.h"

#include <cstdint>
#include <cstring>

namespace Vimble
{
namespace
{
// Checks whose texts must stay as written (no spaces around the operator).
bool Verify(bool held, const char* condition, U32 line)
{
    if (!held)
        ReportAssert(condition, "", __FILE__, line, 0);
    return held;
}

bool LiesInside(const MBlock& block, const U8* data, U32 length)
{
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block.GetData());
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
    return start >= begin && start - begin <= block.GetSize() && length <= block.GetSize() - (start - begin);
}

MBuf* LastOf(MBuf* first)
{
    MBuf* last = first;
    while (last->GetNext())
        last = last->GetNext();
    return last;
}
} // namespace

MBuf::~MBuf()
{
    VIMBLE_ASSERT(m_mblock == 0);
}

void MBuf::Attach(U32 length, MBlock* pMBlock, U8* data)
{
    if (!Verify(pMBlock != nullptr, "pMBlock!=0", __LINE__) || !Verify(m_mblock == nullptr, "m_mblock==0", __LINE__))
        return;
    if (data && !VIMBLE_VERIFY_MSG(LiesInside(*pMBlock, data, length), "The data must lie inside the block"))
        return;
    pMBlock->AddRef();
    m_mblock = pMBlock;
    m_data = data ? data : pMBlock->GetData();
    m_length = data ? length : pMBlock->GetSize();
}

void MBuf::SetData(U32 length, U8* data)
{
    if (!Verify(m_mblock == nullptr, "m_mblock==0", __LINE__))
        return;
    if (!VIMBLE_VERIFY_MSG(data || length == 0, "Data of no address"))
        return;
    m_data = data;
    m_length = length;
}

void MBuf::SetNext(MBuf* next)
{
    if (!VIMBLE_VERIFY(m_nextMBuf == 0))
        return;
    m_nextMBuf = next;
}

MBuf* MBuf::TakeNext()
{
    MBuf* const next = m_nextMBuf;
    m_nextMBuf = nullptr;
    return next;
}

U32 MBuf::Read(void* destination, U32 n)
{
    const U32 count = n < m_length ? n : m_length;
    if (count == 0 || !VIMBLE_VERIFY(destination))
        return 0;
    std::memcpy(destination, m_data, count);
    m_data += count;
    m_length -= count;
    return count;
}

U32 MBuf::ReadChain(MBuf* first, void* destination, U32 n)
{
    U8* const target = static_cast<U8*>(destination);
    U32 copied = 0;
    for (MBuf* mbuf = first; mbuf && copied < n; mbuf = mbuf->m_nextMBuf)
        copied += mbuf->Read(target + copied, n - copied);
    return copied;
}

MBuf* MBuf::SkipChain(MBuf* first, U32 n)
{
    MBuf* consumed = nullptr;
    MBuf* mbuf = first;
    for (; mbuf && n >= mbuf->m_length; mbuf = mbuf->m_nextMBuf)
    {
        n -= mbuf->m_length;
        mbuf->m_data += mbuf->m_length;
        mbuf->m_length = 0;
        consumed = mbuf;
    }
    if (!mbuf)
        return nullptr;
    mbuf->m_data += n;
    mbuf->m_length -= n;
    if (consumed)
        consumed->m_nextMBuf = nullptr;
    return mbuf;
}

void MBuf::Link(MBuf* first, MBuf* other)
{
    if (!VIMBLE_VERIFY(first))
        return;
    MBuf* last = first;
    for (; last->m_nextMBuf; last = last->m_nextMBuf)
    {
        if (!VIMBLE_VERIFY_MSG(last != other, "The chain is already linked"))
            return;
    }
    if (!VIMBLE_VERIFY_MSG(last != other, "The chain is already linked"))
        return;
    last->m_nextMBuf = other;
}

void MBuf::Append(MBuf* first, MBuf* other)
{
    if (!VIMBLE_VERIFY(first))
        return;
    MBuf* const last = LastOf(first);
    const bool continues = other && other != last && other->m_data && last->m_mblock == other->m_mblock &&
                           last->m_data + last->m_length == other->m_data;
    if (!continues)
    {
        Link(first, other);
        return;
    }
    last->m_length += other->m_length;
    last->m_nextMBuf = other->TakeNext();
    FreeChain(other);
}

void MBuf::FreeChain(MBuf* first)
{
    // MBufs of one pool in a row go back together.
    MBuf* runFirst = first;
    U32 runCount = 0;
    for (MBuf* mbuf = first; mbuf;)
    {
        MBuf* const next = mbuf->m_nextMBuf;
        mbuf->DetachBlock();
        ++runCount;
        if (!next || next->m_pool != runFirst->m_pool)
        {
            if (VIMBLE_VERIFY_MSG(runFirst->m_pool, "An MBuf of no pool"))
                runFirst->m_pool->ReleaseChain(runFirst, mbuf, runCount);
            runFirst = next;
            runCount = 0;
        }
        mbuf = next;
    }
}

void MBuf::InitFree(MBufPool* pool)
{
    m_length = 0;
    m_mblock = nullptr;
    m_pool = pool;
    m_data = nullptr;
    m_nextMBuf = nullptr;
}

void MBuf::DetachBlock()
{
    if (m_mblock)
        m_mblock->Release();
    m_mblock = nullptr;
    m_data = nullptr;
}
} // namespace Vimble
