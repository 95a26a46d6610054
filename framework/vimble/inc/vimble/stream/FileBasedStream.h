// A stream bound to one file of the device manager, working in a buffer that
// the derived stream supplies (the template never allocates or frees it).
// Open and Close go through the file holder; a file read or write that fails
// makes the stream fail for the rest of the file's life: IsValid turns false,
// no more bytes move, and Close answers false. One thread at a time.
#pragma once

#include "vimble/device/FileHolder.h"
#include "vimble/stream/InputStreamInterface.h"
#include "vimble/stream/OutputStreamInterface.h"

namespace Vimble
{
class File;

template <class Interface> class FileBasedStream : public Interface
{
public:
    // A null buffer with a non-zero size is reported and taken as no buffer.
    FileBasedStream(void* pBuffer, U32 bufferSize);

    // Closes the open file (after Flush), then, with a path, opens it with
    // mode (0: the holder's default; WRITE on a missing file adds CREATE) and
    // starts the buffer. With a null path it only closes: the answer is then
    // false when the stream had failed or the file could not be closed.
    bool Open(const char* pPath, U32 mode);
    bool Close() { return Open(nullptr, 0); }

    // Takes a new buffer; bytes still in the old one are dropped, not written.
    void SetBuffer(void* pBuffer, U32 size);

    // A buffer, an open file, and no failed read or write since it was opened.
    bool IsValid() const { return m_pBuffer && GetFile() && !m_Failed; }
    bool HasFailed() const { return m_Failed; }
    File* GetFile() const { return m_File.GetFile(); }

    // Puts the cursor back to the start of the buffer.
    virtual void ResetBuffer() = 0;

protected:
    // The derived stream's file read or write failed.
    void SetFailed() { m_Failed = true; }

    U8* m_pBuffer = nullptr;
    U32 m_BufferSize = 0;

private:
    FileHolder m_File;
    bool m_Failed = false;
};

extern template class FileBasedStream<InputStreamInterface>;
extern template class FileBasedStream<OutputStreamInterface>;
} // namespace Vimble
