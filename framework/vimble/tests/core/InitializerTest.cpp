// Built twice: into VimbleTests against the game's build of the framework, and
// into VimbleLibraryBuildTests (VIMBLE_LIBRARY_BUILD) against the libraries'
// build, which starts fewer singletons.
#include "vimble/core/Initializer.h"

#include "vimble/asynch/AsynchDeviceManager.h"
#include "vimble/container/MBufNodeDispenserHolder.h"
#include "vimble/core/Config.h"
#include "vimble/core/Error.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/core/System.h"
#include "vimble/dbghelp/CrashHandler.h"
#include "vimble/dbghelp/SymbolHandler.h"
#include "vimble/dbghelp/WinDbgHelp.h"
#include "vimble/device/DeviceFactory.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"
#include "vimble/input/ControllerSchemeRepository.h"
#include "vimble/input/InteractiveDeviceManager.h"
#include "vimble/logging/EventProfiler.h"
#include "vimble/logging/EventProfilerObject.h"
#include "vimble/logging/GenericLoggerManager.h"
#include "vimble/logging/GenericLoggerWriter.h"
#include "vimble/logging/MemoryLogger.h"
#include "vimble/math/Random.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDebug.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/memory/MemPageTracker.h"
#include "vimble/memory/MemStat.h"
#include "vimble/memory/MemSysPage.h"
#include "vimble/memory/MemTracker.h"
#include "vimble/network/Network.h"
#include "vimble/thread/ThreadRegistry.h"
#include "vimble/thread/Tls.h"

#include "support/ConfigOverride.h"
#include "support/FrameworkScope.h"
#include "support/MemoryLogDecoder.h"
#include "support/ProfilerDumpReader.h"
#include "support/RecordingAllocator.h"
#include "support/RecordingAssertHandler.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::RecordingAssertHandler;

namespace
{
#if VIMBLE_LIBRARY_BUILD
constexpr bool LibraryBuild = true;
#else
constexpr bool LibraryBuild = false;
#endif

// A framework singleton and its accessor.
struct Singleton
{
    const char* name;
    const void* (*access)();
    bool inLibraryBuild;

    // The accessor's answer, without its report outside the lifetime.
    const void* instance() const
    {
        RecordingAssertHandler quiet;
        return access();
    }
};

template <class T> const void* InstanceOf()
{
    return T::GetInstance();
}

// In start-up order.
const Singleton g_Singletons[] = {
    {"Error", &InstanceOf<Error>, true},
    {"Random", &InstanceOf<Random>, true},
    {"MemHook", &InstanceOf<MemHook>, true},
    {"GenericLoggerManager", &InstanceOf<GenericLoggerManager>, true},
    {"CrashHandler", &InstanceOf<CrashHandler>, true},
    {"WinDbgHelp", &InstanceOf<WinDbgHelp>, true},
    {"SymbolHandler", &InstanceOf<SymbolHandler>, true},
    {"Tls", &InstanceOf<Tls>, true},
    {"MemSysPage", &InstanceOf<MemSysPage>, true},
    {"MemoryLogger", &InstanceOf<MemoryLogger>, true},
    {"MemPageMarker", &InstanceOf<MemPageMarker>, true},
    {"MemPageHook", &InstanceOf<MemPageHook>, true},
    {"MemPageTracker", &InstanceOf<MemPageTracker>, true},
    {"MemDebug", &InstanceOf<MemDebug>, true},
    {"MemStat", &InstanceOf<MemStat>, true},
    {"MemTracker", &InstanceOf<MemTracker>, true},
    {"MemDefaultAllocator", &InstanceOf<MemDefaultAllocator>, true},
    {"Network", &InstanceOf<Network>, true},
    {"ThreadRegistry", &InstanceOf<ThreadRegistry>, true},
    {"DeviceManager", &InstanceOf<DeviceManager>, true},
    {"GenericLoggerWriter", &InstanceOf<GenericLoggerWriter>, true},
    {"ControllerSchemeRepository", &InstanceOf<ControllerSchemeRepository>, false},
    {"EventProfilerObject", &InstanceOf<EventProfilerObject>, true},
    {"MBufNodeDispenserHolder", &InstanceOf<MBufNodeDispenserHolder>, false},
    {"AsynchDeviceManager", &InstanceOf<AsynchDeviceManager>, false},
    {"DeviceFactory", &InstanceOf<DeviceFactory>, true},
    {"InteractiveDeviceManager", &InstanceOf<InteractiveDeviceManager>, false},
};

bool InThisBuild(const Singleton& singleton)
{
    return singleton.inLibraryBuild || !LibraryBuild;
}

// The singletons of this build that are live.
std::vector<std::string> LiveSingletons()
{
    std::vector<std::string> live;
    for (const Singleton& singleton : g_Singletons)
    {
        if (IsSingletonLive(singleton.instance()))
            live.push_back(singleton.name);
    }
    return live;
}

std::vector<std::string> SingletonsOfThisBuild()
{
    std::vector<std::string> names;
    for (const Singleton& singleton : g_Singletons)
    {
        if (InThisBuild(singleton))
            names.push_back(singleton.name);
    }
    return names;
}

// Counts the start/stop notifier's events while it lives.
class StartStopCounter
{
public:
    StartStopCounter()
    {
        for (S32 event : {Initializer::EventStarted, Initializer::EventAboutToStop})
            Initializer::GetStartStopNotifier().AddSink(event, &Count, this);
    }
    ~StartStopCounter()
    {
        for (S32 event : {Initializer::EventStarted, Initializer::EventAboutToStop})
            Initializer::GetStartStopNotifier().RemoveSink(event, &Count);
    }
    StartStopCounter(const StartStopCounter&) = delete;
    StartStopCounter& operator=(const StartStopCounter&) = delete;

    // Started and about-to-stop events so far, and whether the framework was
    // started when each came.
    U32 m_Started = 0;
    U32 m_AboutToStop = 0;
    bool m_StartedWhileRunning = false;
    bool m_StoppingWhileRunning = false;

private:
    static U32 Count(S32 event, void* argument, void* userData)
    {
        StartStopCounter& self = *static_cast<StartStopCounter*>(userData);
        EXPECT_EQ(argument, nullptr);
        const bool running = IsSingletonLive(MemDefaultAllocator::GetInstance());
        if (event == Initializer::EventStarted)
        {
            ++self.m_Started;
            self.m_StartedWhileRunning = running;
        }
        else
        {
            ++self.m_AboutToStop;
            self.m_StoppingWhileRunning = running;
        }
        return 0;
    }
};

// What the device manager is told while the framework stops.
U32 RecordRemoval(S32 event, void* pData, void* pUserData)
{
    auto& removals = *static_cast<std::vector<std::string>*>(pUserData);
    if (event == DeviceManager::AliasRemoved)
        removals.push_back(std::string("alias ") + static_cast<DeviceAlias*>(pData)->GetName());
    else if (event == DeviceManager::DeviceUnregistered)
        removals.push_back(std::string("device ") + static_cast<DeviceInterface*>(pData)->GetName(0));
    return 0;
}
} // namespace

TEST(InitializerTest, TwoStartsAndTwoStopsBuildAndDestroyEachSingletonOnceInOrder)
{
    StartStopCounter counter;
    ASSERT_FALSE(Initializer::IsStarted());
    EXPECT_TRUE(LiveSingletons().empty());

    Initializer::Start();
    EXPECT_TRUE(Initializer::IsStarted());
    EXPECT_EQ(LiveSingletons(), SingletonsOfThisBuild());
    EXPECT_EQ(counter.m_Started, 1u);
    EXPECT_TRUE(counter.m_StartedWhileRunning);
    // Held by value in declaration order, so that each is built after the
    // ones before it and destroyed before them.
    std::vector<const void*> instances;
    for (const Singleton& singleton : g_Singletons)
    {
        if (!InThisBuild(singleton))
            continue;
        SCOPED_TRACE(singleton.name);
        if (!instances.empty())
            EXPECT_LT(reinterpret_cast<std::uintptr_t>(instances.back()),
                      reinterpret_cast<std::uintptr_t>(singleton.instance()));
        instances.push_back(singleton.instance());
    }

    Initializer::Start();
    Initializer::Stop();
    EXPECT_TRUE(Initializer::IsStarted());
    EXPECT_EQ(counter.m_Started, 1u);
    EXPECT_EQ(counter.m_AboutToStop, 0u);
    std::vector<const void*> same;
    for (const Singleton& singleton : g_Singletons)
    {
        if (InThisBuild(singleton))
            same.push_back(singleton.instance());
    }
    EXPECT_EQ(same, instances);

    Initializer::Stop();
    EXPECT_FALSE(Initializer::IsStarted());
    EXPECT_EQ(counter.m_AboutToStop, 1u);
    EXPECT_TRUE(counter.m_StoppingWhileRunning);
    EXPECT_TRUE(LiveSingletons().empty());
}

TEST(InitializerTest, AnAccessorOutsideTheLifetimeReportsAndAnswersItsMark)
{
    const auto messageOf = [](const Singleton& singleton)
    {
        RecordingAssertHandler recorder;
        singleton.access();
        return recorder.Records().empty() ? std::string() : recorder.Records().back().message;
    };
    Initializer::Start();
    Initializer::Stop();
    for (const Singleton& singleton : g_Singletons)
    {
        SCOPED_TRACE(singleton.name);
        if (InThisBuild(singleton))
            EXPECT_EQ(messageOf(singleton), "Vimble called after it was shutdown");
        else
            EXPECT_EQ(messageOf(singleton), "Vimble called before it is initialized");
    }

    RecordingAssertHandler recorder;
    EXPECT_EQ(MemDefaultAllocator::GetInstance(), SingletonShutDownMark<MemDefaultAllocator>());
    EXPECT_EQ(recorder.ConditionsAndMessages(),
              (std::vector<std::string>{"pRef != (MemDefaultAllocator*)-1 / Vimble called after it was shutdown"}));
}

TEST(InitializerTest, AStopWithoutStartIsReportedAndTheNextStartStillStarts)
{
    {
        RecordingAssertHandler recorder;
        Initializer::Stop();
        EXPECT_EQ(recorder.ConditionsAndMessages(),
                  (std::vector<std::string>{"g_StartCount > 0 / Vimble stopped more often than started"}));
    }
    Initializer::Start();
    EXPECT_TRUE(Initializer::IsStarted());
    Initializer::Stop();
    EXPECT_FALSE(Initializer::IsStarted());
}

TEST(InitializerTest, TheBuildNamesItsVersion)
{
    const char* const expected = LibraryBuild ? "3.17.00" : "3.18.01";
    EXPECT_STREQ(GetVersion(), expected);
    // And every allocator that keeps the interface's version.
    VimbleTest::FrameworkScope framework;
    VimbleTest::RecordingAllocator allocator;
    EXPECT_STREQ(allocator.GetVersion(), expected);
}

TEST(InitializerTest, StartUpKeepsItsFiguresAndInstallsItsCallbacks)
{
    EXPECT_EQ(Initializer::GetStartUpSystemMemory(), 0u);
    EXPECT_EQ(Initializer::GetStaticSize(), 0u);
    EXPECT_EQ(GetConfigModifiedCallback(), nullptr);
    {
        VimbleTest::FrameworkScope framework;
        EXPECT_GT(Initializer::GetStartUpSystemMemory(), 0u);
        EXPECT_EQ(Initializer::GetStaticSize(), 64078u);
        EXPECT_EQ(GetConfigModifiedCallback(), &ReportConfigModifiedAfterStart);
    }
    EXPECT_EQ(Initializer::GetStartUpSystemMemory(), 0u);
    EXPECT_EQ(Initializer::GetStaticSize(), 0u);
    EXPECT_EQ(GetConfigModifiedCallback(), nullptr);
}

TEST(InitializerTest, StartUpInstallsItsAssertHandlerUnlessTheProgramHasItsOwn)
{
    // The test program's handler stays.
    const AssertHandler programs = SetAssertCallback(&DefaultAssertHandler, false);
    SetAssertCallback(programs, false);
    {
        VimbleTest::FrameworkScope framework;
        EXPECT_EQ(SetAssertCallback(programs, false), programs);
    }
    // Without one, the start-up handler takes the place of the default one.
    SetAssertCallback(&DefaultAssertHandler, false);
    Initializer::Start();
    const AssertHandler installed = SetAssertCallback(programs, false);
    Initializer::Stop();
    EXPECT_EQ(installed, &StartUpAssertHandler);
}

TEST(InitializerTest, TheDeviceFactoryRegistersTheDevicesThenTheAliases)
{
    struct Case
    {
        const char* game;
        const char* dvd;
        const char* host;
        std::vector<std::string> targets;
    };
    const std::string workingFolder = std::filesystem::current_path().string() + "\\";
    const Case cases[] = {
        {"", nullptr, "", {workingFolder, workingFolder, workingFolder}},
        {"/data/game/", "D:\\", "/srv/host", {"/data/game/", "D:\\", "/srv/host\\"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.targets[2]);
        VimbleTest::ConfigOverride config;
        config->m_GameAliasTarget = c.game;
        config->m_DvdAliasTarget = c.dvd;
        config->m_HostAliasTarget = c.host;
        VimbleTest::FrameworkScope framework;
        DeviceManager& devices = *DeviceManager::GetInstance();
        ASSERT_NE(devices.GetDevice(1), nullptr);
        EXPECT_EQ(devices.GetDevice(0), &DeviceFactory::GetInstance()->GetDiskDevice());
        EXPECT_STREQ(devices.GetDevice(1)->GetName(0), "zlib:");
        EXPECT_EQ(devices.FindDevice("/tmp", File::FULL), devices.GetDevice(0));
        EXPECT_EQ(devices.FindDevice("zlib:/tmp/x", File::READ), devices.GetDevice(1));
        EXPECT_EQ(devices.GetDevice(2), &DeviceFactory::GetInstance()->GetAsynchGeneric());
        EXPECT_STREQ(devices.GetDevice(2)->GetName(0), "asynchgeneric:");
        EXPECT_EQ(devices.FindDevice("asynchgeneric:/tmp/x", File::READ), devices.GetDevice(2));
        std::vector<std::string> aliases;
        std::vector<std::string> targets;
        for (U32 i = 0; DeviceAlias* alias = devices.GetAlias(i); ++i)
        {
            aliases.push_back(alias->GetName());
            targets.push_back(alias->GetTarget());
        }
        EXPECT_EQ(aliases, (std::vector<std::string>{"game:", "dvd:", "host:"}));
        EXPECT_EQ(targets, c.targets);
    }
}

TEST(InitializerTest, ShutDownRemovesTheAliasesBeforeTheDevices)
{
    std::vector<std::string> removals;
    Initializer::Start();
    DeviceManager& devices = *DeviceManager::GetInstance();
    devices.AddSink(DeviceManager::DeviceUnregistered, &RecordRemoval, &removals);
    devices.AddSink(DeviceManager::AliasRemoved, &RecordRemoval, &removals);
    Initializer::Stop();
    EXPECT_EQ(removals,
              (std::vector<std::string>{"alias host:", "alias dvd:", "alias game:", "device asynchgeneric:",
                                         "device zlib:", "device /"}));
}

TEST(InitializerTest, AProgramThatProfilesLeavesItsDumpAndMemoryLogInTheGameFolder)
{
    VimbleTest::TemporaryFolder folder;
    VimbleTest::ConfigOverride config;
    config->m_GameAliasTarget = folder.Get().c_str();
    std::string dumpPath;
    {
        VimbleTest::FrameworkScope framework;
        void* const block = VIMBLE_ALLOC(MemDefaultAllocator::GetInstance(), 64, "InitializerTest");
        EventProfiler::SetEnabled(true);
        for (U32 loop = 0; loop < 3; ++loop)
            EventProfiler::MarkNewLoop(loop);
        ASSERT_TRUE(EventProfiler::DebugDump());
        dumpPath = EventProfiler::GetDumpPath();
        VIMBLE_FREE(block);
    }

    // The resolved "game:" and the local time, "%04d.%02d.%02d-%02d.%02d.%02d".
    const std::string gameFolder = folder.Get() + "\\";
    ASSERT_EQ(dumpPath.substr(0, gameFolder.size()), gameFolder);
    const std::string dumpName = dumpPath.substr(gameFolder.size());
    EXPECT_TRUE(std::regex_match(dumpName, std::regex(R"(\d{4}\.\d\d\.\d\d-\d\d\.\d\d\.\d\d_DebugDump\.shp)")))
        << dumpName;
    const std::string dump = folder.Read(dumpName);
    // The header, then the first section marker and the dump version "6".
    EXPECT_EQ(dump.substr(0, 33), std::string("<Binary>\0\0\0\0\0\0L\x03\0\0\0\0"
                                              "\xFF\x22\x11\x00\x01\0\0\0"
                                              "6\xFF\x22\x11\x00",
                                              33));
    const VimbleTest::Dump read = VimbleTest::ProfilerDumpReader(dump).Read();
    const std::vector<VimbleTest::DumpEvent>& loops = read.m_Collectors.at(1).m_Events;
    ASSERT_EQ(loops.size(), 3u);
    for (U32 loop = 0; loop < 3; ++loop)
    {
        EXPECT_EQ(read.NameOf(loops[loop]), "TondeoControl_NewLoop");
        EXPECT_EQ(loops[loop].m_Param, loop);
    }

    VimbleTest::MemoryLogDecoder log;
    ASSERT_TRUE(log.Decode(folder.Read("Norix.gml"))) << log.Error();
    EXPECT_EQ(log.Header().m_Magic, "MEMORYLOGGERFILE");
    EXPECT_TRUE(log.HasEnd());
    std::vector<std::string> labels;
    for (const VimbleTest::MemoryLogPacket& packet : log.Packets())
    {
        if (packet.m_Kind == MemoryLogger::PACKET_LABEL)
            labels.push_back(packet.m_Name);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"VimbleStartUp-End", "VimbleShutdown"}));
}
