// Test helper: the singletons that loggers and the log writer need, in
// start-up order (errors, the logger registry, thread-local storage, the
// memory system, the thread registry and the device manager), destroyed in
// reverse. Tests build the writer itself after the scope, so that they
// decide when its thread starts and stops.
#pragma once

#include "support/MemorySystemScope.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/logging/GenericLoggerManager.h"
#include "vimble/thread/ThreadRegistry.h"
#include "vimble/thread/Tls.h"

namespace VimbleTest
{
class LoggingSystemScope
{
public:
    LoggingSystemScope() = default;
    LoggingSystemScope(const LoggingSystemScope&) = delete;
    LoggingSystemScope& operator=(const LoggingSystemScope&) = delete;

    Vimble::GenericLoggerManager& Loggers() { return m_Loggers; }
    Vimble::DeviceManager& Devices() { return m_Devices; }

private:
    Vimble::Error m_Error;
    Vimble::GenericLoggerManager m_Loggers;
    Vimble::Tls m_Tls;
    MemorySystemScope m_Memory;
    Vimble::ThreadRegistry m_Registry;
    Vimble::DeviceManager m_Devices;
};
} // namespace VimbleTest
