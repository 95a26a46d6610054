#include "vimble/compression/InflateFile.h"

#include "vimble/compression/CompressionInterface.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/memory/MemAlloc.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
InflateFile::InflateFile(DeviceInterface* pDevice, File* pInnerFile, CompressionInterface* pInflator,
                         MemInterface* allocator, bool chunked, U32 bufferSize, U32 mode, bool ownsInnerFile)
    : CompressionFile(pDevice, allocator, chunked, bufferSize, mode)
    , m_pInnerFile(pInnerFile)
    , m_pInflator(pInflator)
    , m_Status(CompressionInterface::STATUS_NEED_INPUT)
    , m_PushBack(allocator)
    , m_OwnsInnerFile(ownsInnerFile)
{
    if (!VIMBLE_VERIFY(m_pInnerFile) || !VIMBLE_VERIFY(m_pInflator))
    {
        Fail(Error::BadParameter);
        return;
    }
    if (GetFailure() != Error::Ok)
        return;

    U8 header[HeaderSize];
    U32 bytesRead = 0;
    if (ReadInner(header, HeaderSize, true, bytesRead) == InnerRead::Failure)
        return;
    if (bytesRead == HeaderSize && std::memcmp(header, Magic, sizeof Magic) == 0)
    {
        m_HasHeader = true;
        m_TotalSize = DecodeU32(header + sizeof Magic);
        return;
    }
    // No header: the bytes are data, delivered before anything else read.
    m_PushBack.Resize(HeaderSize, false);
    m_PushBack.Write(header, static_cast<S32>(bytesRead));
}

InflateFile::~InflateFile()
{
    VIMBLE_ASSERT(m_pInflator);
    MemDelete(m_pInflator, m_pAllocator, __LINE__, __FILE__);
    if (m_OwnsInnerFile && m_pInnerFile)
        DeviceManager::GetInstance()->CloseFile(m_pInnerFile);
    m_PushBack.Reset();
}

U64 InflateFile::GetSize()
{
    return m_HasHeader ? m_TotalSize : 0;
}

bool InflateFile::IsEof()
{
    return GetFailure() == Error::Ok && m_Status == CompressionInterface::STATUS_END && m_StorePosition == 0;
}

bool InflateFile::DoGetRemainingSize(U64& remaining)
{
    return m_pInnerFile->GetRemainingSize(remaining);
}

bool InflateFile::DoRead(void* pBuffer, U32 size, U32& bytesRead)
{
    bytesRead = 0;
    VIMBLE_ASSERT(pBuffer);
    if (size == 0)
        ReportAssert("BufferSize", "", __FILE__, __LINE__, 0);
    VIMBLE_ASSERT(GetFileMode() & READ);
    if (!pBuffer || size == 0)
        return false;
    if (GetFailure() != Error::Ok)
        return FailAgain();

    U8* const pDest = static_cast<U8*>(pBuffer);
    if (m_Status == CompressionInterface::STATUS_END)
        m_Status = CompressionInterface::STATUS_NEED_INPUT;
    for (;;)
    {
        bytesRead += TakePending(pDest + bytesRead, size - bytesRead);
        if (bytesRead == size)
            return true;

        if (m_Status == CompressionInterface::STATUS_NEED_INPUT && m_pInflator->GetAvailableInput() == 0)
        {
            const InnerRead fed = FeedCodec();
            if (fed == InnerRead::Failure)
                return false;
            if (fed == InnerRead::End)
            {
                m_Status = CompressionInterface::STATUS_END;
                // A stream the codec has begun must end before the file does.
                if (m_InStream)
                    return Fail(Error::Corrupted);
                // Like a disk file: the end with no byte is a failure without error.
                return bytesRead > 0;
            }
        }

        m_pInflator->SetOutput(m_pStoreBuffer, m_BufferSize);
        m_Status = m_pInflator->Process();
        if (m_Status == CompressionInterface::STATUS_ERROR)
            return Fail(Error::Corrupted);
        // A zlib stream ends with its data, and a chunk is one whole stream
        // that fits the store buffer.
        const bool ended = m_Status == CompressionInterface::STATUS_END;
        if ((ended && m_pInflator->GetAvailableInput() != 0) || (m_Chunked && !ended))
            return Fail(Error::Corrupted);
        if (ended)
            m_InStream = false;

        m_ValidBytes = m_pInflator->GetProducedOutput();
        m_StorePosition = 0;
        const U32 wanted = size - bytesRead;
        const U32 taken = std::min(wanted, m_ValidBytes);
        std::memcpy(pDest + bytesRead, m_pStoreBuffer, taken);
        bytesRead += taken;
        if (taken < m_ValidBytes)
            m_StorePosition = taken;

        if (m_Chunked)
        {
            m_Status = CompressionInterface::STATUS_NEED_INPUT;
            m_pInflator->Reset();
        }
        if (bytesRead == size || m_Status == CompressionInterface::STATUS_END)
            return true;
    }
}

U32 InflateFile::TakePending(U8* pDest, U32 size)
{
    if (m_StorePosition == 0)
        return 0;
    const U32 taken = std::min(size, m_ValidBytes - m_StorePosition);
    std::memcpy(pDest, m_pStoreBuffer + m_StorePosition, taken);
    m_StorePosition += taken;
    if (m_StorePosition == m_ValidBytes)
        m_StorePosition = 0;
    return taken;
}

InflateFile::InnerRead InflateFile::FeedCodec()
{
    U32 bytesRead = 0;
    if (!m_Chunked)
    {
        const InnerRead read = ReadInner(m_pBuffer, m_BufferSize, false, bytesRead);
        if (read == InnerRead::Data)
        {
            m_pInflator->SetInput(m_pBuffer, bytesRead);
            m_InStream = true;
        }
        return read;
    }

    U8 length[4];
    const InnerRead read = ReadInner(length, sizeof length, true, bytesRead);
    if (read != InnerRead::Data)
        return read;
    const U32 chunkSize = DecodeU32(length);
    // A length that was cut short, is empty, or would not fit the buffer is
    // never trusted.
    if (bytesRead != sizeof length || chunkSize == 0 || chunkSize > m_BufferSize)
    {
        Fail(Error::Corrupted);
        return InnerRead::Failure;
    }
    const InnerRead chunk = ReadInner(m_pBuffer, chunkSize, true, bytesRead);
    if (chunk == InnerRead::Failure)
        return chunk;
    if (bytesRead != chunkSize)
    {
        Fail(Error::Corrupted);
        return InnerRead::Failure;
    }
    m_pInflator->SetInput(m_pBuffer, chunkSize);
    m_InStream = true;
    return InnerRead::Data;
}

InflateFile::InnerRead InflateFile::ReadInner(U8* pDest, U32 size, bool whole, U32& bytesRead)
{
    bytesRead = 0;
    while (bytesRead < size && m_PushBack.ReadOne(pDest + bytesRead))
        ++bytesRead;
    while (bytesRead < size)
    {
        U32 innerRead = 0;
        const bool read = m_pInnerFile->Read(pDest + bytesRead, size - bytesRead, &innerRead);
        bytesRead += innerRead;
        if (!read && !(innerRead == 0 && m_pInnerFile->IsEof()))
        {
            Fail(LastInnerError(Error::InputError));
            return InnerRead::Failure;
        }
        if (innerRead == 0 || !whole)
            break;
    }
    return bytesRead > 0 ? InnerRead::Data : InnerRead::End;
}
} // namespace Vimble
