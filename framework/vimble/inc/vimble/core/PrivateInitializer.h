// The framework singletons, held by value: the constructor builds them in
// start-up order, the destructor destroys them in reverse. Only Initializer
// makes one, in static storage (no allocator exists before it runs).
//
// Two builds: the game's, and the older one the shared libraries carry
// (VIMBLE_LIBRARY_BUILD, version "3.17.00"), which starts neither the input
// singletons, nor the asynchronous device manager, nor the MBuf node
// dispenser. Only the per-build sources (Initializer.cpp,
// PrivateInitializer.cpp) include this header.
#pragma once

#include "vimble/core/Error.h"
#include "vimble/dbghelp/CrashHandler.h"
#include "vimble/dbghelp/SymbolHandler.h"
#include "vimble/dbghelp/WinDbgHelp.h"
#include "vimble/device/DeviceFactory.h"
#include "vimble/device/DeviceManager.h"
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
#include "vimble/network/Network.h"
#include "vimble/thread/ThreadRegistry.h"
#include "vimble/thread/Tls.h"

#if !VIMBLE_LIBRARY_BUILD
#include "vimble/asynch/AsynchDeviceManager.h"
#include "vimble/container/MBufNodeDispenserHolder.h"
#include "vimble/input/ControllerSchemeRepository.h"
#include "vimble/input/InteractiveDeviceManager.h"
#endif

namespace Vimble
{
class PrivateInitializer
{
public:
    PrivateInitializer();
    ~PrivateInitializer();
    PrivateInitializer(const PrivateInitializer&) = delete;
    PrivateInitializer& operator=(const PrivateInitializer&) = delete;

    U32 GetStartUpSystemMemory() const { return m_StartUpSystemMemory; }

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
    // The socket layer; the local host is looked up on first use.
    Network m_Network;
    ThreadRegistry m_ThreadRegistry;
    DeviceManager m_DeviceManager;
    // Its thread runs from here on; the devices and aliases that follow open
    // its loggers' files.
    GenericLoggerWriter m_GenericLoggerWriter;
#if !VIMBLE_LIBRARY_BUILD
    ControllerSchemeRepository m_ControllerSchemeRepository;
#endif
    EventProfilerObject m_EventProfilerObject;
#if !VIMBLE_LIBRARY_BUILD
    MBufNodeDispenserHolder m_MBufNodeDispenserHolder;
    AsynchDeviceManager m_AsynchDeviceManager;
#endif
    // The disk and "zlib:" devices and the "game:", "dvd:" and "host:" aliases.
    DeviceFactory m_DeviceFactory;
#if !VIMBLE_LIBRARY_BUILD
    InteractiveDeviceManager m_InteractiveDeviceManager;
#endif
    // The system memory the allocators held when start-up ended.
    U32 m_StartUpSystemMemory = 0;
};
} // namespace Vimble
