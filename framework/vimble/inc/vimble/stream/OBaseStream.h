// Buffered output to one file opened for writing (created when missing)
// through the device manager, in a buffer the caller supplies. The buffer is
// written the moment it is full, and on Flush and Close. A write that the file
// does not take whole makes the stream fail: see FileBasedStream. One thread
// at a time.
#pragma once

#include "vimble/stream/FileBasedStream.h"

namespace Vimble
{
class OBaseStream : public FileBasedStream<OutputStreamInterface>
{
public:
    // Opens pPath when it is not null; a failed open is reported ("res").
    OBaseStream(const char* pPath, void* pBuffer, U32 bufferSize);
    // Closes: writes out what is buffered.
    ~OBaseStream() override;

    // Opens with WRITE and CREATE added to mode whenever pPath is not null.
    bool Open(const char* pPath, U32 mode);

    // Writes out the buffer.
    void Flush() override;
    // Writes the used part of the buffer to the file and starts it again; a
    // failed stream takes nothing more (no room).
    void SwapBuffer() override;
    void ResetBuffer() override;
};
} // namespace Vimble
