// An output stream that collects log bytes in one half of a caller's buffer
// while the log writer thread (GenericLoggerWriter) saves the other half to
// the logger's file. Producers on any thread write under the logger's write
// lock and only copy into memory; a full half is handed to the writer through
// the hooks it connects. Registered with GenericLoggerManager for its life.
#pragma once

#include "vimble/container/DListNode.h"
#include "vimble/core/Functor.h"
#include "vimble/device/DeviceLimits.h"
#include "vimble/stream/OutputStreamInterface.h"
#include "vimble/thread/CriticalSection.h"

#include <atomic>

namespace Vimble
{
class LoggerDescriptor;

class GenericLogger : public OutputStreamInterface, public DListNode<1>
{
public:
    static constexpr U32 NoWriterThread = 0xFFFFFFFFu;

    // One half handed to the writer.
    struct WriteRequest
    {
        GenericLogger* m_pLogger;
        const U8* m_pData;
        U32 m_Size;
    };

    // The writer's hooks: take a full half, wait until the last half handed
    // over is saved, reopen the file after a change of path.
    using BufferReadyHook = Functor<void(const WriteRequest* pRequest)>;
    using LoggerHook = Functor<void(GenericLogger* pLogger)>;

    // mode: the file modes to open the file with (File::WRITE | File::CREATE...).
    explicit GenericLogger(U32 mode);
    GenericLogger(void* pBuffer, U32 size, U32 mode);
    // Unregisters the logger, which saves its last half. A derived logger
    // that owns its buffer or writes in OnClose unregisters in its own
    // destructor, while both are still there.
    ~GenericLogger() override;

    // Each half holds size / 2 bytes (an odd last byte is never used). Answers
    // the former buffer.
    void* SetBuffer(void* pBuffer, U32 size);
    U32 GetHalfSize() const { return static_cast<U32>(m_HalfSize); }

    // Expands "$N" and "$P" (DeviceManager::ExpandPathMacros) into the path and
    // lets a connected writer open the file at once.
    void SetPath(const char* pPath);
    // For the thread that sets the path.
    const char* GetPath() const { return m_Path; }
    // The path, copied under its lock, for other threads (the writer):
    // outLength characters with the terminator.
    void CopyPath(char* pOut, U32 outLength) const;
    U32 GetMode() const { return m_Mode; }

    // ---- Writing ----------------------------------------------------------------

    // Takes the write lock; false, without it, on the writer thread itself (its
    // entries are dropped so that it never waits on itself).
    bool LockForWriting();
    void UnlockForWriting();

    class ScopedWriteLock
    {
    public:
        explicit ScopedWriteLock(GenericLogger& logger)
            : m_Logger(logger)
            , m_Locked(logger.LockForWriting())
        {
        }
        ~ScopedWriteLock()
        {
            if (m_Locked)
                m_Logger.UnlockForWriting();
        }
        ScopedWriteLock(const ScopedWriteLock&) = delete;
        ScopedWriteLock& operator=(const ScopedWriteLock&) = delete;

        bool IsLocked() const { return m_Locked; }

    private:
        GenericLogger& m_Logger;
        bool m_Locked;
    };

    // Writes the blocks in order under the write lock; false, with the thread's
    // error Overflow, once one is not written whole (the rest is not written).
    bool WriteBlocks(const void* const* pData, const U32* SizeTbl, U32 count);

    // Hands the written part of the current half to the writer and waits until
    // everything handed over is saved. Also without the write lock.
    void Flush() override;
    // The current half is full: hand it over and continue in the other one.
    void SwapBuffer() override;
    // Called when the manager lets the logger go.
    virtual void OnClose() {}

    // ---- Manager and writer --------------------------------------------------------

    // Calls OnClose when the flag falls.
    void SetRegistered(bool registered);
    bool IsRegistered() const { return m_Registered != 0; }
    void ConnectWriter(const BufferReadyHook& bufferReady, const LoggerHook& wait, const LoggerHook& pathChanged,
                       U32 writerThreadId);
    U32 GetWriterThreadId() const { return m_WriterThreadId.load(std::memory_order_acquire); }
    LoggerDescriptor* GetDescriptor() const { return m_pDescriptor; }
    void SetDescriptor(LoggerDescriptor* pDescriptor) { m_pDescriptor = pDescriptor; }
    // The last half handed to the writer.
    const WriteRequest& GetWriteRequest() const { return m_WriteRequest; }

private:
    // Hands size bytes of the current half over (after the previous half was
    // saved) and opens the other half; opens half 0 on the first call.
    void SubmitBuffer(U32 size);
    void WaitForWriter();

    mutable CriticalSection m_Lock;
    U32 m_Mode;
    U8* m_Buffers[2] = {};
    S32 m_HalfSize = 0;
    U8* m_pCurrentHalf = nullptr; // null before the first submission
    U32 m_IsLockedForWriting = 0;
    std::atomic<U32> m_WriterThreadId{NoWriterThread};
    BufferReadyHook m_BufferReadyHook;
    LoggerHook m_WaitHook;
    LoggerHook m_PathChangedHook;
    // Taken only to copy the path in or out, never while taking another lock.
    mutable CriticalSection m_PathLock;
    char m_Path[VIMBLE_CFG_FILENAME_MAXLENGTH] = {};
    U8 m_Registered = 0;
    WriteRequest m_WriteRequest{};
    LoggerDescriptor* m_pDescriptor = nullptr;
};
} // namespace Vimble
