#include "LoggerDescriptor.h"

#include "vimble/device/DeviceManager.h"
#include "vimble/thread/ScopedLock.h"

namespace Vimble
{
LoggerDescriptor::LoggerDescriptor(GenericLogger* pLogger)
    : m_Logger(pLogger)
    , m_Mode(static_cast<S32>(pLogger->GetMode()))
{
}

LoggerDescriptor::~LoggerDescriptor()
{
    CloseFile();
}

void LoggerDescriptor::CloseFile()
{
    ScopedLock<CriticalSection> lock(m_FileLock);
    if (!m_File)
        return;
    if (DeviceManager* const manager = DeviceManager::FindInstance())
        manager->CloseFile(m_File);
    m_File = nullptr;
}
} // namespace Vimble
