#include "vimble/memory/MemAllocFixed.h"

#include "vimble/core/Assert.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/thread/ScopedLock.h"

#include "MemSizeMath.h"

#include <cstring>

namespace Vimble
{
namespace
{
// A free block starts with the address of the next free block xor-ed with this
// key, so that live data seldom decodes to a plausible link: only a block that
// does is looked for on the free list before a free is refused as a double free.
constexpr Address FREE_LINK_KEY = 0xF4EEB10C5EEDF4EDull;

constexpr U32 CHUNK_FLAGS = MemPageInterface::PAGE_COMMIT | MemPageInterface::PAGE_TOP_DOWN;

bool Verify(bool held, const char* condition, const char* message, U32 line)
{
    if (!held)
        ReportAssert(condition, message, __FILE__, line, 0);
    return held;
}

// Blocks may be aligned to less than an address: copy the word.
void* ReadLink(const void* block)
{
    Address raw = 0;
    std::memcpy(&raw, block, sizeof raw);
    return reinterpret_cast<void*>(raw ^ FREE_LINK_KEY);
}

void WriteLink(void* block, const void* next)
{
    const Address raw = reinterpret_cast<Address>(next) ^ FREE_LINK_KEY;
    std::memcpy(block, &raw, sizeof raw);
}

// A block handed out reads as live until its owner writes to it.
void ClearLink(void* block)
{
    std::memset(block, 0, sizeof(Address));
}
} // namespace

MemAllocFixed::MemAllocFixed(U32 blockSize, U32 alignment, MemPageInterface& pages)
    : MemAllocFixedBase(blockSize, alignment, pages)
{
    Register();
}

MemAllocFixed::MemAllocFixed(U32 blockSize, U32 alignment, U32 pageIncrement, MemPageInterface& pages)
    : MemAllocFixedBase(blockSize, alignment, pageIncrement, pages)
{
    Register();
}

void MemAllocFixed::Register()
{
    if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
        pageHook->RegisterAllocator(*this);
}

MemAllocFixed::~MemAllocFixed()
{
    AnnounceDestruction();
    if (GetId() == VOID_ALLOC_ID)
        return; // never registered: it holds no page
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    if (!pageHook)
        return;
    {
        ScopedLock<SpinLock> lock(m_Lock);
        pageHook->FreeAllPages(*this, *m_pPages);
        m_FreeArea = nullptr;
        m_FreeAreaBytes = 0;
        m_pFreeList = nullptr;
    }
    pageHook->UnregisterAllocator(*this);
}

const char* MemAllocFixed::GetName() const
{
    return "Vimble Fixed-Size Allocator";
}

const char* MemAllocFixed::GetVersion() const
{
    return "1.00";
}

void* MemAllocFixed::Alloc(U32 size)
{
    if (!Verify(size <= m_BlockSize, "Size <= m_BlockSize", "", __LINE__) || size == 0)
        return nullptr;

    ScopedLock<SpinLock> lock(m_Lock);
    if (void* const block = m_pFreeList)
    {
        m_pFreeList = ReadLink(block);
        ClearLink(block);
        return block;
    }
    if (m_FreeAreaBytes < m_BlockSize && !TakeChunk())
        return nullptr;
    void* const block = m_FreeArea;
    m_FreeArea += m_BlockSize;
    m_FreeAreaBytes -= m_BlockSize;
    return block;
}

bool MemAllocFixed::TakeChunk()
{
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    if (!pageHook)
        return false;
    void* chunk = pageHook->AllocPages(nullptr, m_PageSizeIncrement, CHUNK_FLAGS, this, *m_pPages);
    // The page layer is short: from now on take the least chunk that holds a
    // block (one page for blocks up to a page), never less.
    const U32 leastChunk = static_cast<U32>(MemSize::RoundUp(m_BlockSize, VIMBLE_HW_MEM_PAGE_SIZE));
    if (!chunk && m_PageSizeIncrement > leastChunk)
    {
        m_PageSizeIncrement = leastChunk;
        chunk = pageHook->AllocPages(nullptr, m_PageSizeIncrement, CHUNK_FLAGS, this, *m_pPages);
    }
    if (!chunk)
        return false;
    // What was left of the previous chunk is smaller than a block: dropped.
    m_FreeArea = static_cast<U8*>(chunk);
    m_FreeAreaBytes = m_PageSizeIncrement;
    return true;
}

void MemAllocFixed::Free(void* pointer)
{
    if (!pointer)
        return;
    ScopedLock<SpinLock> lock(m_Lock);
    if (!Verify(IsCutBlock(pointer), "IsCutBlock(pointer)", "Free of a pointer this allocator never handed out",
                __LINE__))
        return;
    if (ReadsAsFree(pointer) &&
        !Verify(!IsOnFreeList(pointer), "!IsOnFreeList(pointer)", "Block freed twice", __LINE__))
        return;
    WriteLink(pointer, m_pFreeList);
    m_pFreeList = pointer;
}

bool MemAllocFixed::IsCutBlock(const void* pointer) const
{
    const MemPageMarker* const marker = MemPageMarker::GetInstance();
    if (!IsSingletonLive(marker) || m_BlockSize == 0 || GetId() == VOID_ALLOC_ID ||
        marker->GetAllocatorId(pointer) != GetId())
        return false;
    // Blocks are cut from the front of each chunk, one run of pages.
    const U8* runStart = nullptr;
    const U8* runEnd = nullptr;
    if (!marker->GetRunBounds(pointer, runStart, runEnd))
        return false;
    const U8* const block = static_cast<const U8*>(pointer);
    const Address offset = static_cast<Address>(block - runStart);
    if (offset % m_BlockSize != 0 || static_cast<Address>(runEnd - block) < m_BlockSize)
        return false;
    return block < m_FreeArea || block >= m_FreeArea + m_FreeAreaBytes;
}

bool MemAllocFixed::ReadsAsFree(const void* block) const
{
    const void* const next = ReadLink(block);
    if (!next)
        return true;
    const MemPageMarker* const marker = MemPageMarker::GetInstance();
    return VIMBLE_PTR_ALIGNED(next, m_Alignment) && marker->GetAllocatorId(next) == GetId();
}

bool MemAllocFixed::IsOnFreeList(const void* block) const
{
    for (const void* free = m_pFreeList; free; free = ReadLink(free))
    {
        if (free == block)
            return true;
    }
    return false;
}
} // namespace Vimble
