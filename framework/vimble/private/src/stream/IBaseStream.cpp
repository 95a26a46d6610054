#include "vimble/stream/IBaseStream.h"

#include "vimble/device/File.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
IBaseStream::IBaseStream(const char* pPath)
    : IBaseStream(pPath, nullptr, 0)
{
}

IBaseStream::IBaseStream(const char* pPath, void* pBuffer, U32 bufferSize)
    : FileBasedStream(pBuffer, bufferSize)
{
    ResetBuffer();
    Open(pPath);
}

IBaseStream::~IBaseStream()
{
    Close();
}

bool IBaseStream::Open(const char* pPath)
{
    return Open(pPath, File::READ);
}

bool IBaseStream::IsEof() const
{
    if (m_Remaining > 0)
        return false;
    File* const pFile = GetFile();
    return !pFile || HasFailed() || pFile->IsEof();
}

U64 IBaseStream::GetPosition() const
{
    File* const pFile = GetFile();
    U64 position = 0;
    if (!pFile || !pFile->GetPos(position))
        return 0;
    return position - m_Remaining;
}

void IBaseStream::Flush()
{
    ResetBuffer();
}

void IBaseStream::SwapBuffer()
{
    RefillKeeping(0);
}

U32 IBaseStream::RefillKeeping(U32 keep)
{
    File* const pFile = GetFile();
    if (!pFile || !m_pBuffer)
    {
        ResetBuffer();
        return 0;
    }
    keep = std::min({keep, m_Remaining, m_BufferSize - 1});
    if (keep > 0)
        std::memmove(m_pBuffer, m_pData + m_Remaining - keep, keep);
    m_pData = m_pBuffer;
    m_Remaining = keep;
    if (HasFailed())
        return 0;
    U32 bytesRead = 0;
    // A file answers false with no byte at its end; anything else is a failure.
    if (!pFile->Read(m_pBuffer + keep, m_BufferSize - keep, &bytesRead) && !(bytesRead == 0 && pFile->IsEof()))
        SetFailed();
    m_Remaining += bytesRead;
    return bytesRead;
}

void IBaseStream::ResetBuffer()
{
    m_Remaining = 0;
    m_pData = m_pBuffer;
}
} // namespace Vimble
