#include "vimble/memory/MemPageReserve.h"

#include "vimble/memory/MemInterface.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace Vimble
{
namespace
{
constexpr U32 PAGES_PER_WORD = 16;
// Largest range a reserve manages: its sizes are 32-bit.
constexpr U64 MAX_RANGE_BYTES = U64{1} << 32;

void Report(const char* condition, const char* message, U32 line)
{
    ReportAssert(condition, message, __FILE__, line, 0);
}

bool IsValidPageSize(U32 pageSize, U32 line)
{
    if (pageSize == 0 || pageSize % VIMBLE_HW_MEM_PAGE_SIZE != 0)
    {
        Report("VIMBLE_ALIGNED(PageSize, VIMBLE_HW_MEM_PAGE_SIZE)",
               "Page Size must be a multiple of system page allocation sizes.", line);
        return false;
    }
    if (!std::has_single_bit(pageSize))
    {
        Report("(m_PageSize & (~(1 << m_PageSizeShift)) ) == 0", "", line);
        return false;
    }
    return true;
}
} // namespace

MemPageReserve::MemPageReserve()
    : m_FreePageAddressTree(std::less<U8*>(), AddressTree::allocator_type(m_AddressSlot))
    , m_FreePageSizeTree(std::less<U32>(), SizeTree::allocator_type(m_SizeSlot))
{
}

MemPageReserve::~MemPageReserve()
{
    Shutdown();
}

U32 MemPageReserve::GetStateMapBytes(U32 pageCount)
{
    return (pageCount + PAGES_PER_WORD - 1) / PAGES_PER_WORD * static_cast<U32>(sizeof(U32));
}

bool MemPageReserve::Init(void* pBaseAddress, U64 maximumTotalSize, U32 pageSize)
{
    if (!pBaseAddress)
    {
        Report("pBaseAddress", "", __LINE__);
        return false;
    }
    if (!IsValidPageSize(pageSize, __LINE__))
        return false;
    if (maximumTotalSize > MAX_RANGE_BYTES)
    {
        Report("MaximumTotalSize <= 4 GB", "MemPageReserve manages at most 4 GB", __LINE__);
        return false;
    }

    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(pBaseAddress);
    const std::uintptr_t mapStart = (base + 3) & ~std::uintptr_t{3};
    const U64 rounding = mapStart - base;
    const U64 usable = maximumTotalSize > rounding ? maximumTotalSize - rounding : 0;
    U32 pageCount = static_cast<U32>(usable / pageSize);
    if (pageCount == 0)
    {
        Report("m_TotalSizeInPage > 0", "MemPageReserve needs at least 1 page", __LINE__);
        return false;
    }

    // The map sits in front of the first page: the space up to the next page
    // boundary must exist and hold it, at the cost of whole pages.
    const U32 mapBytes = GetStateMapBytes(pageCount);
    const U64 leftover = usable - U64{pageCount} * pageSize;
    U64 space = pageSize - mapStart % pageSize;
    if (leftover < space)
        --pageCount;
    while (space < mapBytes && pageCount > 0)
    {
        --pageCount;
        space += pageSize;
    }
    if (pageCount == 0)
    {
        Report("m_TotalSizeInPage > 0",
               "Bytes to align address leave to page free to use. Increase MaximumTotalSize.\n", __LINE__);
        return false;
    }
    return SetUp(reinterpret_cast<U8*>(mapStart + space), pageCount, pageSize, 1, reinterpret_cast<U32*>(mapStart),
                 nullptr);
}

U64 MemPageReserve::GetBookkeepingSize(U64 totalSize, U32 pageSize, U32 runPages)
{
    if (pageSize == 0 || runPages == 0 || totalSize > MAX_RANGE_BYTES)
        return 0;
    const U32 pageCount = static_cast<U32>(totalSize / pageSize / runPages * runPages);
    const U64 mapBytes = (U64{GetStateMapBytes(pageCount)} + RUN_NODES_BYTES - 1) / RUN_NODES_BYTES * RUN_NODES_BYTES;
    return mapBytes + U64{pageCount / runPages} * RUN_NODES_BYTES;
}

bool MemPageReserve::InitAddressSpace(void* pBaseAddress, U64 totalSize, U32 pageSize, U32 runPages, void* pBookkeeping)
{
    if (!pBaseAddress || !pBookkeeping)
    {
        Report("pBaseAddress && pBookkeeping", "", __LINE__);
        return false;
    }
    if (!IsValidPageSize(pageSize, __LINE__))
        return false;
    if (!std::has_single_bit(runPages) || totalSize > MAX_RANGE_BYTES ||
        reinterpret_cast<std::uintptr_t>(pBaseAddress) % pageSize != 0)
    {
        Report("VIMBLE_ALIGNED(pBaseAddress, PageSize)",
               "MemPageReserve: the range starts on a page and runs are a power of two of pages", __LINE__);
        return false;
    }
    const U32 pageCount = static_cast<U32>(totalSize / pageSize / runPages * runPages);
    if (pageCount == 0)
    {
        Report("m_TotalSizeInPage > 0", "MemPageReserve needs at least 1 page", __LINE__);
        return false;
    }
    U8* const bookkeeping = static_cast<U8*>(pBookkeeping);
    const U32 mapBytes = (GetStateMapBytes(pageCount) + RUN_NODES_BYTES - 1) / RUN_NODES_BYTES * RUN_NODES_BYTES;
    return SetUp(static_cast<U8*>(pBaseAddress), pageCount, pageSize, runPages, reinterpret_cast<U32*>(bookkeeping),
                 bookkeeping + mapBytes);
}

bool MemPageReserve::SetUp(U8* pBaseAddress, U32 pageCount, U32 pageSize, U32 runPages, U32* pStateMap, U8* pRunNodes)
{
    Shutdown();
    m_pBaseAddress = pBaseAddress;
    m_TotalSizeInPage = pageCount;
    m_PageSize = pageSize;
    m_PageSizeShift = static_cast<U32>(std::countr_zero(pageSize));
    m_pStateMap = pStateMap;
    m_RunPages = runPages;
    m_pRunNodes = pRunNodes;
    std::memset(m_pStateMap, 0, GetStateMapBytes(pageCount));
    InsertRun(0, pageCount);
    return true;
}

void* MemPageReserve::Shutdown()
{
    m_FreePageAddressTree.clear();
    m_FreePageSizeTree.clear();
    void* const stateMap = m_pStateMap;
    m_pBaseAddress = nullptr;
    m_TotalSizeInPage = 0;
    m_pStateMap = nullptr;
    m_pRunNodes = nullptr;
    return stateMap;
}

U8* MemPageReserve::GetPageAddress(U32 pageNo) const
{
    return m_pBaseAddress + (std::size_t{pageNo} << m_PageSizeShift);
}

bool MemPageReserve::GetPageNo(const void* address, U32& pageNo) const
{
    if (!m_pBaseAddress)
        return false;
    // Addresses below the base wrap around to large offsets.
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(m_pBaseAddress);
    if (offset >= (std::uintptr_t{m_TotalSizeInPage} << m_PageSizeShift))
        return false;
    pageNo = static_cast<U32>(offset >> m_PageSizeShift);
    return true;
}

U32 MemPageReserve::GetPageState(U32 pageNo) const
{
    return (m_pStateMap[pageNo / PAGES_PER_WORD] >> (pageNo % PAGES_PER_WORD * 2)) & 3u;
}

void MemPageReserve::SetPageStates(U32 pageNo, U32 count, U32 state)
{
    for (const U32 end = pageNo + count; pageNo < end; ++pageNo)
    {
        U32& word = m_pStateMap[pageNo / PAGES_PER_WORD];
        const U32 shift = pageNo % PAGES_PER_WORD * 2;
        word = (word & ~(3u << shift)) | (state << shift);
    }
}

U32 MemPageReserve::CountPagesInState(U32 pageNo, U32 limit) const
{
    if (pageNo >= m_TotalSizeInPage)
        return 0;
    limit = std::min(limit, m_TotalSizeInPage - pageNo);
    const U32 state = GetPageState(pageNo);
    const U32 wholeWord = state * 0x55555555u;
    U32 count = 0;
    while (count < limit)
    {
        const U32 page = pageNo + count;
        if (page % PAGES_PER_WORD == 0 && limit - count >= PAGES_PER_WORD &&
            m_pStateMap[page / PAGES_PER_WORD] == wholeWord)
        {
            count += PAGES_PER_WORD;
            continue;
        }
        if (GetPageState(page) != state)
            break;
        ++count;
    }
    return count;
}

bool MemPageReserve::AreInUse(U32 pageNo, U32 count) const
{
    if (pageNo >= m_TotalSizeInPage || count > m_TotalSizeInPage - pageNo)
        return false;
    for (U32 page = pageNo; page < pageNo + count; ++page)
    {
        if (GetPageState(page) == PAGE_STATE_FREE)
            return false;
    }
    return true;
}

U32 MemPageReserve::GetPageCount(U32 size) const
{
    return static_cast<U32>((U64{size} + m_PageSize - 1) >> m_PageSizeShift);
}

void* MemPageReserve::AllocPage(void* address, U32 size, U32 flags)
{
    if (!m_pBaseAddress)
    {
        Report("m_pBaseAddress", "MemPageReserve used before Init", __LINE__);
        return nullptr;
    }
    if (!address)
        flags |= PAGE_RESERVE;
    const U32 count = GetPageCount(size);
    if (count == 0)
        return nullptr;

    void* result = address;
    if (flags & PAGE_RESERVE)
    {
        const U32 reserved = (count + m_RunPages - 1) / m_RunPages * m_RunPages;
        result = Reserve(address, reserved, (flags & PAGE_TOP_DOWN) != 0);
    }
    if (!result || !(flags & PAGE_COMMIT))
        return result;
    // The pages covering [result, result + size), wherever in its page result lies.
    const U32 offsetInPage = static_cast<U32>(reinterpret_cast<std::uintptr_t>(result) & (m_PageSize - 1));
    return Commit(result, GetPageCount(static_cast<U32>(std::min<U64>(U64{size} + offsetInPage, 0xFFFFFFFFu))))
               ? result
               : nullptr;
}

U8* MemPageReserve::Reserve(void* address, U32 count, bool topDown)
{
    U32 pageNo = 0;
    if (address && GetPageNo(address, pageNo) && pageNo % m_RunPages == 0 && GetPageState(pageNo) == PAGE_STATE_FREE &&
        CountPagesInState(pageNo, count) == count)
    {
        RemoveFreePages(pageNo, count);
        SetPageStates(pageNo, count, PAGE_STATE_RESERVED);
        return GetPageAddress(pageNo);
    }
    for (bool rebuilt = false;; rebuilt = true)
    {
        if (topDown ? FindTopDown(count, pageNo) : FindBestFit(count, pageNo))
        {
            RemoveFreePages(pageNo, count);
            SetPageStates(pageNo, count, PAGE_STATE_RESERVED);
            return GetPageAddress(pageNo);
        }
        if (rebuilt)
            return nullptr;
        RebuildFreeRuns();
    }
}

bool MemPageReserve::Commit(void* address, U32 count)
{
    U32 pageNo = 0;
    if (!GetPageNo(address, pageNo))
    {
        Report("pData >= m_pBaseAddress", "", __LINE__);
        return false;
    }
    if (!AreInUse(pageNo, count))
    {
        Report("m_FreePageAddressTree.Find(GetPageAddress(PageNo)) == m_FreePageAddressTree.End()",
               "MemPageReserve: only reserved pages can be committed", __LINE__);
        return false;
    }
    SetPageStates(pageNo, count, PAGE_STATE_COMMITTED);
    return true;
}

bool MemPageReserve::FindBestFit(U32 count, U32& pageNo) const
{
    const auto run = m_FreePageSizeTree.lower_bound(count);
    if (run == m_FreePageSizeTree.end())
        return false;
    return GetPageNo(run->second, pageNo);
}

bool MemPageReserve::FindTopDown(U32 count, U32& pageNo) const
{
    U8* exactFit = nullptr;
    for (const auto& [address, runCount] : m_FreePageAddressTree)
    {
        if (runCount > count)
        {
            GetPageNo(address, pageNo);
            pageNo += runCount - count;
            return true;
        }
        if (runCount == count)
            exactFit = address;
    }
    return exactFit && GetPageNo(exactFit, pageNo);
}

void MemPageReserve::FreePage(void* address, U32 size, U32 flags)
{
    U32 pageNo = 0;
    if (!GetPageNo(address, pageNo))
    {
        if (reinterpret_cast<std::uintptr_t>(address) < reinterpret_cast<std::uintptr_t>(m_pBaseAddress) ||
            !m_pBaseAddress)
            Report("pData >= m_pBaseAddress", "", __LINE__);
        else
            Report("pData < GetPageAddress(m_TotalSizeInPage)", "", __LINE__);
        return;
    }
    const bool release = flags != PAGE_DECOMMIT;
    U32 count = GetPageCount(size);
    if (release)
        count = (count + m_RunPages - 1) / m_RunPages * m_RunPages;
    // Freeing free pages again would put them twice into the runs.
    if (!AreInUse(pageNo, count) || (release && pageNo % m_RunPages != 0))
    {
        Report("AreInUse(PageNo, PageCount)", "MemPageReserve: free of pages that are not reserved", __LINE__);
        return;
    }
    if (release)
    {
        SetPageStates(pageNo, count, PAGE_STATE_FREE);
        AddFreeRun(pageNo, count);
    }
    else
    {
        SetPageStates(pageNo, count, PAGE_STATE_RESERVED);
    }
}

bool MemPageReserve::Query(const void* address, PageInfo& info) const
{
    info = PageInfo();
    if (!address)
    {
        info.m_Size = UNKNOWN_SIZE;
        return true;
    }
    U32 pageNo = 0;
    if (!GetPageNo(address, pageNo))
        return false;
    U8* const page = GetPageAddress(pageNo);
    info.m_pBaseAddress = page;
    info.m_State = GetPageState(pageNo);
    if (info.m_State != PAGE_STATE_FREE)
    {
        info.m_Size = UNKNOWN_SIZE;
        return true;
    }
    const auto run = m_FreePageAddressTree.find(page);
    const U32 count =
        run != m_FreePageAddressTree.end() ? run->second : CountPagesInState(pageNo, m_TotalSizeInPage - pageNo);
    info.m_Size = static_cast<U32>(std::min<U64>(U64{count} << m_PageSizeShift, UNKNOWN_SIZE - 1));
    return true;
}

bool MemPageReserve::SupportsFlags(U32 flags) const
{
    return flags == PAGE_TOP_DOWN;
}

U32 MemPageReserve::GetRegionSize() const
{
    return m_PageSize * m_RunPages;
}

U32 MemPageReserve::GetPageSize() const
{
    return m_PageSize;
}

U8* MemPageReserve::GetRunNodes(U32 pageNo) const
{
    if (m_pRunNodes)
        return m_pRunNodes + std::size_t{pageNo / m_RunPages} * RUN_NODES_BYTES;
    return GetPageAddress(pageNo) + m_PageSize / 2;
}

void MemPageReserve::InsertRun(U32 pageNo, U32 count)
{
    U8* const nodes = GetRunNodes(pageNo);
    U8* const address = GetPageAddress(pageNo);
    m_AddressSlot.m_pSpace = nodes;
    m_SizeSlot.m_pSpace = nodes + RUN_NODE_BYTES;
    m_FreePageAddressTree.emplace(address, count);
    m_FreePageSizeTree.emplace(count, address);
    m_AddressSlot.m_pSpace = nullptr;
    m_SizeSlot.m_pSpace = nullptr;
}

void MemPageReserve::EraseRun(AddressTree::iterator run)
{
    auto [sizeIt, sizeEnd] = m_FreePageSizeTree.equal_range(run->second);
    if (sizeIt == sizeEnd)
        Report("sizeIt != m_FreePageSizeTree.End()", "", __LINE__);
    while (sizeIt != sizeEnd && sizeIt->second != run->first)
        ++sizeIt;
    const bool found = sizeIt != sizeEnd;
    if (found)
        m_FreePageSizeTree.erase(sizeIt);
    else
        Report("found", "", __LINE__);
    m_FreePageAddressTree.erase(run);
}

void MemPageReserve::AddFreeRun(U32 pageNo, U32 count)
{
    U32 first = pageNo;
    U32 total = count;
    const auto above = m_FreePageAddressTree.lower_bound(GetPageAddress(pageNo));
    if (above != m_FreePageAddressTree.begin())
    {
        const auto below = std::prev(above);
        U32 belowNo = 0;
        if (GetPageNo(below->first, belowNo) && belowNo + below->second == pageNo)
        {
            first = belowNo;
            total += below->second;
            EraseRun(below);
        }
    }
    if (pageNo + count < m_TotalSizeInPage)
    {
        const auto next = m_FreePageAddressTree.find(GetPageAddress(pageNo + count));
        if (next != m_FreePageAddressTree.end())
        {
            total += next->second;
            EraseRun(next);
        }
    }
    InsertRun(first, total);
}

void MemPageReserve::RemoveFreePages(U32 pageNo, U32 count)
{
    while (count > 0)
    {
        auto run = m_FreePageAddressTree.upper_bound(GetPageAddress(pageNo));
        U32 runNo = 0;
        if (run == m_FreePageAddressTree.begin() || !GetPageNo((--run)->first, runNo) || runNo + run->second <= pageNo)
        {
            Report("run != m_FreePageAddressTree.End()", "MemPageReserve: RemoveFreePage failed\n", __LINE__);
            return;
        }
        const U32 runEnd = runNo + run->second;
        EraseRun(run);
        if (runNo < pageNo)
            InsertRun(runNo, pageNo - runNo);
        const U32 end = pageNo + count;
        if (runEnd > end)
        {
            InsertRun(end, runEnd - end);
            return;
        }
        count = end - runEnd;
        pageNo = runEnd;
    }
}

void MemPageReserve::RebuildFreeRuns()
{
    m_FreePageAddressTree.clear();
    m_FreePageSizeTree.clear();
    for (U32 pageNo = 0; pageNo < m_TotalSizeInPage;)
    {
        const U32 count = CountPagesInState(pageNo, m_TotalSizeInPage - pageNo);
        if (GetPageState(pageNo) == PAGE_STATE_FREE)
            InsertRun(pageNo, count);
        pageNo += count;
    }
}
} // namespace Vimble
