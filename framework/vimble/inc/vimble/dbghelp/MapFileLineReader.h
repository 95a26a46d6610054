// Reads the text of a linker map file line by line: from text in memory, or
// from a file opened through the device layer, through a caller's buffer that
// it refills as it goes. MapFileReader detects the format with it and the
// format readers take their symbols from it. Used by one thread.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class File;

class MapFileLineReader
{
public:
    // Over length characters of pText, which must outlive the reader.
    MapFileLineReader(const char* pText, U32 length);
    // Over an open file, read into pBuffer (bufferSize bytes, at least 2). A
    // pattern to find, and a line to read again, must fit in the buffer.
    MapFileLineReader(File& file, char* pBuffer, U32 bufferSize);
    MapFileLineReader(const MapFileLineReader&) = delete;
    MapFileLineReader& operator=(const MapFileLineReader&) = delete;

    // Copies the next line, without its "\n" or "\r\n", zero-terminated into
    // pLine (size characters with the terminator, size at least 1) and stores
    // its length; false at the end of the text. A line of size - 1 characters
    // or more comes back cut to size - 1 characters, its rest skipped.
    bool ReadLine(char* pLine, U32 size, U32& length);

    // Moves just past the next occurrence of pPattern; false, at the end of
    // the text, when there is none.
    bool FindText(const char* pPattern);

    // Goes back to the start of the line ReadLine gave last, so that it comes
    // again; false when that is no longer possible (after FindText, or when
    // the line did not fit in the buffer).
    bool RewindLine();

private:
    // Makes room by dropping what is no longer needed and reads more of the
    // file; false when nothing more came.
    bool Fill();
    // Drops the bytes before offset from the buffer.
    void Discard(U32 offset);

    File* m_pFile = nullptr;
    char* m_pBuffer = nullptr;
    U32 m_BufferSize = 0;
    const char* m_pData;
    U32 m_End;
    U32 m_Position = 0;
    U32 m_LineStart = 0;
    bool m_CanRewind = false;
};
} // namespace Vimble
