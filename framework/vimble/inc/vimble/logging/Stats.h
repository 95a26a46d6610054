// A node of the event profiler's statistics tree: the time and the call count
// of one profile point (or the time of one namespace) in the latest
// processing run, with running averages and held extremes. The root ("ROOT")
// is part of the profiler; nodes below it are created on demand and freed by
// Reset. Built and read on the thread that processes the events.
#pragma once

#include "standalone/container/SacVector.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"

namespace Vimble
{
class MemInterface;
}

namespace Vimble::EventProfiler
{
class ProfileNamespace;
class ProfilePoint;

class Stats
{
public:
    enum Kind : U8
    {
        KIND_ROOT,
        KIND_POINT,
        KIND_NAMESPACE,
    };

    enum SortMode : U32
    {
        SORT_BY_NAME = 1,
        // Largest frame time first.
        SORT_BY_TIME = 2,
    };

    static constexpr const char* RootName = "ROOT";
    // Runs an extreme is held before a smaller one may replace it.
    static constexpr U8 HoldRuns = 30;
    static constexpr U32 StampMask = 0x3FFFFFFF;

    using ChildIterator = Stats* const*;

    // The root.
    Stats();
    // A node that counts pObject, below pParent.
    Stats(const void* pObject, Kind kind, Stats* pParent);
    // Frees the subtree.
    ~Stats();
    Stats(const Stats&) = delete;
    Stats& operator=(const Stats&) = delete;

    // This node when it counts pObject, else the child that counts it, else a
    // new child from allocator (one for a point counts calls, starting at 1).
    Stats* GetChild(const void* pObject, Kind kind, MemInterface* allocator);
    // The first child whose name equals pName; null when none.
    Stats* FindChild(const char* pName) const;
    // Sorts the children of this node and of every node below it, then
    // answers the first child touched in the run (or GetChildEnd()).
    ChildIterator GetChildIterator(SortMode mode, U32 run);
    ChildIterator GetChildEnd() const { return m_Children.Begin() + m_Children.Size(); }
    // Frees every node below this one.
    void ClearChildren();

    // Adds d to this node and to its namespace ancestors below the root.
    void AddDuration(U64 duration, U32 run);
    // Folds the totals of the nodes touched in the run into their averages
    // and extremes, from this node down; t x 1000 / (counter frequency / 1000)
    // gives microseconds.
    void UpdateAverages(U32 run);
    void Stamp(U32 run) { m_FrameStamp = run & StampMask; }

    // The point's short name, the namespace's name, or "ROOT".
    const char* GetName() const;
    Kind GetKind() const { return m_Kind; }
    const ProfilePoint* GetPoint() const
    {
        return m_Kind == KIND_POINT ? static_cast<const ProfilePoint*>(m_pObject) : nullptr;
    }
    const ProfileNamespace* GetNamespace() const
    {
        return m_Kind == KIND_NAMESPACE ? static_cast<const ProfileNamespace*>(m_pObject) : nullptr;
    }
    Stats* GetParent() const { return m_pParent; }
    U32 GetChildCount() const { return m_Children.Size(); }
    bool WasTouched(U32 run) const { return m_FrameStamp == (run & StampMask); }

    // Counter ticks of the latest run that touched the node.
    U64 GetFrameTotal() const { return m_FrameTotal; }
    // Microseconds.
    U32 GetAverageTime() const { return m_AverageTime; }
    U32 GetMinimumTime() const { return m_MinimumTime; }
    U32 GetMaximumTime() const { return m_MaximumTime; }
    U16 GetCallCount() const { return m_CallCount; }
    U16 GetAverageCount() const { return m_AverageCount; }
    U16 GetMinimumCount() const { return m_MinimumCount; }
    U16 GetMaximumCount() const { return m_MaximumCount; }

private:
    void Touch(U64 duration, U32 run);
    void SortChildren(SortMode mode);

    U64 m_FrameTotal = 0;
    U32 m_AverageTime = 0;
    U32 m_MinimumTime = 0xFFFFFFFF;
    U32 m_MaximumTime = 0;
    U32 m_FrameStamp = 0;
    const void* m_pObject = nullptr;
    Kind m_Kind = KIND_ROOT;
    U8 m_HoldMaximumTime = 0;
    U8 m_HoldMinimumTime = 0;
    U8 m_HoldMaximumCount = 0;
    U8 m_HoldMinimumCount = 0;
    Stats* m_pParent = nullptr;
    SacVector<Stats*, VimbleDefaultContainerInterface> m_Children;
    U16 m_CallCount = 0;
    U16 m_AverageCount = 0;
    U16 m_MinimumCount = 0xFFFF;
    U16 m_MaximumCount = 0;
};
} // namespace Vimble::EventProfiler
