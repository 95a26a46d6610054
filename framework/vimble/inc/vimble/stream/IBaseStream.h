// Buffered input from one file opened for reading through the device manager,
// in a buffer the caller supplies. The buffer is refilled the moment it is
// used up, so IsEof turns true right after the file's last byte was read.
// A read that fails (not the end of the file) makes the stream fail: see
// FileBasedStream. One thread at a time.
#pragma once

#include "vimble/stream/FileBasedStream.h"

namespace Vimble
{
class IBaseStream : public FileBasedStream<InputStreamInterface>
{
public:
    // Opens pPath for reading when it is not null (IsValid tells whether that worked).
    explicit IBaseStream(const char* pPath = nullptr);
    IBaseStream(const char* pPath, void* pBuffer, U32 bufferSize);
    ~IBaseStream() override;

    using FileBasedStream::Open;
    bool Open(const char* pPath);

    // False while bytes are buffered; then the file's answer. True without a
    // file, and once the stream has failed (nothing more will come).
    bool IsEof() const;
    // The file's position (it needs RANDOM) less the bytes still buffered; 0
    // without a file or when the file cannot tell.
    U64 GetPosition() const;

    // Drops the buffered input.
    void Flush() override;
    // Reads up to a buffer of the file.
    void SwapBuffer() override;
    void ResetBuffer() override;

protected:
    // Moves the last keep buffered bytes to the start of the buffer and fills
    // the rest from the file; answers the bytes read. At most all buffered
    // bytes but never the whole buffer are kept. Without a file or a buffer,
    // empties the buffer.
    U32 RefillKeeping(U32 keep);
};
} // namespace Vimble
