// The framework's configuration record: one static record of 101 fields with
// built-in defaults, read by the framework singletons as start-up builds them.
// Fill it on the main thread before the first start; it is not changed after.
// Switches hold 0 (not set), 1 (off) or 2 (on); readers test the exact value.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
enum ConfigSwitch : S32
{
    VIMBLE_CFG_NOT_SET = 0,
    VIMBLE_CFG_OFF = 1,
    VIMBLE_CFG_ON = 2,
};

// Fields in record order, numbered from 1; text fields point to constant text.
struct Config
{
    // 1-6: asynchronous devices
    S32 m_AsynchSmallSectorCache = VIMBLE_CFG_ON; // 2: cache small sector reads (needs a cluster pool)
    S32 m_AsynchGenericThreadPriority = 1;
    S32 m_AsynchGenericSectorSize = 2048;
    S32 m_AsynchGenericSectorsPerCluster = 32;
    S32 m_AsynchGenericClusterPoolSize = -1;
    S32 m_AsynchGenericSetUpValue = 150;
    S32 m_Unused7To15[9] = {};
    // 16: MBuf node dispenser
    S32 m_MBufInitialNodeCount = 0;
    S32 m_Unused17To18[2] = {};
    // 19: debug-help library
    const char* m_DbgHelpLibraryName = "libdw.so.1"; // elfutils' debug-information library
    // 20: compression devices
    S32 m_CompressionBufferSize = 32768;
    S32 m_Unused21 = 0;
    // 22-24: targets of the aliases "game:=", "dvd:=", "host:=" (null or
    // empty: the current working directory)
    const char* m_GameAliasTarget = "";
    const char* m_DvdAliasTarget = "";
    const char* m_HostAliasTarget = "";
    S32 m_Unused25To35[11] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}; // field 34 is 1
    // 36-43: event profiler
    const char* m_ProfilerDumpPrefix = "game:";
    S32 m_ProfilerTasksSize = 4096;
    S32 m_ProfilerEventsSize = 4096;
    S32 m_ProfilerRacesSize = 128;
    S32 m_ProfilerMemorySize = 128;
    S32 m_ProfilerDependenciesSize = 512;
    S32 m_ProfilerWarningSize = 128;
    S32 m_ProfilerThreadNameBufferSize = 2048; // bytes
    // 44-60: memory logger
    S32 m_MemLogTime = VIMBLE_CFG_ON;
    S32 m_MemLogThread = VIMBLE_CFG_ON;
    S32 m_MemLogSourceFileAndLine = VIMBLE_CFG_ON;
    S32 m_MemLogTypeText = VIMBLE_CFG_ON;
    S32 m_MemLogOwner = VIMBLE_CFG_ON;
    S32 m_MemLogTag = VIMBLE_CFG_ON;
    S32 m_MemLogHeader = VIMBLE_CFG_OFF;
    const char* m_MemLogFile = "game:Norix.gml";
    S32 m_MemLogCallStacks = VIMBLE_CFG_OFF;
    S32 m_MemLogOverhead = VIMBLE_CFG_ON;
    S32 m_MemLogSpareBytes = VIMBLE_CFG_ON;
    S32 m_MemLogNeverWrittenBytes = VIMBLE_CFG_ON;
    S32 m_MemLogVersion = VIMBLE_CFG_ON;
    S32 m_MemLogMinimumOverhead = VIMBLE_CFG_ON;
    S32 m_MemLogMaximumOverhead = VIMBLE_CFG_ON;
    S32 m_MemLogTrackingFlag = VIMBLE_CFG_ON;
    S32 m_MemLogCompressedNumbers = VIMBLE_CFG_OFF;
    S32 m_Unused61To63[3] = {};
    // 64-66: general heap
    S32 m_HeapMappingThreshold = 262144;
    S32 m_HeapGranularity = 65536; // used only when not 0
    S32 m_HeapTrimThreshold = 2097152;
    // 67-79: memory debugging, tracking and statistics
    S32 m_MemDebug = VIMBLE_CFG_ON;
    S32 m_MemDebugReallocNewNumber = VIMBLE_CFG_ON; // a reallocated block takes a new sequence number
    S32 m_MemDebugFreeQueueSize = 0;                // bytes; 0: no queue
    S32 m_MemDebugFreeQueueLargestBlock = 0;        // 0: no limit
    S32 m_Unused71 = 1;
    S32 m_MemPageTracking = VIMBLE_CFG_ON;
    S32 m_Unused73 = 0;
    S32 m_MemStat = VIMBLE_CFG_ON;
    S32 m_Unused75 = 0;
    S32 m_Unused76 = 20971520;
    S32 m_Unused77 = 0;
    S32 m_MemTracking = VIMBLE_CFG_ON;
    S32 m_OutOfMemoryKinds = 0; // mask of allocation kinds; 0: none
    S32 m_Unused80To99[20] = {};
    // 100-101: threads
    S32 m_ThreadStackSize = 65536;      // bytes
    S32 m_ThreadNaming = VIMBLE_CFG_ON; // name threads for the debugger
};

Config* GetConfig();

// Called when a setting changes after start-up; null for none.
using ConfigModifiedCallback = void (*)();
void SetConfigModifiedCallback(ConfigModifiedCallback callback);
ConfigModifiedCallback GetConfigModifiedCallback();

// To be called by code that changes a setting: runs the installed callback.
void NotifyConfigModified();

// The callback that start-up installs: reports "Vimble: Configuration
// modified after Vimble is started".
void ReportConfigModifiedAfterStart();
} // namespace Vimble
