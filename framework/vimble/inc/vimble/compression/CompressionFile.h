// What the two compressed files of the "zlib:" device share: the file layout
// (optional "1FCV" header, then one zlib stream or a series of chunks), the
// compressed and uncompressed buffers, and a sticky error: once a read or
// write has failed, every later one fails with the same code. A compressed
// file is used by one thread at a time.
#pragma once

#include "vimble/device/File.h"

namespace Vimble
{
class MemInterface;

class CompressionFile : public File
{
public:
    // The header: the magic, then the U32 uncompressed size, little-endian.
    static constexpr U8 Magic[4] = {'1', 'F', 'C', 'V'};
    static constexpr U32 HeaderSize = 8;
    // Smallest buffer size accepted; smaller configured sizes are raised to it.
    static constexpr U32 MinBufferSize = 1024;

    // Uncompressed bytes of every chunk but the last, for a buffer size: chosen
    // so that a chunk's compressed form always fits in the buffer.
    static constexpr U32 ChunkCapacity(U32 bufferSize) { return ((bufferSize - 67) * 16) / 17; }

    ~CompressionFile() override;

    bool IsChunked() const { return m_Chunked; }
    U32 GetBufferSize() const { return m_BufferSize; }
    // The uncompressed size: from the header when reading, counted when writing.
    U32 GetTotalSize() const { return m_TotalSize; }
    // The code every read or write now fails with; Ok while none has failed.
    U32 GetFailure() const { return m_Failure; }

protected:
    CompressionFile(DeviceInterface* pDevice, MemInterface* allocator, bool chunked, U32 bufferSize, U32 mode);

    // Makes the failure sticky and reports it through the device; answers false.
    bool Fail(U32 code);
    // Reports the sticky failure again; answers false.
    bool FailAgain();

    // The error a failed operation of the inner file left in the thread's
    // error; fallback when it left none.
    static U32 LastInnerError(U32 fallback);

    static U32 DecodeU32(const U8* pBytes);
    static void EncodeU32(U32 value, U8* pBytes);

    bool m_Chunked;
    U32 m_BufferSize;
    // Compressed data on its way to or from the inner file.
    U8* m_pBuffer;
    // Uncompressed data.
    U8* m_pStoreBuffer;
    // Reading: offset of the next undelivered byte of the store buffer, 0 when
    // none is pending. Writing: bytes gathered for the current chunk.
    U32 m_StorePosition = 0;
    U32 m_TotalSize = 0;
    MemInterface* m_pAllocator;

private:
    U32 m_Failure = 0;
};
} // namespace Vimble
