#include "vimble/memory/MemAllocDl283.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Config.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/memory/MemSysPage.h"
#include "vimble/thread/ScopedLock.h"

namespace Vimble
{
namespace
{
using HeapGuard = ScopedLock<SpinLock>;

// Segment records: three words each, two of them pointers.
constexpr U32 SEGMENT_RECORD_SIZE = sizeof(DlSegment);
constexpr U32 SEGMENT_RECORD_ALIGNMENT = alignof(DlSegment);

bool IsPowerOfTwo(U32 value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// The heap's parameters from the configuration record; a granularity of 0
// means the page size.
DlMallocParams ReadHeapParams(const MemPageInterface& pageInterface)
{
    const Config& config = *GetConfig();
    const DlMallocParams defaults;
    DlMallocParams params;
    params.m_PageSize = pageInterface.GetPageSize();
    params.m_MappingThreshold = static_cast<U32>(config.m_HeapMappingThreshold);
    params.m_Granularity =
        config.m_HeapGranularity != 0 ? static_cast<U32>(config.m_HeapGranularity) : params.m_PageSize;
    params.m_TrimThreshold = static_cast<U32>(config.m_HeapTrimThreshold);
    if (!IsPowerOfTwo(params.m_PageSize))
    {
        ReportAssert("VIMBLE_ALIGNED(mparams.page_size, mparams.page_size)", "", __FILE__, __LINE__, 0);
        params.m_PageSize = defaults.m_PageSize;
    }
    if (!IsPowerOfTwo(params.m_Granularity) || params.m_Granularity < params.m_PageSize)
    {
        ReportAssert("VIMBLE_ALIGNED(mparams.granularity, mparams.granularity)", "", __FILE__, __LINE__, 0);
        params.m_Granularity = defaults.m_Granularity;
    }
    params.m_ReleaseThreshold = params.m_Granularity;
    params.m_UseMapping = true;
    return params;
}
} // namespace

MemAllocDl283::MemAllocDl283()
    : MemAllocDl283(*MemSysPage::GetInstance())
{
}

MemAllocDl283::MemAllocDl283(MemPageInterface& pageInterface)
    : MemInterface(0)
    , m_PageInterface(pageInterface)
    , m_pPageMarker(MemPageMarker::GetInstance())
    , m_SegmentRecords(SEGMENT_RECORD_SIZE, SEGMENT_RECORD_ALIGNMENT, pageInterface)
    , m_State(*this, m_SegmentRecords, ReadHeapParams(pageInterface))
{
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    if (pageHook && IsSingletonLive(m_pPageMarker))
        pageHook->RegisterAllocator(*this);
}

MemAllocDl283::~MemAllocDl283()
{
    if (MemoryHook* const hook = MemHook::GetHook())
        hook->OnAllocatorDestroy(*this);
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    {
        HeapGuard guard(m_Lock);
        if (pageHook && GetId() != VOID_ALLOC_ID)
            pageHook->FreeAllPages(*this, m_PageInterface);
        m_State.Forget();
    }
    if (pageHook && GetId() != VOID_ALLOC_ID)
        pageHook->UnregisterAllocator(*this);
}

void* MemAllocDl283::Alloc(U32 size)
{
    HeapGuard guard(m_Lock);
    return m_State.Malloc(size);
}

void* MemAllocDl283::AllocAligned(U32 size, U32 alignment)
{
    HeapGuard guard(m_Lock);
    return m_State.Memalign(alignment, size);
}

void* MemAllocDl283::Realloc(void* pointer, U32 size)
{
    HeapGuard guard(m_Lock);
    return m_State.Realloc(pointer, size);
}

void* MemAllocDl283::ReallocAligned(void* pointer, U32 size, U32 alignment)
{
    HeapGuard guard(m_Lock);
    return m_State.ReallocAligned(pointer, size, alignment);
}

void MemAllocDl283::Free(void* pointer)
{
    if (!pointer)
        return;
    HeapGuard guard(m_Lock);
    m_State.Free(pointer);
}

U32 MemAllocDl283::GetMaxAllocationSize() const
{
    return DlMallocState::MAX_REQUEST - 1;
}

U32 MemAllocDl283::GetSize(const void* pointer, U32* overhead) const
{
    HeapGuard guard(m_Lock);
    return m_State.GetChunkSize(pointer, overhead);
}

U32 MemAllocDl283::GetAlignment() const
{
    return DlChunk::ALIGNMENT;
}

const char* MemAllocDl283::GetName() const
{
    return "Vimble DL Malloc";
}

const char* MemAllocDl283::GetVersion() const
{
    return "2.83";
}

U32 MemAllocDl283::GetOverheadMin() const
{
    return DlChunk::OVERHEAD;
}

U32 MemAllocDl283::GetOverheadMax() const
{
    return DlChunk::MAPPED_OVERHEAD;
}

void MemAllocDl283::Trim()
{
    HeapGuard guard(m_Lock);
    m_State.Trim();
}

void MemAllocDl283::ReleaseUnusedSegments()
{
    HeapGuard guard(m_Lock);
    m_State.ReleaseUnusedSegments();
}

void MemAllocDl283::SetReleaseOnFree(bool on)
{
    HeapGuard guard(m_Lock);
    m_State.SetReleaseOnFree(on);
}

DlMallocInfo MemAllocDl283::GetInfo() const
{
    HeapGuard guard(m_Lock);
    return m_State.GetInfo();
}

bool MemAllocDl283::CheckIntegrity() const
{
    HeapGuard guard(m_Lock);
    return m_State.CheckIntegrity();
}

DlMallocParams MemAllocDl283::GetParams() const
{
    HeapGuard guard(m_Lock);
    return m_State.GetParams();
}

void* MemAllocDl283::Map(U32 size, bool topDown)
{
    // An unregistered heap gets no pages: they could not be marked.
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    if (!pageHook || GetId() == VOID_ALLOC_ID)
        return nullptr;
    const U32 flags = MemPageInterface::PAGE_RESERVE | MemPageInterface::PAGE_COMMIT |
                      (topDown ? MemPageInterface::PAGE_TOP_DOWN : 0u);
    return pageHook->AllocPages(nullptr, size, flags, this, m_PageInterface);
}

bool MemAllocDl283::Unmap(void* base, U32 size)
{
    MemoryPageHook* const pageHook = MemPageHook::GetHook();
    if (!pageHook || GetId() == VOID_ALLOC_ID)
        return false;
    // The run must be one reservation of this heap, committed, and no more.
    if (size == 0 || !Owns(base) || !Owns(static_cast<U8*>(base) + size - 1))
        return false;
    MemPageInterface::PageInfo info;
    if (!pageHook->QueryPages(base, info, m_PageInterface) || info.m_pAllocationBase != base ||
        info.m_State != MemPageInterface::PAGE_STATE_COMMITTED || info.m_Size != size)
        return false;
    pageHook->FreePages(base, size, MemPageInterface::PAGE_RELEASE, this, m_PageInterface);
    return true;
}

bool MemAllocDl283::Owns(const void* address) const
{
    const U8 id = GetId();
    return id != VOID_ALLOC_ID && m_pPageMarker->GetMarkedAllocatorId(address) == id;
}
} // namespace Vimble
