#include "vimble/logging/Stats.h"

#include "standalone/container/Algorithm.h"
#include "vimble/core/Time.h"
#include "vimble/logging/ProfileNamespace.h"
#include "vimble/logging/ProfilePoint.h"
#include "vimble/logging/ProfilerEventCollector.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/string/Zar.h"

#include <algorithm>

namespace Vimble::EventProfiler
{
namespace
{
// Takes the extreme when it is passed (or equalled), or when the one held
// has been held long enough; then holds it again.
template <class Value, class Beyond> void HoldExtreme(Value& extreme, U8& hold, Value value, Beyond beyond)
{
    if (hold > 0)
        --hold;
    if (beyond(value, extreme) || hold == 0)
    {
        extreme = value;
        hold = Stats::HoldRuns;
    }
}
} // namespace

Stats::Stats() = default;

Stats::Stats(const void* pObject, Kind kind, Stats* pParent)
    : m_pObject(pObject)
    , m_Kind(kind)
    , m_pParent(pParent)
    , m_CallCount(kind == KIND_POINT ? 1 : 0)
{
}

Stats::~Stats()
{
    ClearChildren();
}

Stats* Stats::GetChild(const void* pObject, Kind kind, MemInterface* allocator)
{
    if (m_pObject == pObject && m_Kind == kind)
        return this;
    for (U32 i = 0; i < m_Children.Size(); ++i)
    {
        if (m_Children[i]->m_pObject == pObject && m_Children[i]->m_Kind == kind)
            return m_Children[i];
    }
    Stats* const pChild =
        MemNew<Stats>(allocator, this, ProfilerEventCollector::Tag, "Stats", __LINE__, __FILE__, pObject, kind, this);
    if (pChild)
        m_Children.PushBack(pChild);
    return pChild;
}

Stats* Stats::FindChild(const char* pName) const
{
    for (U32 i = 0; i < m_Children.Size(); ++i)
    {
        if (Zar::StringCompare(m_Children[i]->GetName(), pName) == 0)
            return m_Children[i];
    }
    return nullptr;
}

Stats::ChildIterator Stats::GetChildIterator(SortMode mode, U32 run)
{
    SortChildren(mode);
    ChildIterator child = m_Children.Begin();
    while (child != GetChildEnd() && !(*child)->WasTouched(run))
        ++child;
    return child;
}

void Stats::SortChildren(SortMode mode)
{
    if (mode == SORT_BY_NAME)
    {
        Sort(m_Children.Begin(), m_Children.End(),
             [](const Stats* left, const Stats* right)
             { return Zar::StringCompare(left->GetName(), right->GetName()) < 0; });
    }
    else
    {
        Sort(m_Children.Begin(), m_Children.End(),
             [](const Stats* left, const Stats* right) { return left->m_FrameTotal > right->m_FrameTotal; });
    }
    for (U32 i = 0; i < m_Children.Size(); ++i)
        m_Children[i]->SortChildren(mode);
}

void Stats::ClearChildren()
{
    for (U32 i = 0; i < m_Children.Size(); ++i)
        MemDelete(m_Children[i], __LINE__, __FILE__);
    m_Children.Clear();
}

void Stats::Touch(U64 duration, U32 run)
{
    if (WasTouched(run))
    {
        m_FrameTotal += duration;
        if (m_CallCount != 0 && m_CallCount != 0xFFFF)
            ++m_CallCount;
        return;
    }
    Stamp(run);
    m_FrameTotal = duration;
    if (m_CallCount != 0)
        m_CallCount = 1;
}

void Stats::AddDuration(U64 duration, U32 run)
{
    Touch(duration, run);
    for (Stats* pNode = m_pParent; pNode && pNode->m_Kind == KIND_NAMESPACE; pNode = pNode->m_pParent)
        pNode->Touch(duration, run);
}

void Stats::UpdateAverages(U32 run)
{
    if (!WasTouched(run))
        return;
    const U32 time = static_cast<U32>(std::min<U64>(CounterToMicroseconds(m_FrameTotal), 0xFFFFFFFFu));
    m_AverageTime = static_cast<U32>((U64{time} + 9 * U64{m_AverageTime}) / 10);
    m_AverageCount = static_cast<U16>((U32{m_CallCount} + 9 * U32{m_AverageCount}) / 10);
    HoldExtreme(m_MaximumTime, m_HoldMaximumTime, time, [](U32 value, U32 held) { return value >= held; });
    HoldExtreme(m_MinimumTime, m_HoldMinimumTime, time, [](U32 value, U32 held) { return value <= held; });
    HoldExtreme(m_MaximumCount, m_HoldMaximumCount, m_CallCount, [](U16 value, U16 held) { return value >= held; });
    HoldExtreme(m_MinimumCount, m_HoldMinimumCount, m_CallCount, [](U16 value, U16 held) { return value <= held; });
    for (U32 i = 0; i < m_Children.Size(); ++i)
        m_Children[i]->UpdateAverages(run);
}

const char* Stats::GetName() const
{
    switch (m_Kind)
    {
    case KIND_POINT:
        return static_cast<const ProfilePoint*>(m_pObject)->GetShortName();
    case KIND_NAMESPACE:
        return static_cast<const ProfileNamespace*>(m_pObject)->GetName();
    default:
        return RootName;
    }
}
} // namespace Vimble::EventProfiler
