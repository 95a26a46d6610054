#include "vimble/logging/GenericLogger.h"

#include "vimble/container/DList.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/core/Platform.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/logging/GenericLoggerManager.h"
#include "vimble/string/Zar.h"
#include "vimble/thread/ScopedLock.h"

#include <cstring>

namespace Vimble
{
GenericLogger::GenericLogger(U32 mode)
    : m_Mode(mode)
{
    GenericLoggerManager::GetInstance()->Register(this);
}

GenericLogger::GenericLogger(void* pBuffer, U32 size, U32 mode)
    : GenericLogger(mode)
{
    SetBuffer(pBuffer, size);
}

GenericLogger::~GenericLogger()
{
    VIMBLE_ASSERT(m_IsLockedForWriting == 0);
    if (GenericLoggerManager* const manager = GenericLoggerManager::FindInstance())
        manager->Unregister(this);
    using Registry = DList<GenericLogger, 0>;
    if (Registry::IsLinked(this, 0))
        ReportAssert("!IsLinked()", "", __FILE__, static_cast<U32>(__LINE__), 0);
}

void* GenericLogger::SetBuffer(void* pBuffer, U32 size)
{
    void* const previous = m_Buffers[0];
    U8* const bytes = static_cast<U8*>(pBuffer);
    m_HalfSize = static_cast<S32>(size / 2);
    m_Buffers[0] = bytes;
    m_Buffers[1] = bytes ? bytes + size / 2 : nullptr;
    return previous;
}

void GenericLogger::CopyPath(char* pOut, U32 outLength) const
{
    if (!VIMBLE_VERIFY(pOut && outLength > 0))
        return;
    ScopedLock<CriticalSection> lock(m_PathLock);
    Zar::Copy(pOut, m_Path, outLength);
}

void GenericLogger::SetPath(const char* pPath)
{
    char expanded[sizeof m_Path];
    if (!DeviceManager::ExpandPathMacros(pPath ? pPath : "", expanded, sizeof expanded))
        ReportAssert("", "VIMBLE_CFG_FILENAME_MAXLENGTH value too small for path set\n", __FILE__,
                     static_cast<U32>(__LINE__), 0);
    {
        ScopedLock<CriticalSection> lock(m_PathLock);
        std::memcpy(m_Path, expanded, sizeof m_Path);
    }
    LoggerHook pathChanged;
    {
        ScopedLock<CriticalSection> lock(m_Lock);
        pathChanged = m_PathChangedHook;
    }
    if (pathChanged.IsBound())
        pathChanged(this);
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

bool GenericLogger::LockForWriting()
{
    if (Platform::CurrentThreadId() == GetWriterThreadId())
        return false;
    m_Lock.Lock();
    ++m_IsLockedForWriting;
    return true;
}

void GenericLogger::UnlockForWriting()
{
    if (!VIMBLE_VERIFY(m_IsLockedForWriting))
        return;
    --m_IsLockedForWriting;
    m_Lock.Unlock();
}

bool GenericLogger::WriteBlocks(const void* const* pData, const U32* SizeTbl, U32 count)
{
    VIMBLE_ASSERT(m_IsLockedForWriting);
    if (!VIMBLE_VERIFY(pData) || !VIMBLE_VERIFY(SizeTbl))
        return false;
    for (U32 i = 0; i < count; ++i)
    {
        if (!VIMBLE_VERIFY(pData[i]))
            return false;
        if (SizeTbl[i] > 0 && WriteBlock(pData[i], SizeTbl[i]) < SizeTbl[i])
        {
            Error::Set(Error::Overflow);
            return false;
        }
    }
    return true;
}

void GenericLogger::Flush()
{
    // Nothing can have been written without a buffer.
    if (!m_Buffers[0])
        return;
    SubmitBuffer(static_cast<U32>(m_HalfSize) - m_Remaining);
    WaitForWriter();
}

void GenericLogger::SwapBuffer()
{
    VIMBLE_ASSERT(m_IsLockedForWriting);
    SubmitBuffer(static_cast<U32>(m_HalfSize));
}

void GenericLogger::SubmitBuffer(U32 size)
{
    if (!m_Buffers[0])
    {
        ReportAssert("m_Buffers[0] != 0", "Please use a buffer in the constructor or call SetBuffer afterwards.",
                     __FILE__, static_cast<U32>(__LINE__), 0);
        return;
    }
    WaitForWriter();
    if (!m_pCurrentHalf)
    {
        m_pCurrentHalf = m_Buffers[0];
    }
    else
    {
        if (m_pData <= m_pCurrentHalf)
            return; // nothing written since the last switch
        m_WriteRequest = WriteRequest{this, m_pCurrentHalf, size};
        BufferReadyHook bufferReady;
        {
            ScopedLock<CriticalSection> lock(m_Lock);
            bufferReady = m_BufferReadyHook;
        }
        if (bufferReady.IsBound())
            bufferReady(&m_WriteRequest);
        m_pCurrentHalf = m_pCurrentHalf == m_Buffers[0] ? m_Buffers[1] : m_Buffers[0];
    }
    m_pData = m_pCurrentHalf;
    m_Remaining = static_cast<U32>(m_HalfSize);
}

void GenericLogger::WaitForWriter()
{
    LoggerHook wait;
    {
        ScopedLock<CriticalSection> lock(m_Lock);
        wait = m_WaitHook;
    }
    if (wait.IsBound())
        wait(this);
}

// ---------------------------------------------------------------------------
// Manager and writer
// ---------------------------------------------------------------------------

void GenericLogger::SetRegistered(bool registered)
{
    if (IsRegistered() == registered)
        return;
    m_Registered = registered ? 1 : 0;
    if (!registered)
        OnClose();
}

void GenericLogger::ConnectWriter(const BufferReadyHook& bufferReady, const LoggerHook& wait,
                                  const LoggerHook& pathChanged, U32 writerThreadId)
{
    ScopedLock<CriticalSection> lock(m_Lock);
    m_BufferReadyHook = bufferReady;
    m_WaitHook = wait;
    m_PathChangedHook = pathChanged;
    m_WriterThreadId.store(writerThreadId, std::memory_order_release);
}
} // namespace Vimble
