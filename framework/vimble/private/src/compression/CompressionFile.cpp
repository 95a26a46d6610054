#include "vimble/compression/CompressionFile.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceInterface.h"
#include "vimble/memory/MemAlloc.h"

#include <algorithm>

namespace Vimble
{
CompressionFile::CompressionFile(DeviceInterface* pDevice, MemInterface* allocator, bool chunked, U32 bufferSize,
                                 U32 mode)
    : File(pDevice, mode)
    , m_Chunked(chunked)
    , m_BufferSize(std::max(bufferSize, MinBufferSize))
    , m_pBuffer(static_cast<U8*>(MemAllocBytes(VIMBLE_MEMOP_ALLOC, m_BufferSize, allocator, this,
                                               "Vimble::CompressionFile::Buffer", "U8", __LINE__, __FILE__)))
    , m_pStoreBuffer(static_cast<U8*>(MemAllocBytes(VIMBLE_MEMOP_ALLOC, m_BufferSize, allocator, this,
                                                    "Vimble::CompressionFile::StoreBuffer", "U8", __LINE__, __FILE__)))
    , m_pAllocator(allocator)
{
    if (!m_pBuffer || !m_pStoreBuffer)
        Fail(Error::OutOfMemory);
}

CompressionFile::~CompressionFile()
{
    VIMBLE_ASSERT(m_pBuffer);
    VIMBLE_ASSERT(m_pStoreBuffer);
    MemFreeWithAllocator(VIMBLE_MEMOP_FREE, m_pBuffer, m_pAllocator, __LINE__, __FILE__);
    MemFreeWithAllocator(VIMBLE_MEMOP_FREE, m_pStoreBuffer, m_pAllocator, __LINE__, __FILE__);
}

bool CompressionFile::Fail(U32 code)
{
    m_Failure = code;
    return FailAgain();
}

bool CompressionFile::FailAgain()
{
    GetDevice()->SetError(m_Failure, this);
    return false;
}

U32 CompressionFile::LastInnerError(U32 fallback)
{
    const U32 code = Error::Get();
    return code != Error::Ok ? code : fallback;
}

U32 CompressionFile::DecodeU32(const U8* pBytes)
{
    return U32{pBytes[0]} | U32{pBytes[1]} << 8 | U32{pBytes[2]} << 16 | U32{pBytes[3]} << 24;
}

void CompressionFile::EncodeU32(U32 value, U8* pBytes)
{
    for (U32 index = 0; index < 4; ++index)
        pBytes[index] = static_cast<U8>(value >> (8 * index));
}
} // namespace Vimble
