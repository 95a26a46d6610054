#include "MemSysArena.h"

#include "vimble/core/Platform.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/thread/ScopedLock.h"

#include <atomic>
#include <cstdint>
#include <new>

namespace Vimble
{
namespace
{
constexpr U32 PAGE_BYTES = VIMBLE_HW_MEM_PAGE_SIZE;
constexpr U32 GRANULE_BYTES = VIMBLE_MEM_ALLOCATION_GRANULARITY;
constexpr U64 START_BITS_BYTES = MemSysArena::ARENA_SIZE / GRANULE_BYTES / 8;

std::atomic<const U8*> g_ArenaBase{nullptr};

constexpr U64 AlignUp(U64 value, U64 alignment)
{
    return (value + alignment - 1) & ~(alignment - 1);
}

using Guard = ScopedLock<SpinLock>;
} // namespace

MemSysArena& MemSysArena::Get()
{
    // Never destroyed: static destructors may still free blocks at exit.
    alignas(MemSysArena) static unsigned char s_Storage[sizeof(MemSysArena)];
    static MemSysArena* const s_pArena = ::new (s_Storage) MemSysArena();
    return *s_pArena;
}

const U8* MemSysArena::GetBase()
{
    return g_ArenaBase.load(std::memory_order_acquire);
}

MemSysArena::MemSysArena()
{
    U8* const base = static_cast<U8*>(Platform::ReservePages(ARENA_SIZE, GRANULE_BYTES));
    if (!base)
        return;
    const U64 header =
        AlignUp(START_BITS_BYTES + MemPageReserve::GetBookkeepingSize(ARENA_SIZE, PAGE_BYTES, PAGES_PER_GRANULE),
                GRANULE_BYTES);
    if (!Platform::CommitPages(base, header) ||
        !m_Pages.InitAddressSpace(base + header, ARENA_SIZE - header, PAGE_BYTES, PAGES_PER_GRANULE,
                                  base + START_BITS_BYTES))
    {
        Platform::UnmapPages(base, ARENA_SIZE);
        return;
    }
    // Blocks of the C run-time may be known only from memory of the arena.
    Platform::AddLeakCheckRoot(base, ARENA_SIZE);
    m_pBase = base;
    m_pReservationStarts = base;
    g_ArenaBase.store(base, std::memory_order_release);
}

bool MemSysArena::GetPageRange(const void* address, U64 size, U32& firstPage, U32& pageCount) const
{
    if (!m_Pages.GetPageNo(address, firstPage))
        return false;
    const U64 offset =
        reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(m_Pages.GetPageAddress(firstPage));
    const U64 pages = AlignUp(offset + size, PAGE_BYTES) / PAGE_BYTES;
    if (pages > m_Pages.GetTotalSizeInPage() - firstPage)
        return false;
    pageCount = static_cast<U32>(pages);
    return true;
}

bool MemSysArena::IsReservationStart(U32 pageNo) const
{
    const U32 granule = pageNo / PAGES_PER_GRANULE;
    return (m_pReservationStarts[granule / 8] >> (granule % 8) & 1u) != 0;
}

void MemSysArena::SetReservationStart(U32 pageNo, bool start)
{
    const U32 granule = pageNo / PAGES_PER_GRANULE;
    const U8 bit = static_cast<U8>(1u << (granule % 8));
    m_pReservationStarts[granule / 8] =
        static_cast<U8>(start ? m_pReservationStarts[granule / 8] | bit : m_pReservationStarts[granule / 8] & ~bit);
}

U32 MemSysArena::FindReservationStart(U32 pageNo) const
{
    U32 start = pageNo - pageNo % PAGES_PER_GRANULE;
    while (start > 0 && !IsReservationStart(start))
        start -= PAGES_PER_GRANULE;
    return start;
}

U32 MemSysArena::FindReservationEnd(U32 startPageNo) const
{
    // A reservation is whole granules: the first page of each tells its state.
    U32 end = startPageNo + PAGES_PER_GRANULE;
    while (end < m_Pages.GetTotalSizeInPage() && !IsReservationStart(end) &&
           m_Pages.GetPageState(end) != MemPageInterface::PAGE_STATE_FREE)
        end += PAGES_PER_GRANULE;
    return end;
}

bool MemSysArena::LiesInOneReservation(U32 firstPage, U32 pageCount) const
{
    if (pageCount == 0 || !m_Pages.AreInUse(firstPage, pageCount))
        return false;
    const U32 lastPage = firstPage + pageCount - 1;
    for (U32 granule = firstPage / PAGES_PER_GRANULE + 1; granule <= lastPage / PAGES_PER_GRANULE; ++granule)
    {
        if (IsReservationStart(granule * PAGES_PER_GRANULE))
            return false;
    }
    return true;
}

void* MemSysArena::Reserve(void* address, U32 size, bool topDown)
{
    Guard guard(m_Lock);
    if (!m_pBase || size == 0)
        return nullptr;
    void* result = nullptr;
    if (address)
    {
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t{GRANULE_BYTES - 1};
        const U64 bytes = AlignUp(reinterpret_cast<std::uintptr_t>(address) + U64{size}, GRANULE_BYTES) - start;
        U32 firstPage = 0;
        U32 pageCount = 0;
        if (!GetPageRange(reinterpret_cast<void*>(start), bytes, firstPage, pageCount) ||
            m_Pages.GetPageState(firstPage) != MemPageInterface::PAGE_STATE_FREE ||
            m_Pages.CountPagesInState(firstPage, pageCount) != pageCount)
            return nullptr;
        result =
            m_Pages.AllocPage(reinterpret_cast<void*>(start), static_cast<U32>(bytes), MemPageInterface::PAGE_RESERVE);
    }
    else
    {
        const U64 bytes = AlignUp(size, GRANULE_BYTES);
        if (bytes > U64{m_Pages.GetTotalSizeInPage()} * PAGE_BYTES)
            return nullptr;
        result = m_Pages.AllocPage(nullptr, static_cast<U32>(bytes),
                                   MemPageInterface::PAGE_RESERVE | (topDown ? MemPageInterface::PAGE_TOP_DOWN : 0));
    }
    U32 pageNo = 0;
    if (result && m_Pages.GetPageNo(result, pageNo))
        SetReservationStart(pageNo, true);
    return result;
}

bool MemSysArena::Commit(const void* address, U32 size)
{
    Guard guard(m_Lock);
    U32 firstPage = 0;
    U32 pageCount = 0;
    if (size == 0 || !GetPageRange(address, size, firstPage, pageCount) || !LiesInOneReservation(firstPage, pageCount))
        return false;
    U8* const first = m_Pages.GetPageAddress(firstPage);
    if (!Platform::CommitPages(first, std::size_t{pageCount} * PAGE_BYTES))
        return false;
    return m_Pages.AllocPage(first, pageCount * PAGE_BYTES, MemPageInterface::PAGE_COMMIT) != nullptr;
}

bool MemSysArena::Decommit(const void* address, U32 size)
{
    Guard guard(m_Lock);
    U32 firstPage = 0;
    U32 pageCount = 0;
    if (size == 0)
    {
        if (!m_Pages.GetPageNo(address, firstPage) ||
            m_Pages.GetPageState(firstPage) == MemPageInterface::PAGE_STATE_FREE)
            return false;
        pageCount = FindReservationEnd(FindReservationStart(firstPage)) - firstPage;
    }
    else if (!GetPageRange(address, size, firstPage, pageCount))
    {
        return false;
    }
    if (!LiesInOneReservation(firstPage, pageCount))
        return false;
    U8* const first = m_Pages.GetPageAddress(firstPage);
    if (!Platform::DecommitPages(first, std::size_t{pageCount} * PAGE_BYTES))
        return false;
    m_Pages.FreePage(first, pageCount * PAGE_BYTES, MemPageInterface::PAGE_DECOMMIT);
    return true;
}

bool MemSysArena::Release(const void* address)
{
    Guard guard(m_Lock);
    U32 pageNo = 0;
    if (!m_Pages.GetPageNo(address, pageNo) || address != m_Pages.GetPageAddress(pageNo) ||
        pageNo % PAGES_PER_GRANULE != 0 || !IsReservationStart(pageNo))
        return false;
    const U32 pageCount = FindReservationEnd(pageNo) - pageNo;
    U8* const first = m_Pages.GetPageAddress(pageNo);
    // The pages read as zero and fault again when a later reservation gets them.
    Platform::DecommitPages(first, std::size_t{pageCount} * PAGE_BYTES);
    SetReservationStart(pageNo, false);
    m_Pages.FreePage(first, pageCount * PAGE_BYTES, MemPageInterface::PAGE_RELEASE);
    return true;
}

bool MemSysArena::Query(const void* address, MemPageInterface::PageInfo& info) const
{
    Guard guard(m_Lock);
    U32 pageNo = 0;
    // A null address, or one outside the pages, gets the page reserve's answer.
    if (!address || !m_Pages.GetPageNo(address, pageNo))
        return m_Pages.Query(address, info);
    m_Pages.Query(address, info);
    if (info.m_State == MemPageInterface::PAGE_STATE_FREE)
        return true;
    const U32 start = FindReservationStart(pageNo);
    const U32 end = FindReservationEnd(start);
    info.m_pAllocationBase = m_Pages.GetPageAddress(start);
    info.m_Size = m_Pages.CountPagesInState(pageNo, end - pageNo) * PAGE_BYTES;
    return true;
}

bool MemSysArena::Protect(const void* address, U32 size, bool writable)
{
    Guard guard(m_Lock);
    U32 firstPage = 0;
    U32 pageCount = 0;
    if (size == 0 || !GetPageRange(address, size, firstPage, pageCount) ||
        m_Pages.GetPageState(firstPage) != MemPageInterface::PAGE_STATE_COMMITTED ||
        m_Pages.CountPagesInState(firstPage, pageCount) != pageCount)
        return false;
    return Platform::ProtectPages(m_Pages.GetPageAddress(firstPage), std::size_t{pageCount} * PAGE_BYTES, writable);
}
} // namespace Vimble
