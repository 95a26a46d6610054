// The file of an asynchronous device: read-only and seekable, its reads queued
// as requests whose data arrives in the caller's buffer or as MBuf chains. The
// device makes it in OpenAsynchFile and frees it in CloseAsynchFile; callers
// get it from AsynchDeviceManager::OpenFile. Used by one thread at a time; the
// reads themselves run on the device's kernel thread.
#pragma once

#include "vimble/asynch/AsynchRequest.h"
#include "vimble/device/File.h"

namespace Vimble
{
class AsynchDevice;
class MBuf;

class AsynchFile : public File
{
public:
    // A file of device at the physical position (a multiple of the sector
    // size) with size bytes; pHandle is the file entry (per-file caches) or
    // the hardware handle.
    AsynchFile(AsynchDevice& device, void* pHandle, U64 physicalPos, U64 size);
    // Reports a file still on its device's list.
    ~AsynchFile() override;

    AsynchDevice& GetAsynchDevice() const { return m_Device; }
    void* GetHandle() const { return m_pHandle; }
    U64 GetPhysicalFilePos() const { return m_PhysicalFilePos; }
    // m_PhysicalFilePos + the size rounded up to the sector size.
    U64 GetPhysicalEndPos() const { return m_PhysicalFilePos + m_PhysicalEnd; }

    // ---- Queued reads -----------------------------------------------------
    // Each answers the request's identifier, 0 on failure (OutOfRange from a
    // position at or past the end). At most the bytes before the end are
    // asked for. priority 1 is the priority queue. The position forms leave
    // the file's position alone; the others advance it at once.

    U32 ReadAt(void* pBuffer, U32 size, U64 position, AsynchCallback callback, void* pUserValue, U32 priority);
    U32 Read(void* pBuffer, U32 size, AsynchCallback callback, void* pUserValue, U32 priority);
    U32 ReadAt(U32 size, U64 position, AsynchCallback callback = nullptr, void* pUserValue = nullptr,
               U32 priority = 0);
    U32 Read(U32 size, AsynchCallback callback = nullptr, void* pUserValue = nullptr, U32 priority = 0);
    using File::Read;

    // The device's operations for this file's requests.
    bool Wait(U32 requestId, U32 timeoutMs);
    bool GetResult(U32 requestId, MBuf** ppChain, U32 timeoutMs);
    bool Cancel(U32 requestId, bool cancelRunning);
    bool CancelAll(bool wait, bool cancelRunning);

    // Synchronous MBuf reads: the chain, or null (the thread's error tells
    // why). size bytes must lie inside the file (else OutOfRange).
    MBuf* ReadSyncAt(U32 size, U64 position, U32 priority = 0);
    // At the file's position, which advances when the chain came.
    MBuf* ReadSync(U32 size, U32 priority = 0);

    U32 GetBufferAlignment() const;
    U32 GetSectorSize() const;

    // ---- File slots -------------------------------------------------------

    U64 GetSize() override;
    // Extends the size by the given count (it does not set it).
    bool SetSize(U64 extension) override;
    bool IsEof() override;

protected:
    // A synchronous read at the position into the caller's buffer.
    bool DoRead(void* pBuffer, U32 size, U32& bytesRead) override;
    bool DoGetRemainingSize(U64& remaining) override;
    // EndPosition is the end; past the size is OutOfRange.
    bool DoSeek(U64 position) override;
    bool DoGetPos(U64& position) override;

private:
    // Queues a read at position without counting it; count it at the caller.
    U32 Queue(void* pBuffer, U32 size, U64 position, AsynchCallback callback, void* pUserValue, U32 priority,
              U32& queuedBytes);
    U32 QueueCounted(void* pBuffer, U32 size, U64 position, AsynchCallback callback, void* pUserValue,
                     U32 priority, bool advance);
    MBuf* ReadSyncCounted(U32 size, U64 position, U32 priority);

    AsynchDevice& m_Device;
    U64 m_Position = 0;
    U64 m_Size;
    U64 m_PhysicalFilePos;
    // The size rounded up to the sector size.
    U64 m_PhysicalEnd;
    void* m_pHandle;
};
} // namespace Vimble
