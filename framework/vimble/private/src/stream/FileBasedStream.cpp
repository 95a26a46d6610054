#include "vimble/stream/FileBasedStream.h"

#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"

namespace Vimble
{
template <class Interface> FileBasedStream<Interface>::FileBasedStream(void* pBuffer, U32 bufferSize)
{
    if (!pBuffer && bufferSize != 0)
    {
        ReportAssert("(pBuffer) || (!BufferSize)", "", __FILE__, __LINE__, 0);
        return;
    }
    m_pBuffer = static_cast<U8*>(pBuffer);
    m_BufferSize = bufferSize;
}

template <class Interface> bool FileBasedStream<Interface>::Open(const char* pPath, U32 mode)
{
    bool closedCleanly = true;
    if (GetFile())
    {
        this->Flush();
        closedCleanly = m_File.Close() && !m_Failed;
    }
    m_Failed = false;
    if (!pPath)
        return closedCleanly;

    // A fresh file starts with a fresh buffer, whatever was left in it.
    ResetBuffer();
    U32 openMode = mode;
    if (mode & File::WRITE)
    {
        U32 modes = mode;
        if (!DeviceManager::GetInstance()->GetFileModes(pPath, modes))
            openMode |= File::CREATE;
    }
    if (!m_File.Open(pPath, openMode))
        return false;
    this->SwapBuffer();
    return true;
}

template <class Interface> void FileBasedStream<Interface>::SetBuffer(void* pBuffer, U32 size)
{
    if (!pBuffer && size != 0)
    {
        ReportAssert("(pBuffer) || (!Size)", "", __FILE__, __LINE__, 0);
        size = 0;
    }
    m_pBuffer = static_cast<U8*>(pBuffer);
    m_BufferSize = size;
    ResetBuffer();
}

template class FileBasedStream<InputStreamInterface>;
template class FileBasedStream<OutputStreamInterface>;
} // namespace Vimble
