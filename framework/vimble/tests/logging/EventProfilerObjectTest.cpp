#include "vimble/logging/EventProfilerObject.h"

#include "vimble/core/Config.h"
#include "vimble/core/Console.h"
#include "vimble/core/Error.h"
#include "vimble/core/Platform.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/core/Time.h"
#include "vimble/device/DeviceFactory.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/logging/EventProfiler.h"
#include "vimble/logging/ProfilePoint.h"
#include "vimble/math/Hash.h"

#include "support/ConsoleCapture.h"
#include "support/FrameworkScope.h"
#include "support/HeldThread.h"
#include "support/MemoryDevice.h"
#include "support/ProfilerDumpReader.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Vimble;
using Vimble::EventProfiler::ProfilerEvent;
using Vimble::EventProfiler::ProfilerEventCollector;
using Vimble::EventProfiler::Stats;
using VimbleTest::Dump;
using VimbleTest::DumpCollector;
using VimbleTest::DumpEvent;
using VimbleTest::ProfilerDumpReader;

namespace
{
// ---- The profiler inside a started framework, dumping to "mem:" -------------------

// The threads a dump names from start-up on: the starting thread, the GPU and
// the kernel of the generic asynchronous device, which starts after the profiler.
std::vector<std::pair<U32, std::string>> StartUpThreads()
{
    return {{GetCurrentThreadId(), "StartupThread"},
            {0xC0000000, "GPU"},
            {DeviceFactory::GetInstance()->GetAsynchGeneric().GetThreadId(), "Vimble::AsynchGeneric"}};
}

// Sets the configuration before start-up and puts it back afterwards.
class ConfigScope
{
public:
    ConfigScope()
    {
        Config& config = *GetConfig();
        config.m_ProfilerDumpPrefix = "mem:";
        config.m_ProfilerTasksSize = 16;
        config.m_ProfilerEventsSize = 16;
        config.m_ProfilerWarningSize = 4;
    }
    ~ConfigScope() { *GetConfig() = m_Saved; }
    ConfigScope(const ConfigScope&) = delete;
    ConfigScope& operator=(const ConfigScope&) = delete;

private:
    const Config m_Saved = *GetConfig();
};

class EventProfilerObjectTest : public testing::Test
{
protected:
    EventProfilerObjectTest() { EXPECT_TRUE(DeviceManager::GetInstance()->RegisterDevice(&m_Files)); }

    static EventProfilerObject& Profiler() { return *EventProfilerObject::GetInstance(); }
    static ProfilerEventCollector& Collector(ProfilerEventCollector::Class collectorClass)
    {
        return *EventProfiler::GetCollector(collectorClass);
    }

    Dump DumpAndRead(const char* pFile = "dump.shp")
    {
        EXPECT_TRUE(Profiler().DumpToFile((std::string("mem:") + pFile).c_str(), 1, false));
        return ProfilerDumpReader(m_Files.Contents(pFile)).Read();
    }

    ConfigScope m_Config;
    VimbleTest::FrameworkScope m_Framework;
    VimbleTest::MemoryDevice m_Files{"mem:"};
};

TEST_F(EventProfilerObjectTest, StartsWithItsCollectorsAndTheStartUpAndGpuThreadsRecordingOff)
{
    struct Case
    {
        const char* name;
        U32 capacity;
    };
    const Case cases[] = {{"Tasks", 16},   {"Events", 16},        {"Races", 128},
                          {"Memory", 128}, {"Dependencies", 512}, {"Warning", 4}};
    for (U16 collectorClass = 0; collectorClass < 6; ++collectorClass)
    {
        const ProfilerEventCollector& collector = Collector(static_cast<ProfilerEventCollector::Class>(collectorClass));
        EXPECT_STREQ(collector.GetName(), cases[collectorClass].name);
        EXPECT_EQ(collector.GetClass(), collectorClass);
        EXPECT_EQ(collector.GetCapacity(), cases[collectorClass].capacity);
    }
    EXPECT_FALSE(Profiler().IsEnabled());
    EXPECT_FALSE(EventProfiler::IsRecording());

    const Dump dump = DumpAndRead();
    U32 megahertz = 0;
    EXPECT_EQ(dump.m_Frequency,
              Platform::ReadProcessorMegahertz(megahertz) ? U64{megahertz} * 1000000u : GetPerformanceFrequency());
    EXPECT_EQ(dump.m_Threads, StartUpThreads());
    EXPECT_TRUE(dump.m_Strings.empty());
    ASSERT_EQ(dump.m_Collectors.size(), 6u);
    for (U16 collectorClass = 0; collectorClass < 6; ++collectorClass)
    {
        EXPECT_EQ(dump.m_Collectors[collectorClass].m_Name, cases[collectorClass].name);
        EXPECT_EQ(dump.m_Collectors[collectorClass].m_Class, collectorClass);
        EXPECT_EQ(dump.m_Collectors[collectorClass].m_HasWrapped, 0);
        EXPECT_TRUE(dump.m_Collectors[collectorClass].m_Events.empty());
    }
}

TEST_F(EventProfilerObjectTest, TasksEventsAndWarningsAreRecordedPerThreadFromSeveralThreads)
{
    constexpr U32 ThreadCount = 3;
    constexpr U32 PerThread = 4;
    static const char* const s_ThreadNames[ThreadCount] = {"Recorder0", "Recorder1", "Recorder2"};
    static const char* const s_Location = "Recorder.cpp@12";
    Profiler().SetEnabled(true);

    std::vector<std::unique_ptr<VimbleTest::HeldThread>> threads;
    for (U32 t = 0; t < ThreadCount; ++t)
    {
        threads.push_back(std::make_unique<VimbleTest::HeldThread>(
            [t]
            {
                const U32 self = GetCurrentThreadId();
                for (U32 i = 0; i < PerThread && EventProfiler::IsRecording(); ++i)
                {
                    const U64 start = 1000 * t + 10 * i;
                    EventProfiler::GetCollector(ProfilerEventCollector::CLASS_TASKS)
                        ->Record(self, "Work::Step", start, start + 5, s_Location);
                    if (i % 2 == 0)
                        EventProfiler::GetCollector(ProfilerEventCollector::CLASS_EVENTS)
                            ->Record(self, "Tick", start, ProfilerEvent::BeginMarker, s_Location);
                    if (i == 0)
                        EventProfiler::GetCollector(ProfilerEventCollector::CLASS_WARNING)
                            ->Record(self, "Late", start, start, s_Location);
                }
            }));
        threads.back()->SetName(s_ThreadNames[t]);
        threads.back()->Release();
    }
    for (auto& thread : threads)
        ASSERT_TRUE(thread->Start());
    std::map<U32, std::string> ids;
    for (U32 t = 0; t < ThreadCount; ++t)
    {
        ASSERT_TRUE(threads[t]->WaitForExit(10000));
        ids[threads[t]->GetThreadId()] = s_ThreadNames[t];
    }

    const Dump dump = DumpAndRead();
    for (const auto& [id, name] : ids)
        EXPECT_EQ(dump.ThreadName(id), name);
    struct Count
    {
        ProfilerEventCollector::Class collectorClass;
        const char* name;
        U32 perThread;
    };
    for (const Count& expected : {Count{ProfilerEventCollector::CLASS_TASKS, "Work::Step", PerThread},
                                  Count{ProfilerEventCollector::CLASS_EVENTS, "Tick", PerThread / 2},
                                  Count{ProfilerEventCollector::CLASS_WARNING, "Late", 1}})
    {
        SCOPED_TRACE(expected.name);
        const DumpCollector& collector = dump.m_Collectors.at(expected.collectorClass);
        ASSERT_EQ(collector.m_Events.size(), expected.perThread * ThreadCount);
        std::map<U32, U32> perThread;
        for (const DumpEvent& event : collector.m_Events)
        {
            EXPECT_EQ(dump.NameOf(event), expected.name);
            EXPECT_EQ(dump.FileOf(event), s_Location);
            ASSERT_EQ(ids.count(event.m_ThreadId), 1u);
            // Each thread recorded its own times.
            const U32 t = static_cast<U32>(event.m_Start / 1000);
            EXPECT_EQ(ids[event.m_ThreadId], s_ThreadNames[t]);
            ++perThread[event.m_ThreadId];
        }
        for (const auto& [id, count] : perThread)
            EXPECT_EQ(count, expected.perThread) << ids[id];
        EXPECT_EQ(perThread.size(), ThreadCount);
    }
}

TEST_F(EventProfilerObjectTest, TheBinaryDumpListsThreadsStringsAndEventsAsTheViewerReadsThem)
{
    // Two texts "A" at different addresses are two strings.
    static const char s_FirstA[] = "A";
    static const char s_SecondA[] = "A";
    static const char s_File[] = "x.cpp@3";
    ProfilerEventCollector& tasks = Collector(ProfilerEventCollector::CLASS_TASKS);
    tasks.Record(0, s_FirstA, 100, 150, s_File);
    tasks.Record(77, s_SecondA, 200, ProfilerEvent::EndMarker, nullptr);
    tasks.Record(0, nullptr, 300, 400, s_File);

    const Dump dump = DumpAndRead();
    std::vector<std::pair<U32, std::string>> threads = StartUpThreads();
    threads.insert(threads.end(), {{0, "System Thread"}, {77, ""}});
    EXPECT_EQ(dump.m_Threads, threads);
    // Ordered by address; a missing file is an empty text.
    std::vector<std::pair<std::uintptr_t, std::string>> texts = {{reinterpret_cast<std::uintptr_t>(s_FirstA), "A"},
                                                                 {reinterpret_cast<std::uintptr_t>(s_SecondA), "A"},
                                                                 {reinterpret_cast<std::uintptr_t>(s_File), s_File},
                                                                 {0, ""}};
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> expectedStrings;
    for (const auto& text : texts)
        expectedStrings.push_back(text.second);
    EXPECT_EQ(dump.m_Strings, expectedStrings);

    const DumpCollector& collector = dump.m_Collectors.at(0);
    ASSERT_EQ(collector.m_Events.size(), 3u);
    const DumpEvent& first = collector.m_Events[0];
    EXPECT_EQ(texts.at(first.m_NameId).first, reinterpret_cast<std::uintptr_t>(s_FirstA));
    EXPECT_EQ(dump.FileOf(first), s_File);
    EXPECT_EQ(first.m_ThreadId, 0u);
    EXPECT_EQ(first.m_Start, 100u);
    EXPECT_EQ(first.m_Param, 150u);
    const DumpEvent& second = collector.m_Events[1];
    EXPECT_EQ(texts.at(second.m_NameId).first, reinterpret_cast<std::uintptr_t>(s_SecondA));
    EXPECT_EQ(dump.FileOf(second), "");
    EXPECT_EQ(second.m_Param, ProfilerEvent::EndMarker);
    // An event without a name has no strings.
    EXPECT_EQ(collector.m_Events[2].m_NameId, 0xFFFF);
    EXPECT_EQ(collector.m_Events[2].m_FileId, 0xFFFF);
}

TEST_F(EventProfilerObjectTest, ACollectorThatWrapsSaysSoInTheDumpAndWarnsOnce)
{
    ProfilerEventCollector& warnings = Collector(ProfilerEventCollector::CLASS_WARNING);
    for (U64 i = 0; i < 4; ++i)
        warnings.Record(5, "W", 10 * i, 10 * i + 20, "w@1");
    VimbleTest::ConsoleCapture console;
    EXPECT_EQ(DumpAndRead("exact.shp").m_Collectors.at(5).m_HasWrapped, 0);

    warnings.Record(5, "W", 90, 95, "w@1");
    const Dump first = DumpAndRead("first.shp");
    const DumpCollector& wrapped = first.m_Collectors.at(5);
    EXPECT_EQ(wrapped.m_HasWrapped, 1);
    EXPECT_EQ(wrapped.m_WrappedStart, 20u); // the overwritten event ended at 20
    ASSERT_EQ(wrapped.m_Events.size(), 4u);
    EXPECT_EQ(wrapped.m_Events[0].m_Start, 90u);
    DumpAndRead("second.shp");

    const std::string warning = "[Vimble::EventProfiler] WARNING: The event collector (Warning) has wrapped. Update "
                                "VIMBLE_CFG_EVENTPROFILER_MAX_Warning_EVENT if you want to prevent this situation.\n";
    std::vector<VimbleTest::ConsoleLine> warnings_printed;
    for (const VimbleTest::ConsoleLine& line : console.Lines())
    {
        if (line.m_Text == warning)
            warnings_printed.push_back(line);
    }
    ASSERT_EQ(warnings_printed.size(), 1u);
    EXPECT_EQ(warnings_printed[0].m_Channel, Channel::Warning);
}

TEST_F(EventProfilerObjectTest, DumpNamesTheFileAfterTheLocalTime)
{
    Collector(ProfilerEventCollector::CLASS_TASKS).Record(1, "Named", 1, 2, "f@1");
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(EventProfiler::DebugDump());
    const std::time_t after = std::time(nullptr);

    const std::string path = Profiler().GetDumpPath();
    std::tm parts{};
    char name[64] = {};
    int consumed = 0;
    ASSERT_EQ(std::sscanf(path.c_str(), "mem:%4d.%2d.%2d-%2d.%2d.%2d_%63[^.].shp%n", &parts.tm_year, &parts.tm_mon,
                          &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, name, &consumed),
              7)
        << path;
    EXPECT_EQ(static_cast<size_t>(consumed), path.size()) << path;
    EXPECT_STREQ(name, "DebugDump");
    char rebuilt[128];
    std::snprintf(rebuilt, sizeof rebuilt, "mem:%04d.%02d.%02d-%02d.%02d.%02d_%s.shp", parts.tm_year, parts.tm_mon,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, name);
    EXPECT_EQ(path, rebuilt);
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    parts.tm_isdst = -1;
    const std::time_t written = std::mktime(&parts);
    EXPECT_GE(written, before);
    EXPECT_LE(written, after);

    const std::string file = path.substr(4);
    EXPECT_EQ(m_Files.Listing(), file);
    const Dump dump = ProfilerDumpReader(m_Files.Contents(file)).Read();
    ASSERT_EQ(dump.m_Collectors.at(0).m_Events.size(), 1u);
    EXPECT_EQ(dump.NameOf(dump.m_Collectors[0].m_Events[0]), "Named");
}

TEST_F(EventProfilerObjectTest, TheXmlDumpEscapesItsTextsAndHasNoSectionMarkers)
{
    Collector(ProfilerEventCollector::CLASS_EVENTS).Record(9, "a<b & \"c\"", 1, 2, "f@1");
    ASSERT_TRUE(Profiler().DumpToFile("mem:dump.xml", 0, false));
    const std::string text = m_Files.Contents("dump.xml");

    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- Version 3.0 DO NOT DELETE -->\n"
                         "<vimble_xmlserializer>\n<DumpVersion Data = \"6\" />\n<HardwareInfo>\n",
                         0),
              0u)
        << text;
    // Members of the outermost objects are not indented; those one level deeper are.
    for (const char* pLine : {"<Thread>\n  <ID Data = \"3221225472\" />\n  <Name Data = \"GPU\" />\n</Thread>\n",
                              "<Strings>\n<StringCount Data = \"2\" />\n",
                              "<String Data = \"a&lt;b &amp; &quot;c&quot;\" />\n", "<String Data = \"f@1\" />\n",
                              "<Name Data = \"Events\" />\n<Class Data = \"1\" />\n<HasWrapped Data = \"0\" />\n"
                              "<EventCount Data = \"1\" />\n<event>\n",
                              "  <threadID Data = \"9\" />\n  <start Data = \"1\" />\n  <param Data = \"2\" />\n"})
        EXPECT_NE(text.find(pLine), std::string::npos) << pLine;
    EXPECT_EQ(text.find("\xFF\x22\x11"), std::string::npos);
    const std::string end = "</Collector>\n</vimble_xmlserializer>";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST_F(EventProfilerObjectTest, ADumpPausesRecordingAndCanReset)
{
    Profiler().SetEnabled(true);
    Collector(ProfilerEventCollector::CLASS_TASKS).Record(1, "T", 1, 2, "f@1");
    ASSERT_TRUE(Profiler().DumpToFile("mem:keep.shp", 1, false));
    EXPECT_TRUE(EventProfiler::IsRecording());
    EXPECT_EQ(Profiler().GetTaskEventCount(), 1u);

    ASSERT_TRUE(Profiler().DumpToFile("mem:reset.shp", 1, true));
    EXPECT_FALSE(Profiler().IsEnabled());
    EXPECT_FALSE(EventProfiler::IsRecording());
    EXPECT_EQ(Profiler().GetTaskEventCount(), 0u);
    EXPECT_EQ(ProfilerDumpReader(m_Files.Contents("reset.shp")).Read().m_Collectors.at(0).m_Events.size(), 1u);
}

TEST_F(EventProfilerObjectTest, ADumpThatCannotBeWrittenSaysSoAndChangesNothing)
{
    Profiler().SetEnabled(true);
    Collector(ProfilerEventCollector::CLASS_TASKS).Record(1, "T", 1, 2, "f@1");
    VimbleTest::ConsoleCapture console;
    for (const char* pPath : {"nodevice:dump.shp", "mem:broken.shp"})
    {
        SCOPED_TRACE(pPath);
        if (std::strcmp(pPath, "mem:broken.shp") == 0)
            m_Files.FailNextTransfer(Error::DeviceFull);
        EXPECT_FALSE(Profiler().DumpToFile(pPath, 1, false));
        EXPECT_TRUE(EventProfiler::IsRecording());
    }
    ASSERT_GE(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines()[0].m_Text,
              "[Vimble::EventProfiler] ERROR: Cannot dump profiler results to file \"nodevice:dump.shp\"\n");
    EXPECT_EQ(console.Lines()[0].m_Channel, 0x2000008u);
    EXPECT_EQ(console.Lines().back().m_Text,
              "[Vimble::EventProfiler] ERROR: Cannot dump profiler results to file \"mem:broken.shp\"\n");
}

TEST_F(EventProfilerObjectTest, LostThreadNamesAreReportedByTheNextDump)
{
    // 2048 bytes hold the start-up entries and a few long names only.
    const std::string longName(600, 'n');
    U32 lost = 0;
    for (U32 i = 0; i < 5; ++i)
    {
        if (!Profiler().AddThreadName(longName.c_str(), 100 + i))
            lost += 605;
    }
    ASSERT_EQ(lost, 2u * 605u);
    VimbleTest::ConsoleCapture console;
    const Dump dump = DumpAndRead();
    EXPECT_EQ(dump.m_Threads.size(), StartUpThreads().size() + 3);
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].m_Text,
              "[Vimble::EventProfiler] WARNING: Some thread names will NOT appear in the Profile Viewer.\nYou must "
              "increase the value of EVENTPROFILER_THREAD_NAME_BUFFER_SIZE from 2048 to 3258 bytes or more\nif you "
              "want all the thread names to appear in the Profile Viewer.\n");
    EXPECT_EQ(console.Lines()[0].m_Channel, 0x2000004u);
}

TEST_F(EventProfilerObjectTest, MarkNewLoopRecordsOnlyWhileRecording)
{
    EXPECT_EQ(Profiler().MarkNewLoop(3), nullptr);
    Profiler().SetEnabled(true);
    const U64 before = Platform::ReadTimeStampCounter();
    const ProfilerEvent* const pMark = EventProfiler::MarkNewLoop(3);
    ASSERT_NE(pMark, nullptr);
    EXPECT_EQ(pMark, &Collector(ProfilerEventCollector::CLASS_EVENTS).GetSlot(0));
    EXPECT_STREQ(pMark->m_pName, "TondeoControl_NewLoop");
    EXPECT_STREQ(pMark->m_pFile, "framework/vimble/private/src/logging/EventProfilerObject.cpp@314");
    EXPECT_EQ(pMark->m_Param, 3u);
    EXPECT_EQ(pMark->m_ThreadId, GetCurrentThreadId());
    EXPECT_GE(pMark->m_Start, before);
    EXPECT_EQ(EventProfiler::NextFrameId(), 1u);
    EXPECT_EQ(EventProfiler::NextFrameId(), 2u);
}

// ---- Statistics ---------------------------------------------------------------------

class EventProfilerStatsTest : public EventProfilerObjectTest
{
protected:
    // One frame on thread 1, recorded as its events end: two draws, a
    // physics step given by begin and end marks, and the frame around them.
    void RecordFrame()
    {
        ProfilerEventCollector& tasks = Collector(ProfilerEventCollector::CLASS_TASKS);
        tasks.Record(1, s_Draw, 10000, 40000, "r@1");
        tasks.Record(1, s_Draw, 50000, 60000, "r@1");
        tasks.Record(1, s_Step, 70000, ProfilerEvent::BeginMarker, "p@1");
        tasks.Record(1, s_Step, 90000, ProfilerEvent::EndMarker, "p@1");
        tasks.Record(1, s_Frame, 0, 100000, "f@1");
    }

    static std::vector<std::string> Children(Stats& node, Stats::SortMode mode, U32 run)
    {
        std::vector<std::string> names;
        for (Stats::ChildIterator child = node.GetChildIterator(mode, run); child != node.GetChildEnd(); ++child)
            names.push_back((*child)->GetName());
        return names;
    }

    static constexpr const char* s_Draw = "Render::Draw";
    static constexpr const char* s_Step = "Physics::Step";
    static constexpr const char* s_Frame = "Frame";
};

TEST_F(EventProfilerStatsTest, ProcessEventsFoldsEachNameIntoItsNamespace)
{
    RecordFrame();
    ASSERT_TRUE(EventProfiler::ProcessEvents(0));
    Stats& root = *EventProfiler::GetRootStats();
    EXPECT_EQ(Children(root, Stats::SORT_BY_NAME, 1), (std::vector<std::string>{"Frame", "Physics", "Render"}));
    EXPECT_EQ(Children(root, Stats::SORT_BY_TIME, 1), (std::vector<std::string>{"Frame", "Render", "Physics"}));

    struct Case
    {
        const char* path[2];
        U64 total;
        U16 calls;
    };
    const Case cases[] = {
        {{"Frame", nullptr}, 100000, 1},  {{"Render", nullptr}, 40000, 0}, {{"Render", "Draw"}, 40000, 2},
        {{"Physics", nullptr}, 20000, 0}, {{"Physics", "Step"}, 20000, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path[0]);
        Stats* pNode = root.FindChild(c.path[0]);
        if (pNode && c.path[1])
            pNode = pNode->FindChild(c.path[1]);
        ASSERT_NE(pNode, nullptr);
        EXPECT_EQ(pNode->GetFrameTotal(), c.total);
        EXPECT_EQ(pNode->GetCallCount(), c.calls);
        // 10 MHz counter: ticks / 10 microseconds, a tenth of which is the first average.
        EXPECT_EQ(pNode->GetMaximumTime(), c.total / 10);
        EXPECT_EQ(pNode->GetAverageTime(), c.total / 100);
    }
}

TEST_F(EventProfilerStatsTest, TheRangeMayBeGivenInEitherOrder)
{
    RecordFrame();
    ASSERT_TRUE(EventProfiler::ProcessEvents(0, 5));
    Stats& root = *EventProfiler::GetRootStats();
    const U64 frame = root.FindChild("Frame")->GetFrameTotal();
    const U64 physics = root.FindChild("Physics")->GetFrameTotal();
    ASSERT_TRUE(EventProfiler::ProcessEvents(5, 0));
    EXPECT_EQ(Profiler().GetProcessingCount(), 2u);
    EXPECT_EQ(root.FindChild("Frame")->GetFrameTotal(), frame);
    EXPECT_EQ(root.FindChild("Physics")->GetFrameTotal(), physics);
    EXPECT_TRUE(root.FindChild("Physics")->WasTouched(2));
    EXPECT_EQ(frame, 100000u);
    EXPECT_EQ(physics, 20000u);
}

TEST_F(EventProfilerStatsTest, ARangeTheCollectorNoLongerHoldsIsRefused)
{
    for (U32 i = 0; i < 18; ++i)
        Collector(ProfilerEventCollector::CLASS_TASKS).Record(1, "T", i, i + 1, "f@1");
    EXPECT_FALSE(EventProfiler::ProcessEvents(0, 17)); // longer than the 16 slots
    EXPECT_FALSE(EventProfiler::ProcessEvents(0, 4));  // slot 0 was overwritten since
    EXPECT_FALSE(EventProfiler::ProcessEvents(2, 18)); // the next record overwrites slot 2
    EXPECT_TRUE(EventProfiler::ProcessEvents(3, 18));
    ASSERT_NE(EventProfiler::GetRootStats()->FindChild("T"), nullptr);
    EXPECT_EQ(EventProfiler::GetRootStats()->FindChild("T")->GetCallCount(), 15u);
}

TEST_F(EventProfilerStatsTest, NamesResolveIntoNamespacesAndAShortName)
{
    const char* const pName = "A::B::C";
    const EventProfiler::ProfilePoint* const pPoint = Profiler().GetProfilePoint(pName);
    ASSERT_NE(pPoint, nullptr);
    EXPECT_EQ(pPoint->GetFullName(), pName);
    EXPECT_EQ(pPoint->GetShortName(), pName + 6);
    EXPECT_STREQ(pPoint->GetNamespace()->GetName(), "B");
    EXPECT_STREQ(pPoint->GetNamespace()->GetParent()->GetName(), "A");
    EXPECT_EQ(pPoint->GetNamespace()->GetParent()->GetParent(), Profiler().GetRootNamespace());
    // The same text elsewhere finds the same point.
    const std::string copy = pName;
    EXPECT_EQ(Profiler().GetProfilePoint(copy.c_str()), pPoint);
    EXPECT_EQ(Profiler().GetProfilePoint("Plain")->GetNamespace(), Profiler().GetRootNamespace());
}

TEST_F(EventProfilerStatsTest, ResetFreesWhatTheStatisticsBuilt)
{
    Profiler().SetEnabled(true);
    RecordFrame();
    ASSERT_TRUE(EventProfiler::ProcessEvents(0));
    EventProfiler::Reset();
    EXPECT_FALSE(Profiler().IsEnabled());
    EXPECT_EQ(EventProfiler::GetTaskEventCount(), 0u);
    EXPECT_EQ(EventProfiler::GetRootStats()->GetChildCount(), 0u);
    EXPECT_EQ(Profiler().GetProcessingCount(), 0u);
    EXPECT_EQ(Profiler().GetRootNamespace()->FindChild(StringCrc32("Render")), nullptr);
}
} // namespace
