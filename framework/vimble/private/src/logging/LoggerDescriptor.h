// The log writer's record of one attached logger: its links on the writer's
// list of attached loggers (slot 0) and on the request queue (slot 1), the
// logger's open file, the half it last handed over, and the event that is
// set while none of its halves waits to be saved. Owned by the writer.
#pragma once

#include "vimble/container/DListNode.h"
#include "vimble/logging/GenericLogger.h"
#include "vimble/thread/CriticalSection.h"
#include "vimble/thread/Event.h"

namespace Vimble
{
class File;

class LoggerDescriptor : public DListNode<2>
{
public:
    static constexpr U32 AttachedList = 0;
    static constexpr U32 QueueList = 1;

    explicit LoggerDescriptor(GenericLogger* pLogger);
    // Closes the file.
    ~LoggerDescriptor();
    LoggerDescriptor(const LoggerDescriptor&) = delete;
    LoggerDescriptor& operator=(const LoggerDescriptor&) = delete;

    // Closes the file when one is open.
    void CloseFile();

    GenericLogger* m_Logger;
    // Set while no half of the logger waits to be saved (manual reset).
    Event m_Idle;
    // Guards the file between the writer thread and the threads that open it.
    CriticalSection m_FileLock;
    File* m_File = nullptr;
    GenericLogger::WriteRequest m_Request{};
    // The last open failed and was reported; lost halves are not reported.
    U8 m_OpenFailed = 0;
    S32 m_Mode;
};
} // namespace Vimble
