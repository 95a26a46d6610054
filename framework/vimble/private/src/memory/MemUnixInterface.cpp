#include "vimble/memory/MemUnixInterface.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"

#include <algorithm>
#include <cstdint>

namespace Vimble
{
namespace
{
constexpr U32 MIN_NEW_REGION_BYTES = 65536;

std::uintptr_t AddressOf(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

U64 AlignUp(U64 value, U32 alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

bool IsAligned(std::uintptr_t value, U32 alignment)
{
    return value % alignment == 0;
}

void Report(const char* condition, U32 line)
{
    ReportAssert(condition, "", __FILE__, line, 0);
}
} // namespace

MemUnixInterface::MemUnixInterface(MemPageInterface& pages)
    : m_Pages(pages)
    , m_PageSize(pages.GetPageSize())
    , m_RegionSize(pages.GetRegionSize())
    , m_bTopDown(pages.SupportsFlags(MemPageInterface::PAGE_TOP_DOWN))
{
    if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
        pageHook->RegisterAllocator(*this);
}

MemUnixInterface::~MemUnixInterface()
{
    if (m_RegionList)
        Report("m_RegionList == 0", __LINE__);
    // The allocator built on this one was to release everything; what it left goes back now.
    if (m_RegionList || GetSystemMemoryAllocated() != 0)
        ReleaseAll();
    if (GetId() != VOID_ALLOC_ID)
    {
        if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
            pageHook->UnregisterAllocator(*this);
    }
}

const char* MemUnixInterface::GetName() const
{
    return "Vimble Unix Allocator";
}

MemUnixInterface::Region* MemUnixInterface::NewRegion()
{
    if (!m_pFreeRegions)
    {
        MemoryPageHook* const pageHook = MemPageHook::GetHook();
        Region* const records =
            pageHook ? static_cast<Region*>(pageHook->AllocPages(
                           nullptr, m_PageSize, MemPageInterface::PAGE_RESERVE | MemPageInterface::PAGE_COMMIT, this,
                           m_Pages))
                     : nullptr;
        if (!records)
            return nullptr;
        for (U32 index = 0; index < m_PageSize / sizeof(Region); ++index)
            FreeRegion(records + index);
    }
    Region* const region = m_pFreeRegions;
    m_pFreeRegions = region->m_pNext;
    *region = Region{};
    return region;
}

void MemUnixInterface::FreeRegion(Region* region)
{
    region->m_pNext = m_pFreeRegions;
    m_pFreeRegions = region;
}

bool MemUnixInterface::CheckRegionList() const
{
    const Region& head = *m_RegionList;
    bool ok = true;
    if (!(head.GetStart() <= head.m_TopAllocated && head.m_TopAllocated <= head.m_TopCommitted))
    {
        Report("(char *) m_RegionList->m_TopReserved - m_RegionList->m_ReserveSize <= (char *) "
               "m_RegionList->m_TopAllocated && m_RegionList->m_TopAllocated <= m_RegionList->m_TopCommitted",
               __LINE__);
        ok = false;
    }
    if (!(head.m_TopCommitted <= head.m_TopReserved))
    {
        Report("m_RegionList->m_TopCommitted <= m_RegionList->m_TopReserved", __LINE__);
        ok = false;
    }
    if (!IsAligned(AddressOf(head.m_TopCommitted), m_PageSize))
    {
        Report("VIMBLE_PTR_ALIGNED(m_RegionList->m_TopCommitted, m_PageSize)", __LINE__);
        ok = false;
    }
    if (!IsAligned(AddressOf(head.m_TopReserved), m_RegionSize))
    {
        Report("VIMBLE_PTR_ALIGNED(m_RegionList->m_TopReserved, m_RegionSize)", __LINE__);
        ok = false;
    }
    if (!IsAligned(head.m_ReserveSize, m_RegionSize))
    {
        Report("VIMBLE_PTR_ALIGNED(m_RegionList->m_ReserveSize, m_RegionSize)", __LINE__);
        ok = false;
    }
    return ok;
}

bool MemUnixInterface::CommitAt(U8* address, U32 size)
{
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    return size == 0 ||
           (pageHook && pageHook->AllocPages(address, size, MemPageInterface::PAGE_COMMIT, this, m_Pages) == address);
}

U8* MemUnixInterface::ReserveAt(U8* address, U32 size)
{
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    if (!pageHook)
        return nullptr;
    U8* const reserved =
        static_cast<U8*>(pageHook->AllocPages(address, size, MemPageInterface::PAGE_RESERVE, this, m_Pages));
    if (reserved && address && reserved != address)
    {
        pageHook->FreePages(reserved, 0, MemPageInterface::PAGE_RELEASE, this, m_Pages);
        return nullptr;
    }
    return reserved;
}

U8* MemUnixInterface::FindFreeBlock(U8* from, U32 size, bool exactlyAtFrom)
{
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    for (U8* address = from; pageHook && address;)
    {
        MemPageInterface::PageInfo info;
        if (!pageHook->QueryPages(address, info, m_Pages) || info.m_Size == 0 ||
            info.m_Size == MemPageInterface::UNKNOWN_SIZE)
            return nullptr;
        U8* const base = static_cast<U8*>(info.m_pBaseAddress);
        U8* const end = base + info.m_Size;
        if (info.m_State == MemPageInterface::PAGE_STATE_FREE)
        {
            U8* const candidate = base + (AlignUp(AddressOf(base), m_RegionSize) - AddressOf(base));
            if (candidate >= base && U64{AddressOf(end)} >= U64{AddressOf(candidate)} + size)
                return candidate;
        }
        if (exactlyAtFrom || end <= address)
            return nullptr;
        address = end;
    }
    return nullptr;
}

void* MemUnixInterface::Sbrk(S32 increment)
{
    if (!m_RegionList)
    {
        // The record of no reservation: its break is null.
        Region* const empty = NewRegion();
        if (!empty)
            return Failure();
        m_RegionList = empty;
    }
    if (!CheckRegionList())
        return Failure();
    void* const result =
        increment >= 0 ? Grow(static_cast<U32>(increment)) : Shrink(static_cast<U32>(-static_cast<S64>(increment)));
    if (m_RegionList)
        CheckRegionList();
    return result;
}

void* MemUnixInterface::Grow(U32 increment)
{
    Region& head = *m_RegionList;
    U8* const previousBreak = head.m_TopAllocated;
    const U32 committedLeft = static_cast<U32>(head.m_TopCommitted - head.m_TopAllocated);
    const U32 reservedLeft = static_cast<U32>(head.m_TopReserved - head.m_TopAllocated);
    if (increment <= committedLeft)
    {
        head.m_TopAllocated += increment;
        return previousBreak;
    }
    if (increment <= reservedLeft)
    {
        const U32 commit = static_cast<U32>(AlignUp(increment - committedLeft, m_PageSize));
        if (!CommitAt(head.m_TopCommitted, commit))
            return Failure();
        head.m_TopCommitted += commit;
        head.m_TopAllocated += increment;
        return previousBreak;
    }

    // The rest of the reservation is committed first; it stays so even when growth fails.
    if (head.m_TopCommitted < head.m_TopReserved)
    {
        if (!CommitAt(head.m_TopCommitted, static_cast<U32>(head.m_TopReserved - head.m_TopCommitted)))
            return Failure();
        head.m_TopCommitted = head.m_TopReserved;
    }
    const U64 beyond = U64{increment} - reservedLeft;
    const U64 whole = AlignUp(increment, m_RegionSize);
    if (whole > 0xFFFFFFFFu - m_RegionSize)
        return Failure();
    // Beside the reservation when there is room there, else in the next free block above it, else anywhere.
    U32 regionBytes = static_cast<U32>(AlignUp(beyond, m_RegionSize));
    U8* start = head.m_ReserveSize ? FindFreeBlock(head.m_TopReserved, regionBytes, true) : nullptr;
    const bool contiguous = start != nullptr;
    if (!contiguous)
    {
        regionBytes = static_cast<U32>(whole);
        start = head.m_ReserveSize ? FindFreeBlock(head.m_TopReserved, regionBytes, false) : nullptr;
    }
    Region* const region = NewRegion();
    U8* const reserved = region ? ReserveAt(start, regionBytes) : nullptr;
    if (!reserved)
    {
        if (region)
            FreeRegion(region);
        return Failure();
    }
    region->m_TopReserved = reserved + regionBytes;
    region->m_ReserveSize = regionBytes;
    region->m_TopCommitted = reserved;
    region->m_TopAllocated = reserved + (contiguous ? beyond : increment);
    const U32 commit = static_cast<U32>(AlignUp(region->m_TopAllocated - reserved, m_PageSize));
    if (!CommitAt(reserved, commit))
    {
        FreePages(reserved, 0, MemPageInterface::PAGE_RELEASE);
        FreeRegion(region);
        return Failure();
    }
    region->m_TopCommitted = reserved + commit;
    region->m_pNext = m_RegionList;
    m_RegionList = region;
    if (!contiguous)
        return reserved;
    head.m_TopAllocated = head.m_TopReserved;
    return previousBreak;
}

void* MemUnixInterface::Shrink(U32 decrement)
{
    U8* const previousBreak = m_RegionList->m_TopAllocated;
    const bool belowEverything = decrement > AddressOf(previousBreak);
    const std::uintptr_t target = belowEverything ? 0 : AddressOf(previousBreak) - decrement;
    // Regions the new break leaves entirely go back.
    while (m_RegionList && m_RegionList->m_ReserveSize &&
           (belowEverything || target < AddressOf(m_RegionList->GetStart())))
    {
        Region* const region = m_RegionList;
        FreePages(region->GetStart(), 0, MemPageInterface::PAGE_RELEASE);
        m_RegionList = region->m_pNext;
        FreeRegion(region);
    }
    if (!m_RegionList)
        return Failure();
    Region& head = *m_RegionList;
    if (belowEverything || target < AddressOf(head.GetStart()) || target > AddressOf(head.m_TopReserved))
    {
        head.m_TopAllocated = head.GetStart();
        return Failure();
    }
    U8* const newBreak = head.GetStart() + (target - AddressOf(head.GetStart()));
    U8* const keep = head.GetStart() + (AlignUp(target, m_PageSize) - AddressOf(head.GetStart()));
    if (keep < head.m_TopCommitted)
    {
        FreePages(keep, static_cast<U32>(head.m_TopCommitted - keep), MemPageInterface::PAGE_DECOMMIT);
        head.m_TopCommitted = keep;
    }
    head.m_TopAllocated = newBreak;
    return previousBreak;
}

void* MemUnixInterface::SbrkNewRegion(S32 size)
{
    if (size < 0)
        return Failure();
    if (size == 0)
        return m_RegionList ? m_RegionList->m_TopAllocated : Failure();
    const U32 bytes = std::max(static_cast<U32>(size), MIN_NEW_REGION_BYTES);
    const U32 reserveBytes = static_cast<U32>(AlignUp(bytes, m_RegionSize));
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    Region* const region = NewRegion();
    U8* const start =
        region && pageHook
            ? static_cast<U8*>(pageHook->AllocPages(
                  nullptr, reserveBytes, MemPageInterface::PAGE_RESERVE | MemPageInterface::PAGE_COMMIT, this, m_Pages))
            : nullptr;
    if (!start)
    {
        if (region)
            FreeRegion(region);
        return Failure();
    }
    region->m_TopAllocated = start + size;
    region->m_TopCommitted = start + reserveBytes;
    region->m_TopReserved = start + reserveBytes;
    region->m_ReserveSize = reserveBytes;
    region->m_pNext = m_RegionList;
    m_RegionList = region;
    return start;
}

void* MemUnixInterface::Mmap(void* hint, U32 size)
{
    if (!IsAligned(AddressOf(hint), m_RegionSize))
        Report("VIMBLE_PTR_ALIGNED(ptr, m_RegionSize)", __LINE__);
    if (size % m_PageSize != 0)
        Report("size % m_PageSize == 0", __LINE__);
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    const U32 flags = MemPageInterface::PAGE_RESERVE | MemPageInterface::PAGE_COMMIT |
                      (m_bTopDown ? MemPageInterface::PAGE_TOP_DOWN : 0);
    void* const pages = pageHook ? pageHook->AllocPages(hint, size, flags, this, m_Pages) : nullptr;
    return pages ? pages : Failure();
}

void MemUnixInterface::Munmap(void* address, U32 size)
{
    if (size % m_PageSize != 0)
        Report("size % m_PageSize == 0", __LINE__);
    FreePages(address, size, MemPageInterface::PAGE_RELEASE);
}

void MemUnixInterface::FreePages(void* address, U32 size, U32 flags)
{
    if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
        pageHook->FreePages(address, size, flags, this, m_Pages);
}

void MemUnixInterface::ReleaseAll()
{
    if (MemoryHook* const hook = MemHook::GetHook())
        hook->OnAllocatorDestroy(*this);
    // The records live in this allocator's pages, which go back below.
    m_RegionList = nullptr;
    m_pFreeRegions = nullptr;
    if (GetId() == VOID_ALLOC_ID)
        return;
    if (MemoryPageHook* const pageHook = MemPageHook::GetHook())
        pageHook->FreeAllPages(*this, m_Pages);
}
} // namespace Vimble
