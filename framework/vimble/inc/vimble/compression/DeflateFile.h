// The write-only compressing file of the "zlib:" device: compresses what is
// written into the inner file, as one zlib stream or as chunks of
// ChunkCapacity bytes each compressed on its own, and on a seekable inner file
// fills in the "1FCV" header when it closes. A failed inner write or codec
// step makes the file fail (sticky); Finish tells whether everything arrived.
#pragma once

#include "vimble/compression/CompressionFile.h"

namespace Vimble
{
class CompressionInterface;

class DeflateFile : public CompressionFile
{
public:
    // Writes a placeholder header when pInnerFile was opened with RANDOM. The
    // file destroys pDeflator with allocator and closes pInnerFile through the
    // device manager. type is the compression type the codec was made with.
    DeflateFile(DeviceInterface* pDevice, File* pInnerFile, CompressionInterface* pDeflator, MemInterface* allocator,
                bool chunked, U32 bufferSize, U32 mode, S32 type);
    // Finishes (when Finish was not called) and closes the inner file.
    ~DeflateFile() override;

    // Completes the compressed data: the rest of the stream, or the last
    // chunk, then the header. Answers whether every byte reached the inner
    // file; later calls answer the same. Nothing can be written afterwards.
    bool Finish();

    bool IsEof() override;
    bool HasHeader() const { return m_HasHeader; }
    S32 GetCompressionType() const { return m_CompressionType; }
    U32 GetChunkCapacity() const { return m_ChunkCapacity; }

protected:
    bool DoWrite(const void* pBuffer, U32 size, U32& bytesWritten) override;
    bool DoGetRemainingSize(U64& remaining) override;

private:
    // Runs the codec from status on, writing out every full output block and
    // the end of the stream, until it wants input or the stream is complete.
    bool Deflate(S32 status);
    // Compresses the store buffer as one chunk: its length, then its zlib stream.
    bool WriteChunk();
    // The rest of the stream, or the last chunk.
    bool FinishBody();
    // Seeks back and fills in the header, when the file has one.
    bool WriteHeader();
    bool WriteInner(const void* pData, U32 size);

    File* m_pInnerFile;
    bool m_HasHeader;
    CompressionInterface* m_pDeflator;
    S32 m_CompressionType;
    U32 m_ChunkCapacity;
    bool m_Finished = false;
};
} // namespace Vimble
