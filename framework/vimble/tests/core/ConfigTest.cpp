#include "vimble/core/Config.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>

TEST(ConfigTest, NumberFieldsHaveTheirDefaults)
{
    struct Case
    {
        const char* name;
        Vimble::S32 Vimble::Config::*field;
        Vimble::S32 expected;
    };
    using C = Vimble::Config;
    const Case cases[] = {
        {"1 small-sector cache", &C::m_AsynchSmallSectorCache, 2},
        {"2 asynch thread priority", &C::m_AsynchGenericThreadPriority, 1},
        {"3 sector size", &C::m_AsynchGenericSectorSize, 2048},
        {"4 sectors per cluster", &C::m_AsynchGenericSectorsPerCluster, 32},
        {"5 cluster pool size", &C::m_AsynchGenericClusterPoolSize, -1},
        {"6 asynch set-up value", &C::m_AsynchGenericSetUpValue, 150},
        {"16 MBuf nodes", &C::m_MBufInitialNodeCount, 0},
        {"20 compression buffer", &C::m_CompressionBufferSize, 32768},
        {"37 profiler tasks", &C::m_ProfilerTasksSize, 4096},
        {"38 profiler events", &C::m_ProfilerEventsSize, 4096},
        {"39 profiler races", &C::m_ProfilerRacesSize, 128},
        {"40 profiler memory", &C::m_ProfilerMemorySize, 128},
        {"41 profiler dependencies", &C::m_ProfilerDependenciesSize, 512},
        {"42 profiler warning", &C::m_ProfilerWarningSize, 128},
        {"43 thread-name buffer", &C::m_ProfilerThreadNameBufferSize, 2048},
        {"44 log time", &C::m_MemLogTime, 2},
        {"49 log tag", &C::m_MemLogTag, 2},
        {"50 log header", &C::m_MemLogHeader, 1},
        {"52 log call stacks", &C::m_MemLogCallStacks, 1},
        {"53 log overhead", &C::m_MemLogOverhead, 2},
        {"59 log tracking flag", &C::m_MemLogTrackingFlag, 2},
        {"60 log compressed numbers", &C::m_MemLogCompressedNumbers, 1},
        {"64 heap mapping threshold", &C::m_HeapMappingThreshold, 262144},
        {"65 heap granularity", &C::m_HeapGranularity, 65536},
        {"66 heap trim threshold", &C::m_HeapTrimThreshold, 2097152},
        {"67 memory debug", &C::m_MemDebug, 2},
        {"68 realloc new number", &C::m_MemDebugReallocNewNumber, 2},
        {"69 free queue size", &C::m_MemDebugFreeQueueSize, 0},
        {"70 free queue largest block", &C::m_MemDebugFreeQueueLargestBlock, 0},
        {"71 unused", &C::m_Unused71, 1},
        {"72 page tracking", &C::m_MemPageTracking, 2},
        {"74 memory statistics", &C::m_MemStat, 2},
        {"76 unused", &C::m_Unused76, 20971520},
        {"78 memory tracking", &C::m_MemTracking, 2},
        {"79 out-of-memory kinds", &C::m_OutOfMemoryKinds, 0},
        {"100 thread stack size", &C::m_ThreadStackSize, 65536},
        {"101 thread naming", &C::m_ThreadNaming, 2},
    };
    const Vimble::Config& config = *Vimble::GetConfig();
    for (const Case& c : cases)
        EXPECT_EQ(config.*c.field, c.expected) << c.name;
    EXPECT_EQ(config.m_Unused25To35[34 - 25], 1);
}

TEST(ConfigTest, TextFieldsHaveTheirDefaults)
{
    struct Case
    {
        const char* name;
        const char* Vimble::Config::*field;
        const char* expected;
    };
    using C = Vimble::Config;
    const Case cases[] = {
        {"19 debug-help library", &C::m_DbgHelpLibraryName, "libdw.so.1"},
        {"22 game alias", &C::m_GameAliasTarget, ""},
        {"23 dvd alias", &C::m_DvdAliasTarget, ""},
        {"24 host alias", &C::m_HostAliasTarget, ""},
        {"36 profiler prefix", &C::m_ProfilerDumpPrefix, "game:"},
        {"51 memory log file", &C::m_MemLogFile, "game:Norix.gml"},
    };
    const Vimble::Config& config = *Vimble::GetConfig();
    for (const Case& c : cases)
    {
        ASSERT_NE(config.*c.field, nullptr) << c.name;
        EXPECT_EQ(std::string(config.*c.field), c.expected) << c.name;
    }
}

TEST(ConfigTest, RecordHoldsAllItsFields)
{
    // 95 32-bit fields and 6 text pointers; field 36 is the only pointer that
    // follows an odd number of 32-bit fields, so 4 bytes of padding precede it.
    EXPECT_EQ(sizeof(Vimble::Config), 95u * 4u + 6u * 8u + 4u);
}

TEST(ConfigTest, ModifiedCallbackSlotRunsTheInstalledFunction)
{
    EXPECT_EQ(Vimble::GetConfigModifiedCallback(), nullptr);
    Vimble::NotifyConfigModified(); // nothing installed: nothing happens

    VimbleTest::RecordingAssertHandler recorder;
    Vimble::SetConfigModifiedCallback(&Vimble::ReportConfigModifiedAfterStart);
    Vimble::NotifyConfigModified();
    Vimble::SetConfigModifiedCallback(nullptr);

    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "");
    EXPECT_EQ(recorder.Records()[0].message, "Vimble: Configuration modified after Vimble is started");
}
