// Line-by-line reading of a text file over the buffered input stream, and a
// forward search for a byte pattern. Used by the debugger-symbol readers (map
// files) and the text serializer's reader; one thread at a time.
#pragma once

#include "vimble/stream/IBaseStream.h"

namespace Vimble
{
class ITextStream : public IBaseStream
{
public:
    ITextStream(const char* pPath, void* pBuffer, U32 bufferSize);

    // Copies the next line into pBuffer (bufferSize at least 1), zero-terminated
    // in place of its line feed, or of its carriage return and line feed. A line
    // longer than bufferSize - 1 bytes (line feed not counted) comes in pieces
    // of bufferSize - 1 bytes. Answers the bytes taken from the stream, the line
    // end included; 0 at the end of the stream, leaving pBuffer untouched.
    U32 ReadLine(char* pBuffer, U32 bufferSize);

    // Moves to the next occurrence of the zero-terminated pPattern and answers
    // how many bytes were passed over to reach it from the start of the last
    // buffer fill, or -1, at the end of the stream, when the data ends
    // without it. length is informative only. A pattern that straddles two
    // fills is found: the bytes that may begin it stay in the buffer for the
    // next fill. A pattern longer than the buffer is reported and not searched.
    S32 FindPattern(const char* pPattern, U32 length);
};
} // namespace Vimble
