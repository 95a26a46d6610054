// The log writer: the framework's own thread "Vimble::GenericLoggerWriter",
// which attaches itself to every registered logger, saves the halves they
// hand over to their files in the order they come, and opens each logger's
// file as soon as a device serves its path. A framework singleton built by
// start-up after the device manager; its destruction flushes and detaches
// every logger, then ends the thread.
#pragma once

#include "vimble/container/DList.h"
#include "vimble/logging/GenericLogger.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/thread/CriticalSection.h"
#include "vimble/thread/Event.h"
#include "vimble/thread/Thread.h"

#include <atomic>

namespace Vimble
{
class LoggerDescriptor;

class GenericLoggerWriter : public Thread
{
public:
    static constexpr const char* ThreadName = "Vimble::GenericLoggerWriter";
    static constexpr S32 ThreadPriority = 1;
    static constexpr U32 ThreadStackSize = 16384;
    static constexpr const char* DescriptorTag = "Vimble::GenericLoggerWriter::InternalData";

    // Descriptors come from allocator, the default allocator when it is null.
    // Returns once the thread runs and is attached to the registered loggers.
    explicit GenericLoggerWriter(MemInterface* allocator = nullptr);
    ~GenericLoggerWriter() override;

    // Reports an access before start-up or after shut-down.
    static GenericLoggerWriter* GetInstance();

    // The writer thread's kernel id; GenericLogger::NoWriterThread before it runs.
    U32 GetWriterThreadId() const { return m_WriterThreadId.load(std::memory_order_acquire); }

    void Run() override;

private:
    void StartThread(MemInterface* allocator);
    void Stop();
    // On the writer thread: the manager's hooks and the device events.
    void Connect();

    void AttachLogger(GenericLogger* pLogger);
    void DetachLogger(GenericLogger* pLogger);
    void DetachAll();

    // The loggers' hooks.
    void QueueRequest(const GenericLogger::WriteRequest* pRequest);
    void WaitIdle(GenericLogger* pLogger);
    void ReopenFile(GenericLogger* pLogger);

    // The oldest queued descriptor with its request; null when none waits.
    LoggerDescriptor* PopRequest(GenericLogger::WriteRequest& request);
    void WriteRequest(LoggerDescriptor* pDescriptor, const GenericLogger::WriteRequest& request);

    // Device-manager sink of "device added" and "alias added".
    static U32 RetryOpenFiles(S32 event, void* EventData, void* UserData);
    void OpenFile(LoggerDescriptor& descriptor);

    DList<LoggerDescriptor, 0> m_Attached;
    CriticalSection m_ListLock;
    MemInterface* m_pAllocator = nullptr;
    CriticalSection m_QueueLock;
    DList<LoggerDescriptor, 1> m_Queue;
    Event m_Wake{false, true};
    std::atomic<bool> m_Stop{false};
    std::atomic<U32> m_WriterThreadId{GenericLogger::NoWriterThread};
    // Set once the thread is connected; the constructor waits for it.
    std::atomic<bool> m_Connected{false};

    static GenericLoggerWriter* ms_Instance;
};
} // namespace Vimble
