#include "vimble/memory/MemPageMarker.h"

#include "vimble/core/Console.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemSysPage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Vimble
{
namespace
{
constexpr U32 PAGE_SHIFT = 12;
constexpr U32 ID_PAGE_SHIFT = 12;
constexpr U32 MAPPED_PAGES = MemPageMarker::NUMBER_OF_INDIRECT_PAGES * MemPageMarker::NUMBER_OF_ID_PER_PAGE;
static_assert(U64{MAPPED_PAGES} * VIMBLE_HW_MEM_PAGE_SIZE == MemSysPage::ARENA_SIZE,
              "the id map covers the page arena exactly");

constexpr U8 IdOf(U8 idByte)
{
    return static_cast<U8>(idByte & ~MemPageMarker::LAST_PAGE_OF_RUN);
}

void Report(const char* condition, const char* message, U32 line)
{
    ReportAssert(condition, message, __FILE__, line, 0);
}

U32 RoundUpToPages(U32 size)
{
    return static_cast<U32>(
        std::min<U64>((U64{size} + VIMBLE_HW_MEM_PAGE_SIZE - 1) & ~U64{VIMBLE_HW_MEM_PAGE_SIZE - 1}, 0xFFFFF000u));
}
} // namespace

MemPageMarker* MemPageMarker::ms_Instance = nullptr;

MemPageMarker::MemPageMarker()
{
    for (std::atomic<U8*>& idPage : m_IndirectTbl)
        idPage.store(nullptr, std::memory_order_relaxed);
    for (std::atomic<MemInterface*>& entry : m_AllocatorTbl)
        entry.store(nullptr, std::memory_order_relaxed);
    AddEvent(EVENT_REGISTRY_CHANGED);
    AddEvent(EVENT_PAGE_REQUEST_FAILED);
    ms_Instance = this;
}

MemPageMarker::~MemPageMarker()
{
    for (std::atomic<U8*>& idPage : m_IndirectTbl)
    {
        U8* const page = idPage.exchange(nullptr);
        if (!page)
            continue;
        MemSysPage* const system = MemSysPage::GetInstance();
        if (IsSingletonLive(system))
            system->FreePage(page, 0, MemPageInterface::PAGE_RELEASE);
    }
    m_IdPageCount = 0;
    ms_Instance = SingletonShutDownMark<MemPageMarker>();
}

MemPageMarker* MemPageMarker::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(MemPageMarker, ms_Instance);
    return ms_Instance;
}

bool MemPageMarker::GetPageNumber(const void* address, U32& pageNumber)
{
    const U8* const arena = MemSysPage::GetArenaBase();
    // Addresses below the arena wrap around to offsets beyond it.
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(arena);
    if (!arena || offset >= MemSysPage::ARENA_SIZE)
        return false;
    pageNumber = static_cast<U32>(offset >> PAGE_SHIFT);
    return true;
}

U8* MemPageMarker::GetPageAddress(U32 pageNumber)
{
    return const_cast<U8*>(MemSysPage::GetArenaBase()) + (std::uintptr_t{pageNumber} << PAGE_SHIFT);
}

U8* MemPageMarker::GetIdByte(U32 pageNumber) const
{
    U8* const idPage = m_IndirectTbl[pageNumber >> ID_PAGE_SHIFT].load(std::memory_order_acquire);
    return idPage ? idPage + (pageNumber & (NUMBER_OF_ID_PER_PAGE - 1)) : nullptr;
}

U8 MemPageMarker::GetMarkedAllocatorId(const void* pointer) const
{
    U32 pageNumber = 0;
    if (GetPageNumber(pointer, pageNumber))
    {
        const U8* const idByte = GetIdByte(pageNumber);
        if (idByte && *idByte != MemInterface::VOID_ALLOC_ID)
            return IdOf(*idByte);
    }
    return MemInterface::VOID_ALLOC_ID;
}

U8 MemPageMarker::GetAllocatorId(const void* pointer) const
{
    const U8 id = GetMarkedAllocatorId(pointer);
    return id != MemInterface::VOID_ALLOC_ID ? id : GetDefaultAllocatorId();
}

bool MemPageMarker::IsOwned(const void* pointer) const
{
    return GetAllocatorId(pointer) != MemInterface::VOID_ALLOC_ID;
}

bool MemPageMarker::GetRunBounds(const void* pointer, const U8*& runStart, const U8*& runEnd) const
{
    U32 pageNumber = 0;
    if (!GetPageNumber(pointer, pageNumber))
        return false;
    const U8* const idByte = GetIdByte(pageNumber);
    if (!idByte || *idByte == MemInterface::VOID_ALLOC_ID)
        return false;
    const U8 id = IdOf(*idByte);
    // Back while the page before carries the id without the last-page bit.
    U32 first = pageNumber;
    while (first > 0)
    {
        const U8* const previous = GetIdByte(first - 1);
        if (!previous || *previous != id)
            break;
        --first;
    }
    // On up to the page with the last-page bit.
    U32 last = pageNumber;
    for (const U8* current = idByte; !(*current & LAST_PAGE_OF_RUN); ++last)
    {
        current = last + 1 < MAPPED_PAGES ? GetIdByte(last + 1) : nullptr;
        if (!current || *current == MemInterface::VOID_ALLOC_ID || IdOf(*current) != id)
            return false; // a run that breaks off before its last page
    }
    runStart = GetPageAddress(first);
    runEnd = GetPageAddress(last + 1);
    return true;
}

MemInterface* MemPageMarker::GetAllocator(const void* pointer) const
{
    const U8 id = GetAllocatorId(pointer);
    if (id == MemInterface::VOID_ALLOC_ID)
    {
        Report("Id != MemInterface::VOID_ALLOC_ID",
               "VIMBLE_FREE/DELETE called with a pointer not previously allocated with Vimble memory subsystem",
               __LINE__);
        return nullptr;
    }
    MemInterface* const result = m_AllocatorTbl[id].load(std::memory_order_acquire);
    if (!result)
        Report("pResult", "", __LINE__);
    return result;
}

bool MemPageMarker::RegisterAllocator(MemInterface& allocator)
{
    if (allocator.m_Id != MemInterface::VOID_ALLOC_ID)
        return true;
    bool registered = false;
    {
        Guard guard(m_Lock);
        for (U32 id = 0; id < VIMBLE_NB_ALLOCATOR_MAX && !registered; ++id)
        {
            if (m_AllocatorTbl[id].load(std::memory_order_relaxed) == nullptr)
            {
                allocator.m_Id = static_cast<U8>(id);
                m_AllocatorTbl[id].store(&allocator, std::memory_order_release);
                registered = true;
            }
        }
    }
    if (!registered)
    {
        Report("Result", "Too many allocators registered. You can't have more than VIMBLE_NB_ALLOCATOR_MAX (127)",
               __LINE__);
        return false;
    }
    Notify(EVENT_REGISTRY_CHANGED, &allocator);
    return true;
}

void MemPageMarker::UnregisterAllocator(MemInterface& allocator)
{
    const U32 id = allocator.m_Id;
    if (id >= VIMBLE_NB_ALLOCATOR_MAX)
    {
        Report("Id < VIMBLE_NB_ALLOCATOR_MAX", "", __LINE__);
        return;
    }
    if (allocator.GetSystemMemoryAllocated() != 0)
        Report("Allocator.GetSystemMemoryAllocated() == 0", "", __LINE__);
    {
        Guard guard(m_Lock);
        if (m_AllocatorTbl[id].load(std::memory_order_relaxed) != &allocator)
        {
            // The id belongs to another allocator: leave its entry alone.
            Report("m_AllocatorTbl[Id] == &Allocator", "", __LINE__);
            return;
        }
        m_AllocatorTbl[id].store(nullptr, std::memory_order_release);
        if (m_DefaultAllocatorId.load(std::memory_order_relaxed) == id)
            m_DefaultAllocatorId.store(MemInterface::VOID_ALLOC_ID, std::memory_order_release);
    }
    Notify(EVENT_REGISTRY_CHANGED, &allocator);
    allocator.m_Id = MemInterface::VOID_ALLOC_ID;
}

bool MemPageMarker::CheckAllocator(const MemInterface& allocator) const
{
    if (allocator.GetId() == MemInterface::VOID_ALLOC_ID)
        Report("Allocator.GetId() != MemInterface::VOID_ALLOC_ID", "", __LINE__);
    return true;
}

bool MemPageMarker::SetDefaultAllocator(MemInterface& allocator)
{
    if (GetDefaultAllocatorId() != MemInterface::VOID_ALLOC_ID)
        Report("m_DefaultAllocatorId == MemInterface::VOID_ALLOC_ID", "", __LINE__);
    // Registration notifies its listeners outside the lock.
    const bool result = RegisterAllocator(allocator);
    if (result)
    {
        // One default at a time: a second one is registered but owns nothing more.
        Guard guard(m_Lock);
        if (GetDefaultAllocatorId() == MemInterface::VOID_ALLOC_ID)
            m_DefaultAllocatorId.store(allocator.m_Id, std::memory_order_release);
    }
    return result;
}

MemInterface* MemPageMarker::GetAllocatorFromId(U32 id) const
{
    if (id >= VIMBLE_NB_ALLOCATOR_MAX)
    {
        Report("AllocId < VIMBLE_NB_ALLOCATOR_MAX", "", __LINE__);
        return nullptr;
    }
    return m_AllocatorTbl[id].load(std::memory_order_acquire);
}

U32 MemPageMarker::GetTotalSystemMemory() const
{
    Guard guard(m_Lock);
    U32 total = m_IdPageCount * VIMBLE_HW_MEM_PAGE_SIZE;
    for (const std::atomic<MemInterface*>& entry : m_AllocatorTbl)
    {
        if (const MemInterface* const allocator = entry.load(std::memory_order_relaxed))
            total += allocator->GetSystemMemoryAllocated();
    }
    return total;
}

U32 MemPageMarker::GetIdPageCount() const
{
    Guard guard(m_Lock);
    return m_IdPageCount;
}

bool MemPageMarker::CreateIdPage(U32 pageIndex)
{
    if (pageIndex >= NUMBER_OF_INDIRECT_PAGES || m_IndirectTbl[pageIndex].load(std::memory_order_relaxed))
    {
        Report("PageIndex < NUMBER_OF_INDIRECT_PAGES && m_IndirectTbl[PageIndex] == 0", "", __LINE__);
        return false;
    }
    // Straight from the system page layer: id pages are nobody's run.
    MemSysPage* const system = MemSysPage::GetInstance();
    if (!IsSingletonLive(system))
        return false;
    U8* const idPage = static_cast<U8*>(system->AllocPage(
        nullptr, NUMBER_OF_ID_PER_PAGE, MemPageInterface::PAGE_RESERVE | MemPageInterface::PAGE_COMMIT));
    if (!idPage)
        return false;
    std::memset(idPage, MemInterface::VOID_ALLOC_ID, NUMBER_OF_ID_PER_PAGE);
    m_IndirectTbl[pageIndex].store(idPage, std::memory_order_release);
    ++m_IdPageCount;
    return true;
}

bool MemPageMarker::MarkRun(const void* address, U32 size, const MemInterface& allocator)
{
    if ((size & (VIMBLE_HW_MEM_PAGE_SIZE - 1)) != 0)
        Report("(Size & (VIMBLE_HW_MEM_PAGE_SIZE-1)) == 0", "", __LINE__);
    if (allocator.GetId() == MemInterface::VOID_ALLOC_ID)
    {
        Report("!pAllocator || (pAllocator->GetId() != MemInterface::VOID_ALLOC_ID)", "", __LINE__);
        return false;
    }
    const U32 pageCount = size / VIMBLE_HW_MEM_PAGE_SIZE;
    U32 firstPage = 0;
    U32 lastPage = 0;
    if (pageCount == 0 || !GetPageNumber(address, firstPage) ||
        !GetPageNumber(static_cast<const U8*>(address) + size - 1, lastPage) || lastPage < firstPage)
    {
        Report("Run inside the page map", "Only pages of the page arena can be marked", __LINE__);
        return false;
    }

    Guard guard(m_Lock);
    U32 marked = 0;
    bool ok = true;
    for (; marked < pageCount; ++marked)
    {
        const U32 pageNumber = firstPage + marked;
        if (!GetIdByte(pageNumber) && !CreateIdPage(pageNumber >> ID_PAGE_SHIFT))
        {
            ok = false;
            break;
        }
        U8* const idByte = GetIdByte(pageNumber);
        if (*idByte != MemInterface::VOID_ALLOC_ID)
        {
            Report("NewId == MemInterface::VOID_ALLOC_ID || "
                   "m_IndirectTbl[Index.GetPageIndex()][Index.GetAllocIndex()] == MemInterface::VOID_ALLOC_ID",
                   "This page is already owned by another allocator!", __LINE__);
            ok = false;
            break;
        }
        *idByte = static_cast<U8>(allocator.GetId() | (marked + 1 == pageCount ? LAST_PAGE_OF_RUN : 0));
    }
    if (!ok)
    {
        for (U32 page = 0; page < marked; ++page)
            *GetIdByte(firstPage + page) = MemInterface::VOID_ALLOC_ID;
    }
    return ok;
}

U32 MemPageMarker::MeasureRun(U32 firstPage, U8 id) const
{
    for (U32 pageNumber = firstPage; pageNumber < MAPPED_PAGES; ++pageNumber)
    {
        const U8* const idByte = GetIdByte(pageNumber);
        if (!idByte || *idByte == MemInterface::VOID_ALLOC_ID || IdOf(*idByte) != id)
            return 0;
        if (*idByte & LAST_PAGE_OF_RUN)
            return pageNumber - firstPage + 1;
    }
    return 0;
}

U32 MemPageMarker::ClearRun(const void* address, U32 size, const MemInterface& allocator)
{
    U32 firstPage = 0;
    const bool inArena = GetPageNumber(address, firstPage);

    Guard guard(m_Lock);
    const U8* const firstIdByte = inArena ? GetIdByte(firstPage) : nullptr;
    const U8 firstId =
        firstIdByte && *firstIdByte != MemInterface::VOID_ALLOC_ID ? IdOf(*firstIdByte) : MemInterface::VOID_ALLOC_ID;
    if (firstId != allocator.GetId() || firstId == MemInterface::VOID_ALLOC_ID)
    {
        // Pages of another owner, or of none: clear nothing.
        Report("pAllocator->GetId() == Id", "", __LINE__);
        return 0;
    }
    // A release starts where a run starts: the page before ends another run or has another owner.
    const U8* const previous = firstPage > 0 ? GetIdByte(firstPage - 1) : nullptr;
    const bool runStart = !previous || *previous != firstId;
    U32 pageCount = 0;
    if (!runStart)
    {
        pageCount = 0;
    }
    else if (size == 0)
    {
        pageCount = MeasureRun(firstPage, firstId);
    }
    else
    {
        pageCount = size / VIMBLE_HW_MEM_PAGE_SIZE;
        for (U32 page = 0; page < pageCount; ++page)
        {
            const U8* const idByte = firstPage + page < MAPPED_PAGES ? GetIdByte(firstPage + page) : nullptr;
            if (!idByte || *idByte == MemInterface::VOID_ALLOC_ID || IdOf(*idByte) != firstId)
            {
                pageCount = 0;
                break;
            }
        }
    }
    if (pageCount == 0)
    {
        Report("pAllocator->GetId() == Id", "The pages are not a run of this allocator", __LINE__);
        return 0;
    }
    for (U32 page = 0; page < pageCount; ++page)
        *GetIdByte(firstPage + page) = MemInterface::VOID_ALLOC_ID;
    return pageCount * VIMBLE_HW_MEM_PAGE_SIZE;
}

void* MemPageMarker::AllocPages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages)
{
    if ((size & (VIMBLE_HW_MEM_PAGE_SIZE - 1)) != 0)
        Report("(Size & (VIMBLE_HW_MEM_PAGE_SIZE-1)) == 0", "", __LINE__);
    // Pages of an allocator without an id could never be found by a free.
    const bool registered = !allocator || allocator->GetId() != MemInterface::VOID_ALLOC_ID;
    if (!registered)
        Report("!pAllocator || (pAllocator->GetId() != MemInterface::VOID_ALLOC_ID)", "", __LINE__);
    if (!address)
        flags |= MemPageInterface::PAGE_RESERVE;

    void* result = nullptr;
    if (registered)
    {
        Guard guard(m_Lock);
        result = pages.AllocPage(address, size, flags);
        if (result && allocator && (flags & MemPageInterface::PAGE_RESERVE))
        {
            const U32 runSize = RoundUpToPages(size);
            if (MarkRun(result, runSize, *allocator))
            {
                allocator->m_SystemMemoryAllocated += runSize;
            }
            else
            {
                pages.FreePage(result, runSize, MemPageInterface::PAGE_RELEASE);
                result = nullptr;
            }
        }
    }
    if (!result)
        Notify(EVENT_PAGE_REQUEST_FAILED, allocator);
    return result;
}

void MemPageMarker::FreePages(void* address, U32 size, U32 flags, MemInterface* allocator, MemPageInterface& pages)
{
    constexpr U32 bothFlags = MemPageInterface::PAGE_DECOMMIT | MemPageInterface::PAGE_RELEASE;
    if (!address)
    {
        Report("pData", "", __LINE__);
        return;
    }
    if (allocator && allocator->GetId() == MemInterface::VOID_ALLOC_ID)
    {
        Report("!pAllocator || (pAllocator->GetId() != MemInterface::VOID_ALLOC_ID)", "", __LINE__);
        return;
    }
    if ((flags & bothFlags) == bothFlags)
    {
        Report("(FreeFlags & (MemPageInterface::PAGE_DECOMMIT | MemPageInterface::PAGE_RELEASE)) != "
               "(MemPageInterface::PAGE_DECOMMIT | MemPageInterface::PAGE_RELEASE)",
               "", __LINE__);
        return;
    }

    Guard guard(m_Lock);
    if (flags == MemPageInterface::PAGE_DECOMMIT)
    {
        pages.FreePage(address, size, flags);
        return;
    }
    if (allocator)
    {
        const U32 cleared = ClearRun(address, RoundUpToPages(size), *allocator);
        // Not a run of this allocator (never given, or freed already): reported, nothing released.
        if (cleared == 0)
            return;
        size = cleared;
    }
    else if (size == 0)
    {
        Report("pAllocator != 0",
               "You must specify the size when releasing pages allocated directly from page allocators", __LINE__);
    }
    pages.FreePage(address, size, flags);
    if (!allocator)
        return;
    if (allocator->m_SystemMemoryAllocated >= size)
    {
        allocator->m_SystemMemoryAllocated -= size;
        if (allocator->GetSystemMemoryAllocated() % VIMBLE_HW_MEM_PAGE_SIZE != 0)
            Report("(pAllocator->GetSystemMemoryAllocated() % VIMBLE_HW_MEM_PAGE_SIZE) == 0", "", __LINE__);
    }
    else
    {
        ConsolePrintf(Channel::Error, "System memory allocated is less than expected size\n");
    }
}

void MemPageMarker::FreeAllPages(MemInterface& allocator, MemPageInterface& pages)
{
    const U8 id = allocator.GetId();
    if (id == MemInterface::VOID_ALLOC_ID)
    {
        Report("Allocator.GetId() != MemInterface::VOID_ALLOC_ID", "", __LINE__);
        return;
    }
    {
        Guard guard(m_Lock);
        for (U32 pageNumber = 0; pageNumber < MAPPED_PAGES;)
        {
            const U8* const idByte = GetIdByte(pageNumber);
            if (!idByte)
            {
                pageNumber = (pageNumber | (NUMBER_OF_ID_PER_PAGE - 1)) + 1;
                continue;
            }
            if (*idByte == MemInterface::VOID_ALLOC_ID || IdOf(*idByte) != id)
            {
                ++pageNumber;
                continue;
            }
            // A run that breaks off before its last page goes back as far as it reaches.
            U32 runPages = MeasureRun(pageNumber, id);
            if (runPages == 0)
            {
                while (pageNumber + runPages < MAPPED_PAGES && GetIdByte(pageNumber + runPages) &&
                       IdOf(*GetIdByte(pageNumber + runPages)) == id)
                    ++runPages;
            }
            U8* const address = GetPageAddress(pageNumber);
            const U32 size = runPages * VIMBLE_HW_MEM_PAGE_SIZE;
            if (m_pFreeCb)
                m_pFreeCb(address, size, MemPageInterface::PAGE_RELEASE, &allocator, pages);
            else
                FreePages(address, size, MemPageInterface::PAGE_RELEASE, &allocator, pages);
            pageNumber += runPages;
        }
    }
    if (allocator.GetSystemMemoryAllocated() != 0)
        ConsolePrintf(Channel::Error, "Allocator.GetSystemMemoryAllocated() should be equal to 0 \n");
    allocator.m_SystemMemoryAllocated = 0;
}

bool MemPageMarker::QueryPages(const void* address, MemPageInterface::PageInfo& info, MemPageInterface& pages)
{
    Guard guard(m_Lock);
    info = MemPageInterface::PageInfo();
    const bool answer = pages.Query(address, info);
    U32 basePage = 0;
    if (!answer || !address || !GetPageNumber(info.m_pBaseAddress, basePage))
        return answer;
    const U8* const baseIdByte = GetIdByte(basePage);
    if (!baseIdByte || *baseIdByte == MemInterface::VOID_ALLOC_ID)
        return answer;
    const U8 id = IdOf(*baseIdByte);
    if (!info.m_pAllocationBase)
    {
        // The run goes back while the page before carries its id without the last-page bit.
        U32 first = basePage;
        while (first > 0)
        {
            const U8* const previous = GetIdByte(first - 1);
            if (!previous || *previous != id)
                break;
            --first;
        }
        info.m_pAllocationBase = GetPageAddress(first);
    }
    if (info.m_Size == MemPageInterface::UNKNOWN_SIZE)
    {
        U32 end = basePage;
        while (end < MAPPED_PAGES)
        {
            const U8* const idByte = GetIdByte(end);
            if (!idByte || *idByte == MemInterface::VOID_ALLOC_ID || IdOf(*idByte) != id)
                break;
            ++end;
            if (*idByte & LAST_PAGE_OF_RUN)
                break;
        }
        info.m_Size = static_cast<U32>(GetPageAddress(end) - static_cast<U8*>(info.m_pBaseAddress));
    }
    return answer;
}

bool MemPageMarker::OwnsCommittedPages(const MemInterface& allocator, const void* address, U32 size,
                                       const MemPageInterface& pages) const
{
    const U8 id = allocator.GetId();
    U32 firstPage = 0;
    U32 lastPage = 0;
    if (id == MemInterface::VOID_ALLOC_ID || !GetPageNumber(address, firstPage) ||
        !GetPageNumber(static_cast<const U8*>(address) + (size ? size - 1 : 0), lastPage) || lastPage < firstPage)
        return false;
    for (U32 pageNumber = firstPage; pageNumber <= lastPage; ++pageNumber)
    {
        const U8* const idByte = GetIdByte(pageNumber);
        if (!idByte || *idByte == MemInterface::VOID_ALLOC_ID || IdOf(*idByte) != id)
            return false;
    }
    for (U32 pageNumber = firstPage; pageNumber <= lastPage;)
    {
        MemPageInterface::PageInfo info;
        if (!pages.Query(GetPageAddress(pageNumber), info) || info.m_State != MemPageInterface::PAGE_STATE_COMMITTED)
            return false;
        U32 next = pageNumber + 1;
        U32 basePage = 0;
        if (info.m_Size != MemPageInterface::UNKNOWN_SIZE && GetPageNumber(info.m_pBaseAddress, basePage))
            next = std::max(next, basePage + info.m_Size / VIMBLE_HW_MEM_PAGE_SIZE);
        pageNumber = next;
    }
    return true;
}

void MemPageMarker::SetFreeCallback(FreeCallback callback)
{
    Guard guard(m_Lock);
    if (callback && m_pFreeCb)
    {
        Report("(pCallBackFunction == 0) || (m_pFreeCb == 0)", "", __LINE__);
        return;
    }
    m_pFreeCb = callback;
}
} // namespace Vimble
