#include "vimble/logging/ProfilerEventCollector.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemAlloc.h"

#include <cstring>

namespace Vimble::EventProfiler
{
ProfilerEventCollector::ProfilerEventCollector(U32 capacity, Class collectorClass, const char* pName,
                                               MemInterface* allocator)
    : m_Capacity(capacity)
    , m_Class(collectorClass)
    , m_pName(pName)
{
    if (!VIMBLE_VERIFY_MSG(capacity > 0, "A collector holds at least one event"))
        m_Capacity = 1;
    m_pSlots = MemAllocTypedAligned<ProfilerEvent>(VIMBLE_MEMOP_NEW_ARRAY, m_Capacity, SlotAlignment, allocator, this,
                                                   SlotTag, "ProfilerEvent", __LINE__, __FILE__);
    VIMBLE_ASSERT(m_pSlots);
    if (!m_pSlots)
        m_Capacity = 0;
    Clear();
}

ProfilerEventCollector::~ProfilerEventCollector()
{
    MemFree(VIMBLE_MEMOP_DELETE_ARRAY, m_pSlots, __LINE__, __FILE__);
}

ProfilerEvent* ProfilerEventCollector::Record(U32 threadId, const char* pName, U64 start, U64 param, const char* pFile)
{
    if (m_Capacity == 0)
        return nullptr;
    const U32 index = m_WriteCount.fetch_add(1, std::memory_order_acq_rel);
    ProfilerEvent& slot = m_pSlots[index % m_Capacity];
    m_OverwrittenStart.store(slot.m_Start, std::memory_order_relaxed);
    m_OverwrittenParam.store(slot.m_Param, std::memory_order_relaxed);
    slot.m_Start = start;
    slot.m_Param = param;
    slot.m_ThreadId = threadId;
    slot.m_pFile = pFile;
    slot.m_pName = pName;
    return &slot;
}

void ProfilerEventCollector::Clear()
{
    m_WriteCount.store(0, std::memory_order_release);
    m_OverwrittenStart.store(~U64{0}, std::memory_order_relaxed);
    m_OverwrittenParam.store(~U64{0}, std::memory_order_relaxed);
    if (m_pSlots)
        std::memset(static_cast<void*>(m_pSlots), 0xFF, sizeof(ProfilerEvent) * m_Capacity);
}

U64 ProfilerEventCollector::GetWrappedStart() const
{
    const U64 start = m_OverwrittenStart.load(std::memory_order_relaxed);
    const U64 param = m_OverwrittenParam.load(std::memory_order_relaxed);
    return !ProfilerEvent::IsMarker(param) && param > start ? param : start;
}

U32 ProfilerEventCollector::CountLeadingEvents() const
{
    U32 count = 0;
    while (count < m_Capacity && !m_pSlots[count].IsEmpty())
        ++count;
    return count;
}
} // namespace Vimble::EventProfiler
