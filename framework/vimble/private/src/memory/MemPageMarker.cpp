#include "vimble/memory/MemPageMarker.h"

#include "vimble/core/Platform.h"
#include "vimble/core/SingletonGuard.h"

#include <cstring>

namespace Vimble
{
namespace
{
constexpr U32 PAGE_SHIFT = 12;
constexpr U32 ID_PAGE_SHIFT = 12;
constexpr U64 MAPPED_SPACE =
    U64{MemPageMarker::NUMBER_OF_INDIRECT_PAGES} * MemPageMarker::NUMBER_OF_ID_PER_PAGE * VIMBLE_HW_MEM_PAGE_SIZE;

void Report(const char* condition, const char* message, U32 line)
{
    ReportAssert(condition, message, __FILE__, line, 0);
}
} // namespace

MemPageMarker* MemPageMarker::ms_Instance = nullptr;

MemPageMarker::MemPageMarker()
{
    for (std::atomic<U8*>& idPage : m_IndirectTbl)
        idPage.store(nullptr, std::memory_order_relaxed);
    for (std::atomic<MemInterface*>& entry : m_AllocatorTbl)
        entry.store(nullptr, std::memory_order_relaxed);
    ms_Instance = this;
}

MemPageMarker::~MemPageMarker()
{
    for (std::atomic<U8*>& idPage : m_IndirectTbl)
    {
        if (U8* const page = idPage.exchange(nullptr))
            Platform::UnmapPages(page, NUMBER_OF_ID_PER_PAGE);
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
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(address);
    if (value >= MAPPED_SPACE)
        return false;
    pageNumber = static_cast<U32>(value >> PAGE_SHIFT);
    return true;
}

U8* MemPageMarker::GetIdByte(U32 pageNumber) const
{
    U8* const idPage = m_IndirectTbl[pageNumber >> ID_PAGE_SHIFT].load(std::memory_order_acquire);
    return idPage ? idPage + (pageNumber & (NUMBER_OF_ID_PER_PAGE - 1)) : nullptr;
}

U8 MemPageMarker::GetAllocatorId(const void* pointer) const
{
    U32 pageNumber = 0;
    if (GetPageNumber(pointer, pageNumber))
    {
        const U8* const idByte = GetIdByte(pageNumber);
        if (idByte && *idByte != MemInterface::VOID_ALLOC_ID)
            return static_cast<U8>(*idByte & ~LAST_PAGE_OF_RUN);
    }
    return GetDefaultAllocatorId();
}

bool MemPageMarker::IsOwned(const void* pointer) const
{
    return GetAllocatorId(pointer) != MemInterface::VOID_ALLOC_ID;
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
    {
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
        for (U32 id = 0; id < VIMBLE_NB_ALLOCATOR_MAX; ++id)
        {
            if (m_AllocatorTbl[id].load(std::memory_order_relaxed) == nullptr)
            {
                allocator.m_Id = static_cast<U8>(id);
                m_AllocatorTbl[id].store(&allocator, std::memory_order_release);
                return true;
            }
        }
    }
    Report("Result", "Too many allocators registered. You can't have more than VIMBLE_NB_ALLOCATOR_MAX (127)",
           __LINE__);
    return false;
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
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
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
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    const bool hadDefault = GetDefaultAllocatorId() != MemInterface::VOID_ALLOC_ID;
    if (hadDefault)
        Report("m_DefaultAllocatorId == MemInterface::VOID_ALLOC_ID", "", __LINE__);
    const bool result = RegisterAllocator(allocator);
    // One default at a time: a second one is registered but owns nothing more.
    if (result && !hadDefault)
        m_DefaultAllocatorId.store(allocator.m_Id, std::memory_order_release);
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
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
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
    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    return m_IdPageCount;
}

bool MemPageMarker::CreateIdPage(U32 pageIndex)
{
    if (pageIndex >= NUMBER_OF_INDIRECT_PAGES || m_IndirectTbl[pageIndex].load(std::memory_order_relaxed))
    {
        Report("PageIndex < NUMBER_OF_INDIRECT_PAGES && m_IndirectTbl[PageIndex] == 0", "", __LINE__);
        return false;
    }
    U8* const idPage = static_cast<U8*>(Platform::MapPages(NUMBER_OF_ID_PER_PAGE));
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
    const void* const lastByte = static_cast<const U8*>(address) + (size ? size - 1 : 0);
    U32 lastPage = 0;
    if (pageCount == 0 || !GetPageNumber(address, firstPage) || !GetPageNumber(lastByte, lastPage))
    {
        Report("Run inside the page map", "Only pages of the first 4 GB of the address space can be marked", __LINE__);
        return false;
    }

    std::lock_guard<std::recursive_mutex> guard(m_Lock);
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

U32 MemPageMarker::ClearRun(const void* address, U32 size, const MemInterface& allocator)
{
    U32 pageNumber = 0;
    if (!GetPageNumber(address, pageNumber))
        return 0;

    std::lock_guard<std::recursive_mutex> guard(m_Lock);
    const U8* const firstIdByte = GetIdByte(pageNumber);
    const U8 firstId = firstIdByte ? static_cast<U8>(*firstIdByte & ~LAST_PAGE_OF_RUN) : MemInterface::VOID_ALLOC_ID;
    if (firstId != allocator.GetId())
    {
        // Pages of another owner, or none: clear nothing.
        Report("pAllocator->GetId() == Id", "", __LINE__);
        return 0;
    }
    const U32 wanted = size / VIMBLE_HW_MEM_PAGE_SIZE;
    U32 cleared = 0;
    for (; pageNumber < NUMBER_OF_INDIRECT_PAGES * NUMBER_OF_ID_PER_PAGE; ++pageNumber)
    {
        if (size != 0 && cleared == wanted)
            break;
        U8* const idByte = GetIdByte(pageNumber);
        if (!idByte || (*idByte & ~LAST_PAGE_OF_RUN) != firstId)
            break; // the run ends early: never clear another owner's page
        const bool last = (*idByte & LAST_PAGE_OF_RUN) != 0;
        *idByte = MemInterface::VOID_ALLOC_ID;
        ++cleared;
        if (size == 0 && last)
            break;
    }
    return cleared * VIMBLE_HW_MEM_PAGE_SIZE;
}
} // namespace Vimble
