#include "vimble/compression/DeflateFile.h"

#include "vimble/compression/CompressionInterface.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/memory/MemAlloc.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
DeflateFile::DeflateFile(DeviceInterface* pDevice, File* pInnerFile, CompressionInterface* pDeflator,
                         MemInterface* allocator, bool chunked, U32 bufferSize, U32 mode, S32 type)
    : CompressionFile(pDevice, allocator, chunked, bufferSize, mode)
    , m_pInnerFile(pInnerFile)
    , m_HasHeader(pInnerFile && (pInnerFile->GetFileMode() & RANDOM))
    , m_pDeflator(pDeflator)
    , m_CompressionType(type)
    , m_ChunkCapacity(ChunkCapacity(m_BufferSize))
{
    if (!VIMBLE_VERIFY(m_pInnerFile) || !VIMBLE_VERIFY(m_pDeflator))
    {
        Fail(Error::BadParameter);
        return;
    }
    if (GetFailure() != Error::Ok)
        return;
    m_pDeflator->SetOutput(m_pBuffer, m_BufferSize);
    if (m_HasHeader)
    {
        const U8 placeholder[HeaderSize] = {};
        WriteInner(placeholder, HeaderSize);
    }
}

DeflateFile::~DeflateFile()
{
    Finish();
    if (m_pInnerFile)
        DeviceManager::GetInstance()->CloseFile(m_pInnerFile);
    VIMBLE_ASSERT(m_pDeflator);
    MemDelete(m_pDeflator, m_pAllocator, __LINE__, __FILE__);
}

bool DeflateFile::Finish()
{
    if (m_Finished)
        return GetFailure() == Error::Ok;
    m_Finished = true;
    return GetFailure() == Error::Ok && FinishBody() && WriteHeader();
}

bool DeflateFile::FinishBody()
{
    if (m_Chunked)
        return m_StorePosition == 0 || WriteChunk();
    return Deflate(m_pDeflator->Finish());
}

bool DeflateFile::WriteHeader()
{
    if (!m_HasHeader)
        return true;
    if (!m_pInnerFile->Seek(0))
        return Fail(LastInnerError(Error::OutputError));
    U8 header[HeaderSize];
    std::memcpy(header, Magic, sizeof Magic);
    EncodeU32(m_TotalSize, header + sizeof Magic);
    return WriteInner(header, HeaderSize);
}

bool DeflateFile::IsEof()
{
    return m_pInnerFile && m_pInnerFile->IsEof();
}

bool DeflateFile::DoGetRemainingSize(U64& remaining)
{
    return m_pInnerFile->GetRemainingSize(remaining);
}

bool DeflateFile::DoWrite(const void* pBuffer, U32 size, U32& bytesWritten)
{
    bytesWritten = 0;
    VIMBLE_ASSERT(pBuffer);
    if (size == 0)
        ReportAssert("BufferSize", "", __FILE__, __LINE__, 0);
    VIMBLE_ASSERT(GetFileMode() & WRITE);
    if (!pBuffer || size == 0)
        return false;
    if (GetFailure() != Error::Ok)
        return FailAgain();
    if (m_Finished)
    {
        GetDevice()->SetError(Error::Unsupported, this);
        return false;
    }

    if (m_Chunked)
    {
        const U8* pSource = static_cast<const U8*>(pBuffer);
        for (U32 left = size; left > 0;)
        {
            const U32 taken = std::min(left, m_ChunkCapacity - m_StorePosition);
            std::memcpy(m_pStoreBuffer + m_StorePosition, pSource, taken);
            m_StorePosition += taken;
            pSource += taken;
            left -= taken;
            if (m_StorePosition == m_ChunkCapacity && !WriteChunk())
                return false;
        }
    }
    else
    {
        m_pDeflator->SetInput(pBuffer, size);
        if (!Deflate(m_pDeflator->Process()))
            return false;
    }
    bytesWritten = size;
    m_TotalSize += size;
    return true;
}

bool DeflateFile::Deflate(S32 status)
{
    for (;;)
    {
        if (status == CompressionInterface::STATUS_ERROR)
            return Fail(Error::Corrupted);
        if (status == CompressionInterface::STATUS_NEED_OUTPUT || status == CompressionInterface::STATUS_END)
        {
            if (!WriteInner(m_pBuffer, m_pDeflator->GetProducedOutput()))
                return false;
            m_pDeflator->SetOutput(m_pBuffer, m_BufferSize);
        }
        if (status != CompressionInterface::STATUS_NEED_OUTPUT)
            return true;
        status = m_pDeflator->Process();
    }
}

bool DeflateFile::WriteChunk()
{
    m_pDeflator->SetOutput(m_pBuffer, m_BufferSize);
    m_pDeflator->SetInput(m_pStoreBuffer, m_StorePosition);
    // The chunk capacity leaves room for the whole compressed chunk: anything
    // but a complete stream in one buffer is a codec failure.
    if (m_pDeflator->Process() != CompressionInterface::STATUS_NEED_INPUT ||
        m_pDeflator->Finish() != CompressionInterface::STATUS_END)
        return Fail(Error::Corrupted);
    const U32 produced = m_pDeflator->GetProducedOutput();
    U8 length[4];
    EncodeU32(produced, length);
    if (!WriteInner(length, sizeof length) || !WriteInner(m_pBuffer, produced))
        return false;
    // The stream is complete: the reset finds room and only rearms the codec.
    m_pDeflator->SetOutput(m_pBuffer, m_BufferSize);
    m_pDeflator->Reset();
    m_StorePosition = 0;
    return true;
}

bool DeflateFile::WriteInner(const void* pData, U32 size)
{
    U32 written = 0;
    if (m_pInnerFile->Write(pData, size, &written) && written == size)
        return true;
    return Fail(LastInnerError(Error::OutputError));
}
} // namespace Vimble
