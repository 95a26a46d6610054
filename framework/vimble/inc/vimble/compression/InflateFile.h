// The read-only decompressing file of the "zlib:" device: reads the inner
// (compressed) file, recognises the "1FCV" header, and delivers the
// decompressed bytes, keeping what one decompression step produced beyond the
// caller's request for the next read. Corrupt, truncated or oversized data is
// refused (Corrupted), never delivered. Also built directly over archive entries.
#pragma once

#include "vimble/compression/CompressionFile.h"
#include "vimble/container/CircularBuffer.h"

namespace Vimble
{
class CompressionInterface;

class InflateFile : public CompressionFile
{
public:
    // Reads the header (or keeps the 8 bytes read for it) from pInnerFile.
    // The file destroys pInflator with allocator and, when ownsInnerFile,
    // closes pInnerFile through the device manager.
    InflateFile(DeviceInterface* pDevice, File* pInnerFile, CompressionInterface* pInflator, MemInterface* allocator,
                bool chunked, U32 bufferSize, U32 mode, bool ownsInnerFile);
    ~InflateFile() override;

    // The header's total size; 0 without a header.
    U64 GetSize() override;
    // True once the data has ended and no decompressed byte is pending; a
    // failure is not the end.
    bool IsEof() override;

    bool HasHeader() const { return m_HasHeader; }

protected:
    bool DoRead(void* pBuffer, U32 size, U32& bytesRead) override;
    // The inner file's remaining compressed bytes.
    bool DoGetRemainingSize(U64& remaining) override;

private:
    enum class InnerRead
    {
        Data,   // at least one byte
        End,    // the inner file has ended
        Failure // the inner file failed; the file has failed with its error
    };

    // Reads the push-back bytes first, then the inner file; with whole, reads
    // until size bytes came or the inner file ended.
    InnerRead ReadInner(U8* pDest, U32 size, bool whole, U32& bytesRead);
    // Gives the codec its next input: a chunk, or a buffer of the stream.
    InnerRead FeedCodec();
    // Copies what is pending in the store buffer; answers the bytes copied.
    U32 TakePending(U8* pDest, U32 size);

    File* m_pInnerFile;
    CompressionInterface* m_pInflator;
    // Valid bytes of the store buffer.
    U32 m_ValidBytes = 0;
    // The codec's last status (CompressionInterface::Status).
    S32 m_Status;
    // Bytes read for the header that turned out to be data.
    CircularBuffer m_PushBack;
    bool m_OwnsInnerFile;
    bool m_HasHeader = false;
    // The codec has taken input of a stream it has not yet ended.
    bool m_InStream = false;
};
} // namespace Vimble
