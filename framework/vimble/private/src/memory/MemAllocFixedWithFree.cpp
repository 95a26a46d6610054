#include "vimble/memory/MemAllocFixedWithFree.h"

#include "vimble/core/Assert.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"

#include "MemSizeMath.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Vimble
{
namespace
{
// A free block starts with a word: FREE_TAG in the upper half, the offset of
// the next free block of its page (END_OF_LIST for none) in the lower half. A
// free only searches its page's free list for a double free when the block
// carries the tag.
constexpr U32 FREE_TAG = 0xF4EE0000u;
constexpr U32 TAG_MASK = 0xFFFF0000u;
constexpr U32 OFFSET_MASK = 0x0000FFFFu;
constexpr U32 END_OF_LIST = OFFSET_MASK;

constexpr U32 PAGE_FLAGS = MemPageInterface::PAGE_COMMIT | MemPageInterface::PAGE_TOP_DOWN;

bool Verify(bool held, const char* condition, const char* message, U32 line)
{
    if (!held)
        ReportAssert(condition, message, __FILE__, line, 0);
    return held;
}

// Blocks may be aligned to less than a word: copy it.
U32 ReadWord(const void* block)
{
    U32 word = 0;
    std::memcpy(&word, block, sizeof word);
    return word;
}

void WriteWord(void* block, U32 word)
{
    std::memcpy(block, &word, sizeof word);
}
} // namespace

MemAllocFixedWithFree::OwnLock::OwnLock(const MemAllocFixedWithFree& allocator)
    : m_pLock(allocator.m_pPageOwner == &allocator ? &allocator.m_Lock : nullptr)
{
    if (m_pLock)
        m_pLock->Lock();
}

MemAllocFixedWithFree::OwnLock::~OwnLock()
{
    if (m_pLock)
        m_pLock->Unlock();
}

MemAllocFixedWithFree::MemAllocFixedWithFree(U32 blockSize, U32 alignment, MemPageInterface& pages, U32 reservedBytes)
    : MemAllocFixedBase(blockSize, alignment, 1, pages)
    , m_pPageOwner(this)
{
    SetUpPages(reservedBytes);
    if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
        pageHook->RegisterAllocator(*this);
}

MemAllocFixedWithFree::MemAllocFixedWithFree(U32 blockSize, U32 alignment, MemPageInterface& pages, U32 reservedBytes,
                                             MemInterface& pageOwner)
    : MemAllocFixedBase(blockSize, alignment, 1, pages)
    , m_pPageOwner(&pageOwner)
{
    SetUpPages(reservedBytes);
}

void MemAllocFixedWithFree::SetUpPages(U32 reservedBytes)
{
    // One page is the unit of the allocator, whatever the block size: only a
    // page start is aligned enough for the header to be found by masking.
    m_PageSizeIncrement = VIMBLE_HW_MEM_PAGE_SIZE;
    m_PageMask = ~Address{m_PageSizeIncrement - 1};
    if (!Verify(m_BlockSize < m_PageSizeIncrement, "m_BlockSize < m_PageSizeIncrement", "", __LINE__) ||
        !Verify(MemSize::IsPowerOf2(m_PageSizeIncrement), "IsPowerOf2(m_PageSizeIncrement)", "", __LINE__))
        return;
    m_HeaderOffset = m_PageSizeIncrement - GetHeaderSize(m_Alignment);
    if (!Verify(reservedBytes < m_HeaderOffset && (m_HeaderOffset - reservedBytes) / m_BlockSize > 0,
                "m_BlocksPerPage > 0", "No block fits a page beside its header and reserved bytes", __LINE__))
        return;
    m_ReservedBytes = reservedBytes;
    m_BlocksPerPage = (m_HeaderOffset - reservedBytes) / m_BlockSize;
}

U32 MemAllocFixedWithFree::GetHeaderSize(U32 alignment)
{
    // Alignments above a page were brought down to a page by the base.
    return static_cast<U32>(MemSize::RoundUp(sizeof(PageHeader), std::max<U32>(alignment, alignof(PageHeader))));
}

U32 MemAllocFixedWithFree::GetLargestBlockSize(U32 alignment, U32 reservedBytes)
{
    if (!MemSize::IsPowerOf2(alignment) || alignment > VIMBLE_HW_MEM_PAGE_SIZE)
        return 0;
    const U64 usable = VIMBLE_HW_MEM_PAGE_SIZE - U64{GetHeaderSize(alignment)};
    return reservedBytes < usable ? static_cast<U32>((usable - reservedBytes) & ~U64{alignment - 1}) : 0;
}

MemAllocFixedWithFree::~MemAllocFixedWithFree()
{
    AnnounceDestruction();
    {
        OwnLock lock(*this);
        // Pages whose blocks are still live go back with them.
        while (PageHeader* const header = m_FullPages.GetHead())
            ReleasePage(header, m_FullPages);
        while (PageHeader* const header = m_FreePages.GetHead())
            ReleasePage(header, m_FreePages);
    }
    if (m_pPageOwner == this && GetId() != VOID_ALLOC_ID)
    {
        if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
            pageHook->UnregisterAllocator(*this);
    }
}

const char* MemAllocFixedWithFree::GetName() const
{
    return "Vimble Fixed-Size Allocator (Free-Page version)";
}

void MemAllocFixedWithFree::SetMinPagesKept(U32 count)
{
    OwnLock lock(*this);
    m_MinPagesKept = count;
}

U32 MemAllocFixedWithFree::GetPageCount() const
{
    OwnLock lock(*this);
    return m_PageCount;
}

U8* MemAllocFixedWithFree::GetPage(const void* block) const
{
    return reinterpret_cast<U8*>(reinterpret_cast<Address>(block) & m_PageMask);
}

MemAllocFixedWithFree::PageHeader* MemAllocFixedWithFree::GetPageHeader(const void* block) const
{
    return reinterpret_cast<PageHeader*>(GetPage(block) + m_HeaderOffset);
}

U8* MemAllocFixedWithFree::GetReservedBytes(const void* block) const
{
    return GetPage(block) + m_HeaderOffset - m_ReservedBytes;
}

void* MemAllocFixedWithFree::Alloc(U32 size)
{
    if (!Verify(size <= m_BlockSize, "Size <= m_BlockSize", "", __LINE__) || size == 0)
        return nullptr;

    OwnLock lock(*this);
    if (m_FreePages.Empty() && !TakePage())
        return nullptr;
    PageHeader* const header = m_FreePages.GetHead();
    U8* const page = GetPage(header);
    U8* block = nullptr;
    if (header->m_FreeHead != END_OF_LIST)
    {
        block = page + header->m_FreeHead;
        header->m_FreeHead = ReadWord(block) & OFFSET_MASK;
        WriteWord(block, 0); // handed out: no longer tagged free
    }
    else
    {
        // Only the newest page has blocks that were never cut.
        if (!Verify(m_FreeArea && page == GetPage(m_FreeArea), "page == GetPageHeader((FixedMemBlock*)m_FreeArea)", "",
                    __LINE__))
            return nullptr;
        block = m_FreeArea;
        m_FreeArea += m_BlockSize;
    }
    if (--header->m_FreeCount == 0)
    {
        m_FreePages.Remove(header);
        m_FullPages.PushFront(header);
    }
    return block;
}

bool MemAllocFixedWithFree::TakePage()
{
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    if (!pageHook || m_BlocksPerPage == 0)
        return false;
    U8* const page =
        static_cast<U8*>(pageHook->AllocPages(nullptr, m_PageSizeIncrement, PAGE_FLAGS, m_pPageOwner, *m_pPages));
    if (!page)
        return false;
    ++m_PageCount;
    PageHeader* const header = ::new (page + m_HeaderOffset) PageHeader();
    header->m_FreeCount = m_BlocksPerPage;
    header->m_FreeHead = END_OF_LIST;
    m_FreePages.PushFront(header);
    m_FreeArea = page;
    return true;
}

void MemAllocFixedWithFree::Free(void* pointer)
{
    if (!pointer)
        return;
    OwnLock lock(*this);
    U32 offset = 0;
    if (!Verify(FindCutBlock(pointer, offset), "FindCutBlock(pointer, offset)",
                "Free of a pointer this allocator never handed out", __LINE__))
        return;
    PageHeader* const header = GetPageHeader(pointer);
    if ((ReadWord(pointer) & TAG_MASK) == FREE_TAG &&
        !Verify(!IsOnFreeList(header, offset), "!IsOnFreeList(header, offset)", "Block freed twice", __LINE__))
        return;

    WriteWord(pointer, FREE_TAG | header->m_FreeHead);
    header->m_FreeHead = offset;
    if (header->m_FreeCount == 0)
    {
        m_FullPages.Remove(header);
        m_FreePages.PushBack(header);
    }
    if (++header->m_FreeCount == m_BlocksPerPage && m_PageCount > m_MinPagesKept)
        ReleasePage(header, m_FreePages);
}

bool MemAllocFixedWithFree::FindCutBlock(const void* pointer, U32& offset) const
{
    const MemPageMarker* const marker = MemPageMarker::GetInstance();
    const U8 ownerId = m_pPageOwner->GetId();
    if (!IsSingletonLive(marker) || m_BlocksPerPage == 0 || ownerId == VOID_ALLOC_ID ||
        marker->GetAllocatorId(pointer) != ownerId)
        return false;
    const U8* const block = static_cast<const U8*>(pointer);
    const U8* const page = GetPage(block);
    offset = static_cast<U32>(block - page);
    if (offset % m_BlockSize != 0 || offset / m_BlockSize >= m_BlocksPerPage)
        return false;
    // The rest of the newest page was never cut.
    return !(m_FreeArea && page == GetPage(m_FreeArea) && block >= m_FreeArea);
}

bool MemAllocFixedWithFree::IsOnFreeList(const PageHeader* header, U32 offset) const
{
    // Bounded, and within the blocks of the page, whatever was written over a free block.
    const U8* const page = GetPage(header);
    U32 free = header->m_FreeHead;
    for (U32 steps = 0; steps < m_BlocksPerPage && free < m_HeaderOffset; ++steps)
    {
        if (free == offset)
            return true;
        free = ReadWord(page + free) & OFFSET_MASK;
    }
    return false;
}

void MemAllocFixedWithFree::ReleasePage(PageHeader* header, PageList& list)
{
    U8* const page = GetPage(header);
    list.Remove(header);
    header->~PageHeader();
    --m_PageCount;
    if (m_FreeArea && GetPage(m_FreeArea) == page)
        m_FreeArea = nullptr;
    if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
        pageHook->FreePages(page, 0, MemPageInterface::PAGE_RELEASE, m_pPageOwner, *m_pPages);
}
} // namespace Vimble
