#include "vimble/logging/GenericLoggerWriter.h"

#include "LoggerDescriptor.h"
#include "vimble/core/Console.h"
#include "vimble/core/Platform.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"
#include "vimble/logging/GenericLoggerManager.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/thread/ScopedLock.h"

namespace Vimble
{
GenericLoggerWriter* GenericLoggerWriter::ms_Instance = nullptr;

namespace
{
constexpr U32 WarningChannel = Channel::ClassTagged | Channel::Warning;

using Attached = DList<LoggerDescriptor, LoggerDescriptor::AttachedList>;
using Queue = DList<LoggerDescriptor, LoggerDescriptor::QueueList>;
} // namespace

GenericLoggerWriter::GenericLoggerWriter(MemInterface* allocator)
{
    ms_Instance = this;
    StartThread(allocator);
}

GenericLoggerWriter::~GenericLoggerWriter()
{
    Stop();
    ms_Instance = SingletonShutDownMark<GenericLoggerWriter>();
}

GenericLoggerWriter* GenericLoggerWriter::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(GenericLoggerWriter, ms_Instance);
    return ms_Instance;
}

void GenericLoggerWriter::StartThread(MemInterface* allocator)
{
    m_pAllocator = allocator ? allocator : MemDefaultAllocator::GetInstance();
    m_Stop = false;
    m_WriterThreadId = GenericLogger::NoWriterThread;
    SetName(ThreadName);
    if (!Thread::Start(ThreadPriority, ThreadStackSize))
        return;
    while (!m_Connected.load(std::memory_order_acquire))
        Platform::SwitchToThread();
}

void GenericLoggerWriter::Stop()
{
    DetachAll();
    m_Stop = true;
    m_Wake.Set();
    Wait(0);
    if (GenericLoggerManager* const manager = GenericLoggerManager::FindInstance())
    {
        manager->SetRegisterHook(GenericLoggerManager::Hook());
        manager->SetUnregisterHook(GenericLoggerManager::Hook());
    }
    if (DeviceManager* const devices = DeviceManager::FindInstance())
    {
        devices->RemoveSink(DeviceManager::DeviceRegistered, &RetryOpenFiles);
        devices->RemoveSink(DeviceManager::AliasAdded, &RetryOpenFiles);
    }
}

void GenericLoggerWriter::Run()
{
    // The id first: the loggers that Connect attaches take it with their hooks.
    m_WriterThreadId.store(Platform::CurrentThreadId(), std::memory_order_release);
    Connect();
    m_Connected.store(true, std::memory_order_release);
    while (!m_Stop.load())
    {
        m_Wake.Wait();
        GenericLogger::WriteRequest request{};
        while (LoggerDescriptor* const descriptor = PopRequest(request))
            WriteRequest(descriptor, request);
    }
}

void GenericLoggerWriter::Connect()
{
    GenericLoggerManager* const manager = GenericLoggerManager::GetInstance();
    manager->SetRegisterHook(GenericLoggerManager::Hook(this, &GenericLoggerWriter::AttachLogger));
    manager->SetUnregisterHook(GenericLoggerManager::Hook(this, &GenericLoggerWriter::DetachLogger));
    if (DeviceManager* const devices = DeviceManager::FindInstance())
    {
        devices->AddSink(DeviceManager::DeviceRegistered, &RetryOpenFiles, this);
        devices->AddSink(DeviceManager::AliasAdded, &RetryOpenFiles, this);
    }
}

// ---------------------------------------------------------------------------
// Attached loggers
// ---------------------------------------------------------------------------

void GenericLoggerWriter::AttachLogger(GenericLogger* pLogger)
{
    ScopedLock<CriticalSection> lock(m_ListLock);
    LoggerDescriptor* descriptor = pLogger->GetDescriptor();
    if (!descriptor)
    {
        descriptor = VIMBLE_NEW(m_pAllocator, DescriptorTag, LoggerDescriptor, pLogger);
        if (!descriptor)
            return;
        pLogger->SetDescriptor(descriptor);
        pLogger->ConnectWriter(GenericLogger::BufferReadyHook(this, &GenericLoggerWriter::QueueRequest),
                               GenericLogger::LoggerHook(this, &GenericLoggerWriter::WaitIdle),
                               GenericLogger::LoggerHook(this, &GenericLoggerWriter::ReopenFile), GetWriterThreadId());
    }
    else
    {
        VIMBLE_ASSERT_MSG(descriptor->m_Logger == pLogger, "logData->m_Logger == logger");
    }
    if (!VIMBLE_VERIFY_MSG(!Attached::IsLinked(descriptor, LoggerDescriptor::AttachedList) &&
                               !m_Attached.Contains(descriptor),
                           "!IsLinked(NewNode, LISTNB)"))
        return;
    m_Attached.PushBack(descriptor);
    descriptor->m_Idle.Set();
    // A path set before the logger was attached opens now when its device is there.
    ScopedLock<CriticalSection> fileLock(descriptor->m_FileLock);
    if (!descriptor->m_File)
        OpenFile(*descriptor);
}

void GenericLoggerWriter::DetachLogger(GenericLogger* pLogger)
{
    if (!pLogger)
        return;
    ScopedLock<CriticalSection> lock(m_ListLock);
    LoggerDescriptor* const descriptor = pLogger->GetDescriptor();
    if (!descriptor)
        return;
    {
        // Producers are kept out while the last half is handed over.
        GenericLogger::ScopedWriteLock writing(*pLogger);
        pLogger->Flush();
    }
    WaitIdle(pLogger);
    if (m_Attached.Contains(descriptor))
        m_Attached.Remove(descriptor);
    pLogger->ConnectWriter(GenericLogger::BufferReadyHook(), GenericLogger::LoggerHook(), GenericLogger::LoggerHook(),
                           GetWriterThreadId());
    VIMBLE_DELETE(descriptor);
    pLogger->SetDescriptor(nullptr);
}

void GenericLoggerWriter::DetachAll()
{
    ScopedLock<CriticalSection> lock(m_ListLock);
    while (LoggerDescriptor* const first = m_Attached.GetHead())
        DetachLogger(first->m_Logger);
}

// ---------------------------------------------------------------------------
// Requests
// ---------------------------------------------------------------------------

void GenericLoggerWriter::QueueRequest(const GenericLogger::WriteRequest* pRequest)
{
    if (!pRequest || !pRequest->m_pData)
        return;
    LoggerDescriptor* const descriptor = pRequest->m_pLogger->GetDescriptor();
    if (!VIMBLE_VERIFY(descriptor))
        return;
    {
        ScopedLock<CriticalSection> lock(m_QueueLock);
        descriptor->m_Idle.Reset();
        descriptor->m_Request = *pRequest;
        if (!VIMBLE_VERIFY_MSG(!Queue::IsLinked(descriptor, LoggerDescriptor::QueueList) &&
                                   !m_Queue.Contains(descriptor),
                               "!IsLinked(NewNode, LISTNB)"))
            return;
        m_Queue.PushBack(descriptor);
    }
    m_Wake.Set();
}

void GenericLoggerWriter::WaitIdle(GenericLogger* pLogger)
{
    if (LoggerDescriptor* const descriptor = pLogger->GetDescriptor())
        descriptor->m_Idle.Wait();
}

LoggerDescriptor* GenericLoggerWriter::PopRequest(GenericLogger::WriteRequest& request)
{
    ScopedLock<CriticalSection> lock(m_QueueLock);
    LoggerDescriptor* const descriptor = m_Queue.PopFront();
    if (!descriptor)
        return nullptr;
    request = descriptor->m_Request;
    VIMBLE_ASSERT(request.m_pLogger == descriptor->m_Logger);
    return descriptor;
}

void GenericLoggerWriter::WriteRequest(LoggerDescriptor* pDescriptor, const GenericLogger::WriteRequest& request)
{
    if (!VIMBLE_VERIFY(pDescriptor != 0))
        return;
    {
        ScopedLock<CriticalSection> lock(pDescriptor->m_FileLock);
        const bool saved = pDescriptor->m_File && pDescriptor->m_File->Write(request.m_pData, request.m_Size);
        // Without a file the loss is told once per half, unless opening
        // already failed with its own warning; a failed write always.
        const bool lost = !saved && (pDescriptor->m_File || !pDescriptor->m_OpenFailed);
        if (lost && Trace::IsChannelEnabled(WarningChannel))
        {
            char path[VIMBLE_CFG_FILENAME_MAXLENGTH];
            request.m_pLogger->CopyPath(path, sizeof path);
            ConsolePrintf(WarningChannel,
                          "[Vimble::GenericLoggerWriter] WARNING: Cannot save log buffers into file \"%s\". Log "
                          "entries have been lost.\n",
                          path);
        }
    }
    pDescriptor->m_Idle.Set();
}

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

void GenericLoggerWriter::ReopenFile(GenericLogger* pLogger)
{
    LoggerDescriptor* const descriptor = pLogger->GetDescriptor();
    if (!descriptor)
        return;
    ScopedLock<CriticalSection> lock(descriptor->m_FileLock);
    descriptor->CloseFile();
    OpenFile(*descriptor);
}

U32 GenericLoggerWriter::RetryOpenFiles(S32, void* EventData, void* UserData)
{
    VIMBLE_ASSERT(UserData);
    VIMBLE_ASSERT(EventData);
    if (!UserData)
        return 0;
    GenericLoggerWriter& writer = *static_cast<GenericLoggerWriter*>(UserData);
    ScopedLock<CriticalSection> lock(writer.m_ListLock);
    for (LoggerDescriptor* descriptor = writer.m_Attached.GetHead(); descriptor;
         descriptor = Attached::GetNext(descriptor))
    {
        ScopedLock<CriticalSection> fileLock(descriptor->m_FileLock);
        if (!descriptor->m_File)
            writer.OpenFile(*descriptor);
    }
    return 0;
}

void GenericLoggerWriter::OpenFile(LoggerDescriptor& descriptor)
{
    ScopedLock<CriticalSection> lock(descriptor.m_FileLock);
    VIMBLE_ASSERT(descriptor.m_File == 0);
    char path[VIMBLE_CFG_FILENAME_MAXLENGTH];
    descriptor.m_Logger->CopyPath(path, sizeof path);
    DeviceManager* const devices = DeviceManager::FindInstance();
    if (path[0] == '\0' || !devices)
        return;
    if (!devices->Exists(path))
        descriptor.m_Mode = static_cast<S32>(File::WRITE | File::CREATE);
    // The modes the file can be opened with: 0 when no device serves the path
    // (yet); a device may answer false for a file that does not exist and
    // still give its modes.
    U32 modes = static_cast<U32>(descriptor.m_Mode);
    devices->GetFileModes(path, modes);
    const U32 openMode = modes & static_cast<U32>(descriptor.m_Mode);
    if (openMode == 0)
        return;
    // Without write access the file is not opened at all: creating would
    // empty it, and nothing could be saved.
    descriptor.m_File = (openMode & File::WRITE) ? devices->OpenFile(path, openMode) : nullptr;
    if (descriptor.m_File)
    {
        descriptor.m_OpenFailed = 0;
        // Honoured only for files opened with random access.
        descriptor.m_File->Seek(File::EndPosition);
        return;
    }
    descriptor.m_OpenFailed = 1;
    if (Trace::IsChannelEnabled(WarningChannel))
        ConsolePrintf(WarningChannel,
                      "[Vimble::GenericLoggerWriter] WARNING: The file \"%s\" cannot be opened with mode %X\n", path,
                      static_cast<U32>(descriptor.m_Mode));
}
} // namespace Vimble
