// The framework singletons, held by value: the constructor builds them in
// start-up order, the destructor destroys them in reverse. Only Initializer
// makes one, in static storage (no allocator exists before it runs). Holds the
// singletons the framework has so far: errors, random numbers, the memory
// system, the logger registry and the log writer, the debugging services,
// thread-local storage, the thread registry, the device manager, the MBuf
// node dispenser and the default devices (disk, zlib).
#pragma once

#include "vimble/container/MBufNodeDispenserHolder.h"
#include "vimble/core/Error.h"
#include "vimble/dbghelp/CrashHandler.h"
#include "vimble/dbghelp/SymbolHandler.h"
#include "vimble/dbghelp/WinDbgHelp.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/compression/ZLibDevice.h"
#include "vimble/device/DiskDevice.h"
#include "vimble/logging/GenericLoggerManager.h"
#include "vimble/logging/GenericLoggerWriter.h"
#include "vimble/math/Random.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/memory/MemHook.h"
#include "vimble/memory/MemPageHook.h"
#include "vimble/memory/MemPageMarker.h"
#include "vimble/memory/MemSysPage.h"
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
    MemPageMarker m_MemPageMarker;
    MemPageHook m_MemPageHook;
    MemDefaultAllocator m_MemDefaultAllocator;
    ThreadRegistry m_ThreadRegistry;
    DeviceManager m_DeviceManager;
    // Its thread runs from here on; the devices that follow open its loggers' files.
    GenericLoggerWriter m_GenericLoggerWriter;
    MBufNodeDispenserHolder m_MBufNodeDispenserHolder;
    // Registers itself under the machine's file-system roots.
    DiskDevice m_DiskDevice;
    // The compressing filter, named "zlib:".
    ZLibDevice m_ZLibDevice;
};
} // namespace Vimble
