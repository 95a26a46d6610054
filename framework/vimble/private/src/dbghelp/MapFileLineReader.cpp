#include "vimble/dbghelp/MapFileLineReader.h"

#include "vimble/core/Assert.h"
#include "vimble/device/File.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
MapFileLineReader::MapFileLineReader(const char* pText, U32 length)
    : m_pData(pText)
    , m_End(pText ? length : 0)
{
    VIMBLE_ASSERT(pText);
}

MapFileLineReader::MapFileLineReader(File& file, char* pBuffer, U32 bufferSize)
    : m_pFile(&file)
    , m_pBuffer(pBuffer)
    , m_BufferSize(pBuffer ? bufferSize : 0)
    , m_pData(pBuffer)
    , m_End(0)
{
    VIMBLE_ASSERT(pBuffer && bufferSize >= 2);
}

bool MapFileLineReader::ReadLine(char* pLine, U32 size, U32& length)
{
    length = 0;
    if (!VIMBLE_VERIFY(pLine && size >= 1))
        return false;
    m_LineStart = m_Position;
    m_CanRewind = true;
    bool any = false;
    bool cut = false;
    for (;;)
    {
        if (m_Position == m_End && !Fill())
            break;
        any = true;
        const char c = m_pData[m_Position++];
        if (c == '\n')
            break;
        if (length + 1 < size)
            pLine[length++] = c;
        else
            cut = true;
    }
    if (!cut && length != 0 && pLine[length - 1] == '\r')
        --length;
    pLine[length] = '\0';
    return any;
}

bool MapFileLineReader::FindText(const char* pPattern)
{
    m_CanRewind = false;
    const U32 patternLength = pPattern ? Zar::StringLength(pPattern) : 0;
    if (patternLength == 0)
        return true;
    for (;;)
    {
        for (U32 start = m_Position; start + patternLength <= m_End; ++start)
        {
            if (MemCompare(m_pData + start, pPattern, patternLength) == 0)
            {
                m_Position = start + patternLength;
                return true;
            }
        }
        // The pattern may begin in the bytes that could not hold all of it.
        if (m_End - m_Position >= patternLength)
            m_Position = m_End - (patternLength - 1);
        if (!Fill())
        {
            m_Position = m_End;
            return false;
        }
    }
}

bool MapFileLineReader::RewindLine()
{
    if (!m_CanRewind)
        return false;
    m_Position = m_LineStart;
    m_CanRewind = false;
    return true;
}

bool MapFileLineReader::Fill()
{
    if (!m_pFile || m_BufferSize == 0)
        return false;
    // Keep the line being read for RewindLine while there is room for it.
    Discard(m_CanRewind ? m_LineStart : m_Position);
    if (m_End == m_BufferSize)
    {
        m_CanRewind = false;
        Discard(m_Position);
    }
    U32 bytesRead = 0;
    if (!m_pFile->Read(m_pBuffer + m_End, m_BufferSize - m_End, &bytesRead) || bytesRead == 0)
        return false;
    m_End += bytesRead;
    return true;
}

void MapFileLineReader::Discard(U32 offset)
{
    if (offset == 0)
        return;
    MemCopy(m_pBuffer, m_pBuffer + offset, m_End - offset);
    m_End -= offset;
    m_Position -= offset;
    m_LineStart = m_LineStart >= offset ? m_LineStart - offset : 0;
}
} // namespace Vimble
