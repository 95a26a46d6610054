#include "vimble/stream/OBaseStream.h"

#include "vimble/device/File.h"

namespace Vimble
{
OBaseStream::OBaseStream(const char* pPath, void* pBuffer, U32 bufferSize)
    : FileBasedStream(pBuffer, bufferSize)
{
    ResetBuffer();
    if (pPath)
    {
        const bool res = Open(pPath, 0);
        VIMBLE_ASSERT(res);
    }
}

OBaseStream::~OBaseStream()
{
    Close();
}

bool OBaseStream::Open(const char* pPath, U32 mode)
{
    return FileBasedStream::Open(pPath, pPath ? mode | File::WRITE | File::CREATE : mode);
}

void OBaseStream::Flush()
{
    SwapBuffer();
}

void OBaseStream::SwapBuffer()
{
    File* const pFile = GetFile();
    if (!pFile || !m_pBuffer)
        return;
    const U32 used = m_BufferSize - m_Remaining;
    U32 written = 0;
    if (!HasFailed() && used > 0 && (!pFile->Write(m_pBuffer, used, &written) || written != used))
        SetFailed();
    ResetBuffer();
}

void OBaseStream::ResetBuffer()
{
    m_pData = m_pBuffer;
    m_Remaining = HasFailed() ? 0 : m_BufferSize;
}
} // namespace Vimble
