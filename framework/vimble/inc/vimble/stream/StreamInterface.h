// The buffer cursor shared by every stream of the framework: the next byte of
// the current buffer and how many bytes are left in it (to read, or free to
// write). Transfer is the one loop through which every read and write moves
// bytes; SwapBuffer refills or empties the buffer the moment it is used up.
// A stream is used by one thread at a time.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/BaseClass.h"
#include "vimble/core/Types.h"

#include <algorithm>

namespace Vimble
{
class StreamInterface : public BaseClass
{
public:
    virtual ~StreamInterface() = default;

    virtual void Flush() = 0;
    // Input: brings in the next bytes. Output: sends the buffer out and starts
    // an empty one. Afterwards the remaining count tells what the new buffer
    // holds or offers (0: nothing more can be read or written).
    virtual void SwapBuffer() = 0;

protected:
    StreamInterface() = default;
    StreamInterface(const StreamInterface&) = delete;
    StreamInterface& operator=(const StreamInterface&) = delete;

    // Moves length bytes through the buffer, calling moveRun(cursor, count)
    // for each run that the buffer holds (or has room for), and SwapBuffer as
    // soon as the buffer is used up. Answers the bytes moved: less than length
    // only when the stream ran dry.
    template <class MoveRun> U32 Transfer(U32 length, MoveRun&& moveRun);

    U8* m_pData = nullptr;
    U32 m_Remaining = 0;
};

template <class MoveRun> U32 StreamInterface::Transfer(U32 length, MoveRun&& moveRun)
{
    if (length == 0)
    {
        ReportAssert("Len > 0", "", __FILE__, __LINE__, 0);
        return 0;
    }
    if (m_Remaining >= length)
    {
        if (!VIMBLE_VERIFY(m_pData))
            return 0;
        moveRun(m_pData, length);
        m_pData += length;
        m_Remaining -= length;
        if (m_Remaining == 0)
            SwapBuffer();
        return length;
    }
    if (m_Remaining == 0)
        SwapBuffer();
    U32 wanted = length;
    while (wanted > 0 && m_Remaining > 0)
    {
        const U32 run = std::min(wanted, m_Remaining);
        moveRun(m_pData, run);
        m_pData += run;
        m_Remaining -= run;
        wanted -= run;
        if (m_Remaining == 0)
            SwapBuffer();
    }
    return length - wanted;
}
} // namespace Vimble
