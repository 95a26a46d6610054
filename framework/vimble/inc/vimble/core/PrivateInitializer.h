// The framework singletons, held by value: the constructor builds them in
// start-up order, the destructor destroys them in reverse. Only Initializer
// makes one, in static storage (no allocator exists before it runs). Holds the
// singletons the framework has so far: errors, random numbers, the memory
// system with its tracking, debug and statistics layers and the memory log,
// the logger registry and the log writer, the debugging services,
// thread-local storage, the thread registry, the device manager, the
// controller schemes, the event profiler, the MBuf node dispenser, the
// default devices (disk, zlib, asynchgeneric), the asynchronous device
// manager and, last, the input device manager.
#pragma once

#include "vimble/asynch/AsynchDeviceManager.h"
#include "vimble/asynch/AsynchGeneric.h"
#include "vimble/compression/ZLibDevice.h"
#include "vimble/container/MBufNodeDispenserHolder.h"
#include "vimble/core/Error.h"
#include "vimble/dbghelp/CrashHandler.h"
#include "vimble/dbghelp/SymbolHandler.h"
#include "vimble/dbghelp/WinDbgHelp.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/DiskDevice.h"
#include "vimble/input/ControllerSchemeRepository.h"
#include "vimble/input/InteractiveDeviceManager.h"
#include "vimble/logging/EventProfilerObject.h"
#include "vimble/logging/GenericLoggerManager.h"
#include "vimble/logging/GenericLoggerWriter.h"
#include "vimble/logging/MemoryLogger.h"
#include "vimble/math/Random.h"
#include "vimble/memory/MemDebug.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/memory/MemPageTracker.h"
#include "vimble/memory/MemStat.h"
#include "vimble/memory/MemSysPage.h"
#include "vimble/memory/MemTracker.h"
#include "vimble/thread/ThreadRegistry.h"
#include "vimble/thread/Tls.h"

namespace Vimble
{
class PrivateInitializer
{
public:
    PrivateInitializer();
    ~PrivateInitializer();
    PrivateInitializer(const PrivateInitializer&) = delete;
    PrivateInitializer& operator=(const PrivateInitializer&) = delete;

private:
    // Declaration order is construction order.
    Error m_Error;
    Random m_Random;
    MemHook m_MemHook;
    GenericLoggerManager m_GenericLoggerManager;
    CrashHandler m_CrashHandler;
    WinDbgHelp m_WinDbgHelp;
    SymbolHandler m_SymbolHandler;
    Tls m_Tls;
    MemSysPage m_MemSysPage;
    // The memory log ("game:Norix.gml"), written while memory tracking is on.
    MemoryLogger m_MemoryLogger;
    MemPageMarker m_MemPageMarker;
    MemPageHook m_MemPageHook;
    // The tracking, debug and statistics layers of the hooks, each installed
    // when configured; allocators built after them pass through them.
    MemPageTracker m_MemPageTracker;
    MemDebug m_MemDebug;
    MemStat m_MemStat;
    MemTracker m_MemTracker;
    MemDefaultAllocator m_MemDefaultAllocator;
    ThreadRegistry m_ThreadRegistry;
    DeviceManager m_DeviceManager;
    // Its thread runs from here on; the devices that follow open its loggers' files.
    GenericLoggerWriter m_GenericLoggerWriter;
    ControllerSchemeRepository m_ControllerSchemeRepository;
    EventProfilerObject m_EventProfilerObject;
    MBufNodeDispenserHolder m_MBufNodeDispenserHolder;
    // Registers itself under the machine's file-system roots.
    DiskDevice m_DiskDevice;
    // The compressing filter, named "zlib:".
    ZLibDevice m_ZLibDevice;
    // Reads every other device's files asynchronously, named "asynchgeneric:".
    AsynchGeneric m_AsynchGeneric;
    AsynchDeviceManager m_AsynchDeviceManager;
    InteractiveDeviceManager m_InteractiveDeviceManager;
};
} // namespace Vimble
