#include "vimble/asynch/AsynchFile.h"

#include "vimble/asynch/AsynchDevice.h"
#include "vimble/container/MBuf.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/core/Platform.h"

#include <algorithm>

namespace Vimble
{
AsynchFile::AsynchFile(AsynchDevice& device, void* pHandle, U64 physicalPos, U64 size)
    : File(&device, File::READ | File::RANDOM)
    , m_Device(device)
    , m_Size(size)
    , m_PhysicalFilePos(physicalPos)
    , m_PhysicalEnd(AsynchDevice::RoundUp(size, device.GetSectorSize()))
    , m_pHandle(pHandle)
{
    VerifyCondition(physicalPos % device.GetSectorSize() == 0, "PhysicalPos % DeviceOwner.GetSectorSize() == 0");
}

AsynchFile::~AsynchFile()
{
    VerifyCondition(!DList<AsynchFile, 0>::IsLinked(this, 0), "!IsLinked()");
}

U32 AsynchFile::Queue(void* pBuffer, U32 size, U64 position, AsynchCallback callback, void* pUserValue,
                      U32 priority, U32& queuedBytes)
{
    queuedBytes = 0;
    if (!VerifyCondition(size > 0, "Size > 0"))
        return 0;
    if (position >= m_Size)
    {
        m_Device.SetError(Error::OutOfRange, this);
        return 0;
    }
    const U32 count = static_cast<U32>(std::min<U64>(size, m_Size - position));
    const U32 requestId = m_Device.QueueRead(*this, pBuffer, size, count, m_PhysicalFilePos + position, callback,
                                             pUserValue, priority);
    if (requestId != 0)
        queuedBytes = count;
    return requestId;
}

U32 AsynchFile::QueueCounted(void* pBuffer, U32 size, U64 position, AsynchCallback callback, void* pUserValue,
                             U32 priority, bool advance)
{
    U32 queuedBytes = 0;
    const U32 requestId = Queue(pBuffer, size, position, callback, pUserValue, priority, queuedBytes);
    GetTransferCounters().m_Read.Add(queuedBytes);
    if (advance)
        m_Position += queuedBytes;
    return requestId;
}

U32 AsynchFile::ReadAt(void* pBuffer, U32 size, U64 position, AsynchCallback callback, void* pUserValue, U32 priority)
{
    if (!VerifyCondition(pBuffer != nullptr, "pBuffer"))
        return 0;
    return QueueCounted(pBuffer, size, position, callback, pUserValue, priority, false);
}

U32 AsynchFile::Read(void* pBuffer, U32 size, AsynchCallback callback, void* pUserValue, U32 priority)
{
    if (!VerifyCondition(pBuffer != nullptr, "pBuffer"))
        return 0;
    return QueueCounted(pBuffer, size, m_Position, callback, pUserValue, priority, true);
}

U32 AsynchFile::ReadAt(U32 size, U64 position, AsynchCallback callback, void* pUserValue, U32 priority)
{
    return QueueCounted(nullptr, size, position, callback, pUserValue, priority, false);
}

U32 AsynchFile::Read(U32 size, AsynchCallback callback, void* pUserValue, U32 priority)
{
    return QueueCounted(nullptr, size, m_Position, callback, pUserValue, priority, true);
}

bool AsynchFile::Wait(U32 requestId, U32 timeoutMs)
{
    return m_Device.GetResult(requestId, nullptr, timeoutMs);
}

bool AsynchFile::GetResult(U32 requestId, MBuf** ppChain, U32 timeoutMs)
{
    return m_Device.GetResult(requestId, ppChain, timeoutMs);
}

bool AsynchFile::Cancel(U32 requestId, bool cancelRunning)
{
    return m_Device.CancelRequest(requestId, cancelRunning);
}

bool AsynchFile::CancelAll(bool wait, bool cancelRunning)
{
    return m_Device.CancelFileRequests(this, wait, cancelRunning);
}

MBuf* AsynchFile::ReadSyncCounted(U32 size, U64 position, U32 priority)
{
    if (size > m_Size || position > m_Size - size)
    {
        m_Device.SetError(Error::OutOfRange, this);
        return nullptr;
    }
    U32 queuedBytes = 0;
    const U32 requestId = Queue(nullptr, size, position, nullptr, nullptr, priority, queuedBytes);
    MBuf* pChain = nullptr;
    if (requestId != 0)
        m_Device.GetResult(requestId, &pChain, Platform::InfiniteWait);
    if (pChain)
        GetTransferCounters().m_Read.Add(size);
    return pChain;
}

MBuf* AsynchFile::ReadSyncAt(U32 size, U64 position, U32 priority)
{
    return ReadSyncCounted(size, position, priority);
}

MBuf* AsynchFile::ReadSync(U32 size, U32 priority)
{
    MBuf* const pChain = ReadSyncCounted(size, m_Position, priority);
    if (pChain)
        m_Position += size;
    return pChain;
}

U32 AsynchFile::GetBufferAlignment() const
{
    return m_Device.GetBufferAlignment();
}

U32 AsynchFile::GetSectorSize() const
{
    return m_Device.GetSectorSize();
}

U64 AsynchFile::GetSize()
{
    return m_Size;
}

bool AsynchFile::SetSize(U64 extension)
{
    m_Size += extension;
    m_PhysicalEnd = AsynchDevice::RoundUp(m_PhysicalEnd + extension, m_Device.GetSectorSize());
    return true;
}

bool AsynchFile::IsEof()
{
    return m_Position == m_Size;
}

bool AsynchFile::DoRead(void* pBuffer, U32 size, U32& bytesRead)
{
    bytesRead = 0;
    VerifyCondition(pBuffer != nullptr, "pBuffer");
    VerifyCondition(size != 0, "BufferSize");
    if (m_Position >= m_Size)
    {
        // The end of the file is no error.
        Error::Clear();
        return false;
    }
    U32 queuedBytes = 0;
    const U32 requestId = Queue(pBuffer, size, m_Position, nullptr, nullptr, 0, queuedBytes);
    MBuf* pChain = nullptr;
    if (requestId != 0)
        m_Device.GetResult(requestId, &pChain, Platform::InfiniteWait);
    if (!pChain)
        return false;
    // The chain only describes the caller's buffer.
    MBuf::FreeChain(pChain);
    m_Position += queuedBytes;
    bytesRead = queuedBytes;
    return true;
}

bool AsynchFile::DoGetRemainingSize(U64& remaining)
{
    remaining = m_Size - m_Position;
    return true;
}

bool AsynchFile::DoSeek(U64 position)
{
    if (position == File::EndPosition)
        position = m_Size;
    if (position > m_Size)
    {
        m_Device.SetError(Error::OutOfRange, this);
        return false;
    }
    m_Position = position;
    return true;
}

bool AsynchFile::DoGetPos(U64& position)
{
    position = m_Position;
    return true;
}
} // namespace Vimble
