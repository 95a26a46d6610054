// The event profiler: six process-wide collectors that any thread records
// into, lock-free, while it is enabled; thread names; per-name timing
// statistics folded from the tasks; and the ".shp" dump a profile viewer
// reads. A framework singleton, recording off at start; statistics, points
// and namespaces belong to the thread that processes the events.
#pragma once

#include "vimble/container/VimbleMap.h"
#include "vimble/logging/ProfileNamespace.h"
#include "vimble/logging/ProfilerEventCollector.h"
#include "vimble/logging/Stats.h"
#include "vimble/string/BasicStringPool.h"
#include "vimble/string/VimbleBasicString.h"
#include "vimble/thread/NullLock.h"

#include <atomic>

namespace Vimble
{
class MemInterface;
class Serializer;
class Thread;

namespace EventProfiler
{
class HardwareInfo;
class ProfilePoint;
} // namespace EventProfiler

class EventProfilerObject
{
public:
    using ProfilerEvent = EventProfiler::ProfilerEvent;
    using ProfilerEventCollector = EventProfiler::ProfilerEventCollector;
    using ProfilePoint = EventProfiler::ProfilePoint;
    using ProfileNamespace = EventProfiler::ProfileNamespace;
    using Stats = EventProfiler::Stats;

    static constexpr const char* SerializerTag = "Vimble::EventProfilerObject serializer";
    static constexpr const char* NewLoopEventName = "TondeoControl_NewLoop";
    static constexpr const char* SwitchFiberEventName = "TondeoControl_SwitchFiber";
    // The location the viewer shows for loop marks.
    static constexpr const char* NewLoopLocation = "framework/vimble/private/src/logging/EventProfilerObject.cpp@314";
    static constexpr const char* StartupThreadName = "StartupThread";
    static constexpr const char* GpuThreadName = "GPU";
    static constexpr U32 GpuThreadId = 0xC0000000;
    static constexpr const char* DumpFileFormat = "%s%04d.%02d.%02d-%02d.%02d.%02d_%s.shp";
    static constexpr const char* DumpVersion = "6";
    // Written before each part of a binary dump.
    static constexpr U32 BinarySectionMarker = 0x001122FF;
    // String id of an event whose text has none.
    static constexpr U16 NoStringId = 0xFFFF;
    static constexpr U32 PathSize = 256;
    // Texts of XML dumps are escaped into this many bytes.
    static constexpr U32 XmlTextSize = 256;

    EventProfilerObject();
    ~EventProfilerObject();
    EventProfilerObject(const EventProfilerObject&) = delete;
    EventProfilerObject& operator=(const EventProfilerObject&) = delete;

    static EventProfilerObject* GetInstance();

    // The recording switch: enabled and not dumping. Recorders test it.
    static bool IsRecording() { return ms_IsRecording.load(std::memory_order_acquire); }
    // The collector of a class while the profiler lives, else null.
    static ProfilerEventCollector* GetCollector(ProfilerEventCollector::Class collectorClass);

    // Write counter of the Tasks collector.
    U32 GetTaskEventCount() const;
    Stats* GetRootStats() { return &m_RootStats; }
    // Folds the tasks of [first, second) (either order) into the statistics
    // tree, newest first, per thread. False when the range is longer than the
    // Tasks collector or new events overtake the walk (the run's statistics
    // are then partial).
    bool ProcessEvents(U32 first, U32 second);
    // Number of ProcessEvents runs since the last Reset.
    U32 GetProcessingCount() const { return m_ProcessingCount; }
    // Increments the frame id and answers the new value.
    U32 NextFrameId();

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return m_Enabled.load(std::memory_order_acquire); }
    // While recording: records "TondeoControl_NewLoop" into the Events
    // collector, stamped with the processor's time-stamp counter; answers
    // the slot, or null when not recording.
    ProfilerEvent* MarkNewLoop(U32 value);

    // Recording off; clears the collectors, frees the points, namespaces and
    // statistics below the roots, empties the string pool.
    void Reset();

    // The path of the latest dump (resolved).
    const char* GetDumpPath() const { return m_LastDumpPath.CZar(); }
    // Dumps to "<prefix><yyyy>.<mm>.<dd>-<hh>.<mm>.<ss>_<name>.shp".
    bool Dump(const char* pName, U32 binary, bool reset);
    // Pauses recording for the dump, writes it (binary when binary is not
    // 0, else XML) and answers whether the whole file was written.
    bool DumpToFile(const char* pPath, U32 binary, bool reset);
    // Adds a thread name for the dump; false when the buffer is full.
    bool AddThreadName(const char* pName, U32 threadId);

    // The point of a name (created on first use, with its namespaces).
    ProfilePoint* GetProfilePoint(const char* pName);
    ProfileNamespace* GetRootNamespace() { return &m_RootNamespace; }

private:
    struct DumpThread
    {
        U32 m_Id;
        const char* m_pName;
    };
    using DumpThreads = SacVector<DumpThread, VimbleDefaultContainerInterface>;
    using StringTable = SacVector<std::uintptr_t, VimbleDefaultContainerInterface>;

    void UpdateSwitch();
    ProfileNamespace* ResolveNamespace(const char* pName, const char*& pShortName);
    ProfileNamespace* GetNamespace(ProfileNamespace* pParent, const char* pComponent);
    Stats* GetNamespaceStats(ProfileNamespace* pNamespace);
    void ClearPoints();

    void WriteDump(Serializer& serializer, bool binary) const;
    void WriteHardwareInfo(Serializer& serializer, bool binary) const;
    void WriteStrings(Serializer& serializer, bool binary, const StringTable& strings) const;
    void WriteCollector(Serializer& serializer, const ProfilerEventCollector& collector,
                        const StringTable& strings) const;
    DumpThreads CollectThreads() const;
    static StringTable CollectStrings();
    static U16 FindString(const StringTable& strings, const void* pText);

    static U32 OnThreadRegistered(S32 event, Thread* pThread, void* pUserData);
    static U32 HashName(const char* pName);

    MemInterface* m_pAllocator;
    std::atomic<bool> m_Enabled{false};
    std::atomic<bool> m_Dumping{false};
    VimbleStringA m_LastDumpPath;
    std::atomic<U32> m_FrameId{0};
    EventProfiler::HardwareInfo* m_pHardwareInfo = nullptr;
    VimbleMap<U32, ProfilePoint*> m_Points;
    ProfileNamespace m_RootNamespace;
    BasicStringPool<NullLock> m_StringPool;
    Stats m_RootStats;
    U32 m_ProcessingCount = 0;

    static std::atomic<bool> ms_IsRecording;
    static ProfilerEventCollector* ms_pCollectors[ProfilerEventCollector::CLASS_COUNT];
    static EventProfilerObject* ms_Instance;
};
} // namespace Vimble
