#include "vimble/memory/MemFixedBlockPool.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"

namespace Vimble
{
namespace
{
// Pages taken at a time, as the fixed-size allocator does.
constexpr U32 RUN_BYTES = 8 * 4096;

U32 AlignUp(U32 value, U32 alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}
} // namespace

MemFixedBlockPool::MemFixedBlockPool(U32 blockSize, U32 alignment)
    : m_BlockSize(AlignUp(blockSize < sizeof(FreeBlock) ? U32{sizeof(FreeBlock)} : blockSize, alignment))
    , m_Alignment(alignment)
{
    VIMBLE_ASSERT(alignment != 0 && (alignment & (alignment - 1)) == 0 && alignment <= 16);
    VIMBLE_ASSERT(m_BlockSize <= RUN_BYTES / 2);
}

MemFixedBlockPool::~MemFixedBlockPool()
{
    while (PageRun* const run = m_NewestRun)
    {
        m_NewestRun = run->m_Previous;
        Platform::UnmapPages(run, RUN_BYTES);
    }
}

bool MemFixedBlockPool::TakePageRun()
{
    U8* const pages = static_cast<U8*>(Platform::MapPages(RUN_BYTES));
    if (!pages)
        return false;
    PageRun* const run = reinterpret_cast<PageRun*>(pages);
    run->m_Previous = m_NewestRun;
    m_NewestRun = run;
    m_PageBytes += RUN_BYTES;
    const U32 headerBytes = AlignUp(sizeof(PageRun), m_Alignment);
    m_FreeArea = pages + headerBytes;
    m_FreeAreaBytes = RUN_BYTES - headerBytes;
    return true;
}

void* MemFixedBlockPool::Alloc(U32 size)
{
    if (size == 0 || size > m_BlockSize)
    {
        VIMBLE_ASSERT(size <= m_BlockSize);
        return nullptr;
    }
    if (FreeBlock* const block = m_FreeList)
    {
        m_FreeList = block->m_Next;
        return block;
    }
    if (m_FreeAreaBytes < m_BlockSize && !TakePageRun())
        return nullptr;
    void* const block = m_FreeArea;
    m_FreeArea += m_BlockSize;
    m_FreeAreaBytes -= m_BlockSize;
    return block;
}

void MemFixedBlockPool::Free(void* block)
{
    if (!block)
        return;
    FreeBlock* const freed = static_cast<FreeBlock*>(block);
    freed->m_Next = m_FreeList;
    m_FreeList = freed;
}
} // namespace Vimble
