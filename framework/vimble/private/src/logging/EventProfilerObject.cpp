#include "vimble/logging/EventProfilerObject.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Config.h"
#include "vimble/core/Console.h"
#include "vimble/core/Platform.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/core/Time.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/logging/EventProfiler.h"
#include "vimble/logging/HardwareInfo.h"
#include "vimble/logging/ProfilePoint.h"
#include "vimble/math/Hash.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/serialization/BinaryWriterSerializer.h"
#include "vimble/serialization/LabeledValue.h"
#include "vimble/serialization/XMLWriterSerializer.h"
#include "vimble/string/StrFormat.h"
#include "vimble/thread/Thread.h"
#include "vimble/thread/ThreadRegistry.h"

#include "standalone/container/Algorithm.h"

namespace Vimble
{
namespace
{
using EventProfiler::HardwareInfo;
using EventProfiler::ProfilerEvent;
using EventProfiler::ProfilerEventCollector;

struct CollectorSetting
{
    const char* m_pName;
    S32 Config::*m_pCapacity;
};

// In class order.
constexpr CollectorSetting CollectorSettings[ProfilerEventCollector::CLASS_COUNT] = {
    {"Tasks", &Config::m_ProfilerTasksSize},
    {"Events", &Config::m_ProfilerEventsSize},
    {"Races", &Config::m_ProfilerRacesSize},
    {"Memory", &Config::m_ProfilerMemorySize},
    {"Dependencies", &Config::m_ProfilerDependenciesSize},
    {"Warning", &Config::m_ProfilerWarningSize},
};

// The wrap warning is printed once per process run.
U8 g_WrapWarningPrinted = 0;

// A recorded task being closed by ProcessEvents.
struct OpenTask
{
    U64 m_Start;
    U64 m_Param;
    const char* m_pName;
    EventProfiler::Stats* m_pNode;
};
using TaskStack = SacVector<OpenTask, VimbleDefaultContainerInterface>;

U64 Elapsed(U64 from, U64 to)
{
    return to > from ? to - from : 0;
}

void WriteMarker(Serializer& serializer, bool binary)
{
    if (binary)
    {
        U32 marker = EventProfilerObject::BinarySectionMarker;
        serializer.Serialize(marker);
    }
}

// Texts go to the dump as they are: the XML writer escapes its string values.
void WriteText(Serializer& serializer, const char* pLabel, const char* pText)
{
    WriteLabeled(serializer, pLabel, pText);
}
} // namespace

std::atomic<bool> EventProfilerObject::ms_IsRecording{false};
ProfilerEventCollector* EventProfilerObject::ms_pCollectors[ProfilerEventCollector::CLASS_COUNT] = {};
EventProfilerObject* EventProfilerObject::ms_Instance = nullptr;

EventProfilerObject::EventProfilerObject()
    : m_pAllocator(MemDefaultAllocator::GetInstance())
    , m_StringPool(&EventProfilerObject::HashName)
{
    const Config& config = *GetConfig();
    const S32 bufferSize = config.m_ProfilerThreadNameBufferSize;
    m_pHardwareInfo = MemNew<HardwareInfo>(m_pAllocator, this, ProfilerEventCollector::Tag, "HardwareInfo", __LINE__,
                                           __FILE__, bufferSize > 0 ? static_cast<U32>(bufferSize) : 0u, m_pAllocator);
    U32 megahertz = 0;
    const U64 frequency =
        Platform::ReadProcessorMegahertz(megahertz) ? U64{megahertz} * 1000000u : GetPerformanceFrequency();
    if (m_pHardwareInfo)
        m_pHardwareInfo->SetFrequency(frequency);

    for (U32 collectorClass = 0; collectorClass < ProfilerEventCollector::CLASS_COUNT; ++collectorClass)
    {
        const CollectorSetting& setting = CollectorSettings[collectorClass];
        const S32 capacity = config.*setting.m_pCapacity;
        ms_pCollectors[collectorClass] = MemNew<ProfilerEventCollector>(
            m_pAllocator, this, ProfilerEventCollector::Tag, "ProfilerEventCollector", __LINE__, __FILE__,
            capacity > 0 ? static_cast<U32>(capacity) : 0u, static_cast<ProfilerEventCollector::Class>(collectorClass),
            setting.m_pName, m_pAllocator);
    }

    ThreadRegistry* const pRegistry = ThreadRegistry::GetInstance();
    if (IsSingletonLive(pRegistry))
        pRegistry->AddSink(ThreadRegistry::EVENT_THREAD_REGISTERED, &EventProfilerObject::OnThreadRegistered, this);
    AddThreadName(StartupThreadName, GetCurrentThreadId());
    AddThreadName(GpuThreadName, GpuThreadId);
    ms_Instance = this;
}

EventProfilerObject::~EventProfilerObject()
{
    ms_Instance = SingletonShutDownMark<EventProfilerObject>();
    Reset();
    ThreadRegistry* const pRegistry = ThreadRegistry::GetInstance();
    if (IsSingletonLive(pRegistry))
        pRegistry->RemoveSink(ThreadRegistry::EVENT_THREAD_REGISTERED, &EventProfilerObject::OnThreadRegistered);
    MemDelete(m_pHardwareInfo, __LINE__, __FILE__);
    for (ProfilerEventCollector*& pCollector : ms_pCollectors)
    {
        MemDelete(pCollector, __LINE__, __FILE__);
        pCollector = nullptr;
    }
}

EventProfilerObject* EventProfilerObject::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(EventProfilerObject, ms_Instance);
    return ms_Instance;
}

EventProfilerObject::ProfilerEventCollector* EventProfilerObject::GetCollector(
    ProfilerEventCollector::Class collectorClass)
{
    return collectorClass < ProfilerEventCollector::CLASS_COUNT ? ms_pCollectors[collectorClass] : nullptr;
}

U32 EventProfilerObject::OnThreadRegistered(S32, Thread* pThread, void* pUserData)
{
    if (pThread)
        static_cast<EventProfilerObject*>(pUserData)->AddThreadName(pThread->GetName(), pThread->GetThreadId());
    return 0;
}

U32 EventProfilerObject::HashName(const char* pName)
{
    return StringCrc32(pName, 0);
}

U32 EventProfilerObject::GetTaskEventCount() const
{
    return ms_pCollectors[ProfilerEventCollector::CLASS_TASKS]->GetWriteCount();
}

U32 EventProfilerObject::NextFrameId()
{
    return m_FrameId.fetch_add(1, std::memory_order_acq_rel) + 1;
}

void EventProfilerObject::UpdateSwitch()
{
    ms_IsRecording.store(m_Enabled.load(std::memory_order_acquire) && !m_Dumping.load(std::memory_order_acquire),
                         std::memory_order_release);
}

void EventProfilerObject::SetEnabled(bool enabled)
{
    m_Enabled.store(enabled, std::memory_order_release);
    UpdateSwitch();
}

EventProfilerObject::ProfilerEvent* EventProfilerObject::MarkNewLoop(U32 value)
{
    if (!IsRecording())
        return nullptr;
    return ms_pCollectors[ProfilerEventCollector::CLASS_EVENTS]->Record(
        GetCurrentThreadId(), NewLoopEventName, Platform::ReadTimeStampCounter(), value, NewLoopLocation);
}

bool EventProfilerObject::AddThreadName(const char* pName, U32 threadId)
{
    return m_pHardwareInfo && m_pHardwareInfo->AddThreadName(pName, threadId);
}

void EventProfilerObject::Reset()
{
    m_Enabled.store(false, std::memory_order_release);
    UpdateSwitch();
    for (ProfilerEventCollector* const pCollector : ms_pCollectors)
    {
        if (pCollector)
            pCollector->Clear();
    }
    ClearPoints();
    m_RootNamespace.ClearChildren();
    m_RootStats.ClearChildren();
    m_ProcessingCount = 0;
    m_StringPool.Clear();
}

void EventProfilerObject::ClearPoints()
{
    for (auto point = m_Points.Begin(); point != m_Points.End(); ++point)
        MemDelete(point->m_Second, __LINE__, __FILE__);
    m_Points.Clear();
}

// ---- Points, namespaces and statistics -----------------------------------------

EventProfilerObject::ProfilePoint* EventProfilerObject::GetProfilePoint(const char* pName)
{
    if (!VIMBLE_VERIFY(pName))
        return nullptr;
    const U32 hash = HashName(pName);
    const auto found = m_Points.Find(hash);
    if (found != m_Points.End())
        return found->m_Second;
    const char* pShortName = pName;
    ProfileNamespace* const pNamespace = ResolveNamespace(pName, pShortName);
    ProfilePoint* const pPoint = MemNew<ProfilePoint>(m_pAllocator, this, ProfilerEventCollector::Tag, "ProfilePoint",
                                                      __LINE__, __FILE__, hash, pName, pShortName, pNamespace);
    if (pPoint)
        m_Points.Insert(hash, pPoint);
    return pPoint;
}

EventProfilerObject::ProfileNamespace* EventProfilerObject::ResolveNamespace(const char* pName, const char*& pShortName)
{
    char components[256];
    Zar::Copy(components, pName, sizeof components);
    ProfileNamespace* pNamespace = &m_RootNamespace;
    char* pComponent = components;
    for (char* pCursor = components; *pCursor != '\0';)
    {
        if (pCursor[0] == ':' && pCursor[1] == ':')
        {
            *pCursor = '\0';
            pNamespace = GetNamespace(pNamespace, pComponent);
            pCursor += 2;
            pComponent = pCursor;
        }
        else
        {
            ++pCursor;
        }
    }
    pShortName = pName + (pComponent - components);
    return pNamespace;
}

EventProfilerObject::ProfileNamespace* EventProfilerObject::GetNamespace(ProfileNamespace* pParent,
                                                                         const char* pComponent)
{
    const U32 hash = HashName(pComponent);
    if (ProfileNamespace* const pFound = pParent->FindChild(hash))
        return pFound;
    const char* pStored = nullptr;
    m_StringPool.AddString(pComponent, nullptr, &pStored);
    ProfileNamespace* const pNamespace =
        MemNew<ProfileNamespace>(m_pAllocator, this, ProfilerEventCollector::Tag, "ProfileNamespace", __LINE__,
                                 __FILE__, hash, pStored ? pStored : "", pParent);
    if (!pNamespace)
        return pParent;
    pParent->AddChild(pNamespace);
    return pNamespace;
}

EventProfilerObject::Stats* EventProfilerObject::GetNamespaceStats(ProfileNamespace* pNamespace)
{
    if (!pNamespace || pNamespace == &m_RootNamespace)
        return &m_RootStats;
    Stats* const pParentStats = GetNamespaceStats(pNamespace->GetParent());
    Stats* const pStats = pParentStats->GetChild(pNamespace, Stats::KIND_NAMESPACE, m_pAllocator);
    return pStats ? pStats : pParentStats;
}

bool EventProfilerObject::ProcessEvents(U32 first, U32 second)
{
    ++m_ProcessingCount;
    const U32 run = m_ProcessingCount;
    if (first > second)
    {
        const U32 swapped = first;
        first = second;
        second = swapped;
    }
    const ProfilerEventCollector& tasks = *ms_pCollectors[ProfilerEventCollector::CLASS_TASKS];
    const U32 capacity = tasks.GetCapacity();
    if (second - first > capacity)
        return false;
    // Once the writers reach this count, slot first may have been overwritten.
    const U64 limit = U64{capacity} + first;
    YieldThread();

    VimbleMap<U32, TaskStack> stacks;
    auto close = [run](TaskStack& stack, const ProfilerEvent* pUntil)
    {
        while (!stack.IsEmpty())
        {
            const OpenTask& top = stack.Back();
            if (top.m_Param == ProfilerEvent::EndMarker || (pUntil && top.m_Start > pUntil->m_Start))
                break;
            top.m_pNode->AddDuration(Elapsed(top.m_Start, top.m_Param), run);
            stack.PopBack();
        }
    };
    for (U32 index = second; index-- > first;)
    {
        if (tasks.GetWriteCount() >= limit)
            return false;
        const ProfilerEvent event = tasks.GetSlot(index);
        if (event.IsEmpty() || !event.m_pName || Zar::StringCompare(event.m_pName, SwitchFiberEventName) == 0)
            continue;
        TaskStack& stack = stacks[event.m_ThreadId];
        close(stack, &event);
        if (!event.IsBegin())
        {
            ProfilePoint* const pPoint = GetProfilePoint(event.m_pName);
            if (!pPoint)
                continue;
            Stats* const pNamespaceStats = GetNamespaceStats(pPoint->GetNamespace());
            Stats* const pNode = pNamespaceStats->GetChild(pPoint, Stats::KIND_POINT, m_pAllocator);
            if (pNode)
                stack.PushBack(OpenTask{event.m_Start, event.m_Param, event.m_pName, pNode});
        }
        else if (!stack.IsEmpty() && stack.Back().m_pName == event.m_pName)
        {
            stack.Back().m_pNode->AddDuration(Elapsed(event.m_Start, stack.Back().m_Start), run);
            stack.PopBack();
        }
    }
    for (auto stack = stacks.Begin(); stack != stacks.End(); ++stack)
        close(stack->m_Second, nullptr);
    m_RootStats.Stamp(run);
    m_RootStats.UpdateAverages(run);
    return true;
}

// ---- Dumps --------------------------------------------------------------------------

bool EventProfilerObject::Dump(const char* pName, U32 binary, bool reset)
{
    LocalDateTime now{};
    GetLocalDateTime(now);
    char path[PathSize];
    Zar::FormatBuffer(path, sizeof path, DumpFileFormat, GetConfig()->m_ProfilerDumpPrefix, now.m_Year, now.m_Month,
                      now.m_Day, now.m_Hour, now.m_Minute, now.m_Second, pName ? pName : "");
    return DumpToFile(path, binary, reset);
}

bool EventProfilerObject::DumpToFile(const char* pPath, U32 binary, bool reset)
{
    if (!VIMBLE_VERIFY(pPath))
        return false;
    char resolved[PathSize];
    DeviceManager* const pDevices = DeviceManager::GetInstance();
    const bool isResolved = IsSingletonLive(pDevices) && pDevices->ResolvePath(pPath, resolved, sizeof resolved);
    m_LastDumpPath = isResolved ? resolved : pPath;

    m_Dumping.store(true, std::memory_order_release);
    UpdateSwitch();
    // Recorders that tested the switch before finish their event.
    Sleep(100);

    BinaryWriterSerializer* pBinary = nullptr;
    XMLWriterSerializerA* pXml = nullptr;
    if (binary != 0)
    {
        pBinary = MemNew<BinaryWriterSerializer>(m_pAllocator, this, SerializerTag, "BinaryWriterSerializer", __LINE__,
                                                 __FILE__, m_pAllocator);
    }
    else
    {
        pXml = MemNew<XMLWriterSerializerA>(m_pAllocator, this, SerializerTag, "XMLWriterSerializerA", __LINE__,
                                            __FILE__, m_pAllocator);
    }
    Serializer* const pSerializer = pBinary ? static_cast<Serializer*>(pBinary) : pXml;

    bool written = false;
    if (pSerializer && isResolved && pSerializer->Open(m_LastDumpPath.CZar(), 0))
    {
        WriteDump(*pSerializer, binary != 0);
        pSerializer->Close();
        // The whole file, the closing write-out included.
        written = pBinary ? !pBinary->HasFailed() : !pXml->HasFailed();
    }
    if (!written && Trace::IsChannelEnabled(Channel::Error))
    {
        ConsolePrintf(Channel::ClassTagged | Channel::Error,
                      "[Vimble::EventProfiler] ERROR: Cannot dump profiler results to file \"%s\"\n",
                      m_LastDumpPath.CZar());
    }
    MemDelete(pSerializer, __LINE__, __FILE__);
    if (reset)
        Reset();
    m_Dumping.store(false, std::memory_order_release);
    UpdateSwitch();
    return written;
}

void EventProfilerObject::WriteDump(Serializer& serializer, bool binary) const
{
    const StringTable strings = CollectStrings();
    WriteMarker(serializer, binary);
    WriteLabeled(serializer, "DumpVersion", DumpVersion);
    WriteMarker(serializer, binary);
    WriteHardwareInfo(serializer, binary);
    WriteMarker(serializer, binary);
    WriteStrings(serializer, binary, strings);
    WriteMarker(serializer, binary);
    for (const ProfilerEventCollector* const pCollector : ms_pCollectors)
        WriteCollector(serializer, *pCollector, strings);
}

EventProfilerObject::DumpThreads EventProfilerObject::CollectThreads() const
{
    // First the named threads, each id once with its first name, in buffer order.
    DumpThreads threads;
    m_pHardwareInfo->ForEachEntry(
        [&threads](U32 threadId, const char* pName)
        {
            for (U32 i = 0; i < threads.Size(); ++i)
            {
                if (threads[i].m_Id == threadId)
                    return;
            }
            threads.PushBack(DumpThread{threadId, pName});
        });
    const U32 namedCount = threads.Size();

    // Then every other thread that recorded a named event, ascending.
    SacVector<U32, VimbleDefaultContainerInterface> recorders;
    for (const ProfilerEventCollector* const pCollector : ms_pCollectors)
    {
        const U32 count = pCollector->CountLeadingEvents();
        for (U32 slot = 0; slot < count; ++slot)
        {
            const ProfilerEvent& event = pCollector->GetSlot(slot);
            if (event.m_pName)
                recorders.PushBack(event.m_ThreadId);
        }
    }
    Sort(recorders.Begin(), recorders.End());
    for (U32 i = 0; i < recorders.Size(); ++i)
    {
        const U32 threadId = recorders[i];
        if (i > 0 && recorders[i - 1] == threadId)
            continue;
        bool named = false;
        for (U32 j = 0; j < namedCount && !named; ++j)
            named = threads[j].m_Id == threadId;
        if (!named)
            threads.PushBack(DumpThread{threadId, threadId == 0 ? "System Thread" : ""});
    }
    return threads;
}

void EventProfilerObject::WriteHardwareInfo(Serializer& serializer, bool binary) const
{
    const U32 lostBytes = m_pHardwareInfo->GetLostBytes();
    if (lostBytes != 0 && Trace::IsChannelEnabled(Channel::ClassTagged | Channel::Warning))
    {
        const U32 bufferSize = m_pHardwareInfo->GetBufferSize();
        ConsolePrintf(Channel::ClassTagged | Channel::Warning,
                      "[Vimble::EventProfiler] WARNING: Some thread names will NOT appear in the Profile Viewer.\n"
                      "You must increase the value of EVENTPROFILER_THREAD_NAME_BUFFER_SIZE from %d to %d bytes or "
                      "more\nif you want all the thread names to appear in the Profile Viewer.\n",
                      static_cast<S32>(bufferSize), static_cast<S32>(bufferSize + lostBytes));
    }

    const DumpThreads threads = CollectThreads();
    BeginObject(serializer, "HardwareInfo");
    WriteLabeled(serializer, "Frequency", m_pHardwareInfo->GetFrequency());
    WriteLabeled(serializer, "LogicalThreadCount", threads.Size());
    for (U32 i = 0; i < threads.Size(); ++i)
    {
        BeginObject(serializer, "Thread");
        WriteLabeled(serializer, "ID", threads[i].m_Id);
        WriteText(serializer, "Name", threads[i].m_pName);
        serializer.EndObject();
    }
    serializer.EndObject();
}

EventProfilerObject::StringTable EventProfilerObject::CollectStrings()
{
    StringTable strings;
    for (const ProfilerEventCollector* const pCollector : ms_pCollectors)
    {
        const U32 count = pCollector->CountLeadingEvents();
        for (U32 slot = 0; slot < count; ++slot)
        {
            const ProfilerEvent& event = pCollector->GetSlot(slot);
            if (!event.m_pName)
                continue;
            strings.PushBack(reinterpret_cast<std::uintptr_t>(event.m_pName));
            strings.PushBack(reinterpret_cast<std::uintptr_t>(event.m_pFile));
        }
    }
    Sort(strings.Begin(), strings.End());
    U32 unique = 0;
    for (U32 i = 0; i < strings.Size(); ++i)
    {
        if (unique == 0 || strings[unique - 1] != strings[i])
            strings[unique++] = strings[i];
    }
    // String ids are 16-bit and NoStringId means none: the lowest addresses keep theirs.
    strings.Resize(unique < NoStringId ? unique : NoStringId);
    return strings;
}

U16 EventProfilerObject::FindString(const StringTable& strings, const void* pText)
{
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(pText);
    U32 low = 0;
    U32 high = strings.Size();
    while (low < high)
    {
        const U32 middle = low + (high - low) / 2;
        if (strings[middle] < address)
            low = middle + 1;
        else
            high = middle;
    }
    return low < strings.Size() && strings[low] == address ? static_cast<U16>(low) : NoStringId;
}

void EventProfilerObject::WriteStrings(Serializer& serializer, bool binary, const StringTable& strings) const
{
    BeginObject(serializer, "Strings");
    WriteLabeled(serializer, "StringCount", strings.Size());
    for (U32 i = 0; i < strings.Size(); ++i)
    {
        // An event without a file text counts as an empty one.
        const char* const pText = reinterpret_cast<const char*>(strings[i]);
        WriteText(serializer, "String", pText ? pText : "");
    }
    serializer.EndObject();
}

void EventProfilerObject::WriteCollector(Serializer& serializer, const ProfilerEventCollector& collector,
                                         const StringTable& strings) const
{
    BeginObject(serializer, "Collector");
    WriteLabeled(serializer, "Name", collector.GetName());
    WriteLabeled(serializer, "Class", static_cast<U16>(collector.GetClass()));
    const bool wrapped = collector.HasWrapped();
    WriteLabeled(serializer, "HasWrapped", static_cast<U8>(wrapped ? 1 : 0));
    if (wrapped)
    {
        WriteLabeled(serializer, "WrappedStart", collector.GetWrappedStart());
        if (PrintOnce(Channel::Warning, g_WrapWarningPrinted))
        {
            ConsolePrintf(Channel::Warning,
                          "[Vimble::EventProfiler] WARNING: The event collector (%s) has wrapped. Update "
                          "VIMBLE_CFG_EVENTPROFILER_MAX_%s_EVENT if you want to prevent this situation.\n",
                          collector.GetName(), collector.GetName());
        }
    }
    const U32 count = collector.CountLeadingEvents();
    WriteLabeled(serializer, "EventCount", static_cast<S32>(count));
    for (U32 slot = 0; slot < count; ++slot)
    {
        const ProfilerEvent& event = collector.GetSlot(slot);
        BeginObject(serializer, "event");
        WriteLabeled(serializer, "ID", event.m_pName ? FindString(strings, event.m_pName) : NoStringId);
        WriteLabeled(serializer, "threadID", event.m_ThreadId);
        WriteLabeled(serializer, "start", event.m_Start);
        WriteLabeled(serializer, "param", event.m_Param);
        WriteLabeled(serializer, "file", event.m_pName ? FindString(strings, event.m_pFile) : NoStringId);
        serializer.EndObject();
    }
    serializer.EndObject();
}
} // namespace Vimble
