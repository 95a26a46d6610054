// An input stream over an asynchronous file that keeps one read-ahead request
// in flight: while the caller reads one MBuf, the next block is being read by
// the device's kernel. The cursor walks the MBufs in place, without a stream
// buffer. A read that keeps failing makes the stream fail (HasFailed, IsEof)
// until it opens or attaches another file. One thread at a time.
#pragma once

#include "vimble/stream/InputStreamInterface.h"

namespace Vimble
{
class AsynchFile;
class MBuf;

class AsynchStream : public InputStreamInterface
{
public:
    static constexpr U32 DefaultReadAhead = 4096;
    // The end position that stands for no end.
    static constexpr U64 NoEnd = ~U64{0};
    // Reads of one position that may fail in a row before the stream fails.
    static constexpr U32 MaxReadAttempts = 3;

    // Read-ahead 4096, no file, no end, from position 0, normal priority.
    AsynchStream();
    // Reads from start up to start + length (no end when that passes 64
    // bits), readAheadSize bytes at most per request, in the priority queue
    // when priority is set.
    AsynchStream(U32 readAheadSize, U64 start, U64 length, bool priority);
    ~AsynchStream() override;
    AsynchStream(const AsynchStream&) = delete;
    AsynchStream& operator=(const AsynchStream&) = delete;

    // Opens pPath through AsynchDeviceManager; the stream owns the file.
    bool Open(const char* pPath);
    // Takes pFile; an owned file is closed by Close.
    void Attach(AsynchFile* pFile, bool owns);
    // Closes an owned file (false when closing failed); a file that is not
    // owned stays attached.
    bool Close();
    AsynchFile* GetFile() const { return m_pFile; }

    void SetReadAhead(U32 size) { m_ReadAhead = size; }
    // Reads from start up to start + length, from start on.
    void SetRange(U64 start, U64 length);
    // A position inside the buffered data is skipped to; any other drops the
    // data and reads from there. False (OutOfRange) when the file refuses it.
    bool Seek(U64 position);

    // Copies up to size bytes. Time-out 0 never waits and may return fewer
    // while data is in flight; Platform::InfiniteWait returns fewer only at
    // the end of the data or when the stream failed.
    U32 Read(void* pBuffer, U32 size, U32 timeoutMs);
    // The bytes available without another read.
    U32 GetBufferedCount();
    // False while bytes are buffered or a read is in flight; then true when
    // the stream failed, else the file's answer.
    bool IsEof();
    bool HasFailed() const { return m_Failed; }

    // Cancels the read in flight and drops every buffered byte.
    void Reset();
    // Waits up to timeoutMs for the read in flight, then makes the next
    // received MBuf current and asks for more.
    void NextBuffer(U32 timeoutMs);

    // Flush drops the buffered data; SwapBuffer never waits.
    void Flush() override { Reset(); }
    void SwapBuffer() override { NextBuffer(0); }

private:
    // Reports a stream without a file.
    bool CheckFile() const;
    void RequestMore();
    void Poll(U32 timeoutMs);
    void ReleaseBuffers();
    void SetEnd(U64 start, U64 length);

    bool m_OwnsFile = false;
    AsynchFile* m_pFile = nullptr;
    // Data that has arrived and is not yet current.
    MBuf* m_pReceived = nullptr;
    MBuf* m_pCurrent = nullptr;
    U32 m_Buffered = 0;
    U32 m_ReadAhead = DefaultReadAhead;
    U32 m_PendingRequest = 0;
    U64 m_PendingSize = 0;
    U64 m_EndPosition = NoEnd;
    U64 m_NextRequestPosition = 0;
    U32 m_Priority = 0;
    U32 m_FailedAttempts = 0;
    bool m_Failed = false;
};
} // namespace Vimble
