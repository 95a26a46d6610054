#include "vimble/memory/MemAllocFixedBase.h"

#include "vimble/core/Assert.h"
#include "vimble/core/System.h"
#include "vimble/memory/MemHook.h"
#include "vimble/thread/ScopedLock.h"

#include "MemSizeMath.h"

namespace Vimble
{
namespace
{
bool Verify(bool held, const char* condition, const char* message, U32 line)
{
    if (!held)
        ReportAssert(condition, message, __FILE__, line, 0);
    return held;
}
} // namespace

MemAllocFixedBase::MemAllocFixedBase(U32 blockSize, U32 alignment, MemPageInterface& pages)
    : m_pPages(&pages)
{
    const U64 blockPages = SetBlockSize(blockSize, alignment);
    SetPageSizeIncrement(blockPages == 0 ? DEFAULT_PAGE_INCREMENT : blockPages * DEFAULT_PAGE_INCREMENT + 8);
}

MemAllocFixedBase::MemAllocFixedBase(U32 blockSize, U32 alignment, U32 pageIncrement, MemPageInterface& pages)
    : m_pPages(&pages)
{
    if (!Verify(pageIncrement >= 1, "PageIncrement >= 1", "", __LINE__))
        pageIncrement = 1;
    const U64 blockPages = SetBlockSize(blockSize, alignment);
    SetPageSizeIncrement(blockPages == 0 ? pageIncrement : (blockPages + 1) * pageIncrement);
}

U64 MemAllocFixedBase::SetBlockSize(U32 blockSize, U32 alignment)
{
    if (!Verify(MemSize::IsPowerOf2(alignment), "IsPowerOf2(Alignment)", "", __LINE__))
        alignment = sizeof(Address);
    // Blocks are cut from page-aligned runs: no stronger alignment can be kept.
    if (!Verify(alignment <= VIMBLE_HW_MEM_PAGE_SIZE, "Alignment <= VIMBLE_HW_MEM_PAGE_SIZE", "", __LINE__))
        alignment = VIMBLE_HW_MEM_PAGE_SIZE;
    m_Alignment = alignment;

    // A free block holds the link to the next one.
    if (!Verify(blockSize >= sizeof(Address), "BlockSize >= sizeof(Address)", "", __LINE__))
        blockSize = sizeof(Address);
    const U64 rounded = MemSize::RoundUp(blockSize, alignment);
    if (!Verify(rounded <= MemSize::MAX_PAGE_ALIGNED_SIZE, "m_BlockSize <= MAX_PAGE_ALIGNED_SIZE",
                "The block size does not fit a run of pages", __LINE__))
        return 0;
    m_BlockSize = static_cast<U32>(rounded);
    // Only blocks larger than a page take more pages per chunk.
    return m_BlockSize > VIMBLE_HW_MEM_PAGE_SIZE ? m_BlockSize / VIMBLE_HW_MEM_PAGE_SIZE : 0;
}

void MemAllocFixedBase::SetPageSizeIncrement(U64 pages)
{
    // Capped at the largest 32-bit run, which still holds a block of any size
    // SetBlockSize accepted.
    const U64 bytes = pages * VIMBLE_HW_MEM_PAGE_SIZE;
    m_PageSizeIncrement =
        static_cast<U32>(bytes < MemSize::MAX_PAGE_ALIGNED_SIZE ? bytes : MemSize::MAX_PAGE_ALIGNED_SIZE);
}

U32 MemAllocFixedBase::GetPageSizeIncrement() const
{
    ScopedLock<SpinLock> lock(m_Lock);
    return m_PageSizeIncrement;
}

void MemAllocFixedBase::AnnounceDestruction()
{
    if (MemoryHook* const hook = MemHook::GetHook())
        hook->OnAllocatorDestroy(*this);
}

void* MemAllocFixedBase::AllocAligned(U32 size, U32 alignment)
{
    if (size == 0 || !Verify(MemSize::IsPowerOf2(alignment), "IsPowerOf2(Alignment)", "", __LINE__) ||
        alignment > m_Alignment)
        return nullptr;
    void* const pReturn = Alloc(size);
    VIMBLE_ASSERT(VIMBLE_PTR_ALIGNED(pReturn, alignment));
    return pReturn;
}

void* MemAllocFixedBase::Realloc(void* pointer, U32 size)
{
    if (!pointer)
        return Alloc(size);
    if (size == 0)
    {
        Free(pointer);
        return nullptr;
    }
    // Never served beyond the block: the caller keeps its block.
    if (!Verify(size <= m_BlockSize, "Size <= m_BlockSize", "", __LINE__))
        return nullptr;
    return pointer;
}

void* MemAllocFixedBase::ReallocAligned(void* pointer, U32 size, U32 alignment)
{
    if (!pointer)
        return AllocAligned(size, alignment);
    if (size == 0)
    {
        Free(pointer);
        return nullptr;
    }
    if (!Verify(size <= m_BlockSize, "Size <= m_BlockSize", "", __LINE__) ||
        !Verify(MemSize::IsPowerOf2(alignment), "IsPowerOf2(Alignment)", "", __LINE__))
        return nullptr;
    return VIMBLE_PTR_ALIGNED(pointer, alignment) ? pointer : nullptr;
}

U32 MemAllocFixedBase::GetSize(const void*, U32* overhead) const
{
    if (overhead)
        *overhead = 0;
    return m_BlockSize;
}
} // namespace Vimble
