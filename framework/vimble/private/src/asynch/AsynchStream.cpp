#include "vimble/asynch/AsynchStream.h"

#include "vimble/asynch/AsynchDeviceManager.h"
#include "vimble/asynch/AsynchFile.h"
#include "vimble/container/MBuf.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/core/Platform.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
AsynchStream::AsynchStream() = default;

AsynchStream::AsynchStream(U32 readAheadSize, U64 start, U64 length, bool priority)
    : m_ReadAhead(readAheadSize)
    , m_NextRequestPosition(start)
    , m_Priority(priority ? 1 : 0)
{
    SetEnd(start, length);
}

AsynchStream::~AsynchStream()
{
    if (m_pFile)
        Reset();
    Close();
    ReleaseBuffers();
}

void AsynchStream::SetEnd(U64 start, U64 length)
{
    m_EndPosition = length > NoEnd - start ? NoEnd : start + length;
}

bool AsynchStream::CheckFile() const
{
    return VerifyCondition(m_pFile != nullptr, "m_pFile");
}

bool AsynchStream::Open(const char* pPath)
{
    if (!VerifyCondition(pPath != nullptr, "pFileName"))
        return false;
    Close();
    AsynchFile* const pFile = AsynchDeviceManager::GetInstance()->OpenFile(pPath);
    if (!pFile)
        return false;
    Attach(pFile, true);
    return true;
}

void AsynchStream::Attach(AsynchFile* pFile, bool owns)
{
    if (!VerifyCondition(pFile != nullptr, "pFile"))
        return;
    Close();
    // A file that stays attached keeps no request or data of this stream.
    if (m_pFile)
        Reset();
    m_pFile = pFile;
    m_OwnsFile = owns;
    m_Failed = false;
    m_FailedAttempts = 0;
}

bool AsynchStream::Close()
{
    if (!m_pFile || !m_OwnsFile)
        return true;
    Reset();
    AsynchFile* const pFile = m_pFile;
    m_pFile = nullptr;
    m_OwnsFile = false;
    return AsynchDeviceManager::GetInstance()->CloseFile(pFile);
}

void AsynchStream::SetRange(U64 start, U64 length)
{
    if (!CheckFile())
        return;
    m_NextRequestPosition = start;
    SetEnd(start, length);
    Seek(start);
}

void AsynchStream::RequestMore()
{
    if (!m_pFile || m_PendingRequest != 0 || m_Buffered >= m_ReadAhead || m_Failed)
        return;
    U64 size = 0;
    m_pFile->GetRemainingSize(size);
    size = std::min<U64>(size, m_ReadAhead);
    if (m_EndPosition != NoEnd)
    {
        if (m_NextRequestPosition >= m_EndPosition)
            return;
        size = std::min(size, m_EndPosition - m_NextRequestPosition);
    }
    if (size == 0)
        return;
    m_PendingRequest = m_pFile->Read(static_cast<U32>(size), nullptr, nullptr, m_Priority);
    m_PendingSize = m_PendingRequest != 0 ? size : 0;
}

void AsynchStream::Poll(U32 timeoutMs)
{
    MBuf* pChain = nullptr;
    if (m_PendingRequest == 0 || !m_pFile->GetResult(m_PendingRequest, &pChain, timeoutMs))
        return;
    m_PendingRequest = 0;
    if (pChain)
    {
        U32 total = 0;
        for (const MBuf* pMBuf = pChain; pMBuf; pMBuf = pMBuf->GetNext())
            total += pMBuf->GetLength();
        if (m_pReceived)
            MBuf::Append(m_pReceived, pChain);
        else
            m_pReceived = pChain;
        m_Buffered += total;
        m_NextRequestPosition += total;
        m_FailedAttempts = 0;
        return;
    }
    // Failed or cancelled: the same data is asked again, a bounded number of times.
    U64 position = 0;
    if (m_pFile->GetPos(position))
        m_pFile->Seek(position - m_PendingSize);
    m_PendingSize = 0;
    if (++m_FailedAttempts >= MaxReadAttempts)
        m_Failed = true;
    RequestMore();
}

void AsynchStream::ReleaseBuffers()
{
    if (m_pCurrent)
        MBuf::FreeChain(m_pCurrent);
    if (m_pReceived)
        MBuf::FreeChain(m_pReceived);
    m_pCurrent = nullptr;
    m_pReceived = nullptr;
    m_Buffered = 0;
    m_pData = nullptr;
    m_Remaining = 0;
}

void AsynchStream::NextBuffer(U32 timeoutMs)
{
    if (!CheckFile())
        return;
    Poll(timeoutMs);
    if (m_pCurrent)
        MBuf::FreeChain(m_pCurrent);
    m_pCurrent = nullptr;
    m_pData = nullptr;
    m_Remaining = 0;
    if (m_pReceived)
    {
        m_pCurrent = m_pReceived;
        m_pReceived = m_pCurrent->TakeNext();
        m_pData = m_pCurrent->GetData();
        m_Remaining = m_pCurrent->GetLength();
        m_Buffered -= m_Remaining;
    }
    RequestMore();
}

void AsynchStream::Reset()
{
    if (!CheckFile())
        return;
    if (m_PendingRequest != 0)
        m_pFile->Cancel(m_PendingRequest, true);
    m_PendingRequest = 0;
    m_PendingSize = 0;
    ReleaseBuffers();
}

U32 AsynchStream::Read(void* pBuffer, U32 size, U32 timeoutMs)
{
    RequestMore();
    if (size == 0 || !VerifyCondition(pBuffer != nullptr, "pBuffer"))
        return 0;
    U8* const pTarget = static_cast<U8*>(pBuffer);
    U32 copied = 0;
    while (copied < size)
    {
        if (m_Remaining == 0)
        {
            NextBuffer(timeoutMs);
            // Without a time limit, a read asked again after a failure is waited for too.
            if (m_Remaining == 0 && (timeoutMs != Platform::InfiniteWait || m_PendingRequest == 0))
                break;
            continue;
        }
        const U32 count = std::min(size - copied, m_Remaining);
        std::memcpy(pTarget + copied, m_pData, count);
        copied += count;
        m_pData += count;
        m_Remaining -= count;
    }
    // A used-up buffer goes back at once, and the next block is asked for.
    if (m_Remaining == 0 && m_pCurrent)
        NextBuffer(0);
    return copied;
}

U32 AsynchStream::GetBufferedCount()
{
    if (!CheckFile())
        return 0;
    Poll(0);
    return m_Remaining + m_Buffered;
}

bool AsynchStream::IsEof()
{
    if (!CheckFile())
        return true;
    if (m_Remaining > 0 || m_Buffered > 0 || m_PendingRequest != 0)
        return false;
    return m_Failed || m_pFile->IsEof();
}

bool AsynchStream::Seek(U64 position)
{
    if (!CheckFile())
        return false;
    U64 filePosition = 0;
    if (!m_pFile->GetPos(filePosition))
        return false;
    // The file's position is where the next request starts; the buffered
    // bytes end where the request in flight begins.
    const U32 buffered = GetBufferedCount();
    if (m_PendingRequest != 0)
        filePosition -= m_PendingSize;
    VerifyCondition(buffered <= filePosition, "DataInBuffer <= FilePos");
    const U64 bufferStart = filePosition >= buffered ? filePosition - buffered : 0;
    if (position >= bufferStart && position <= filePosition)
    {
        Skip(static_cast<U32>(position - bufferStart));
        return true;
    }
    Reset();
    if (!m_pFile->Seek(position))
    {
        Error::Set(Error::OutOfRange);
        return false;
    }
    m_NextRequestPosition = position;
    RequestMore();
    return true;
}
} // namespace Vimble
