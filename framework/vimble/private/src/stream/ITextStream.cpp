#include "vimble/stream/ITextStream.h"

#include "vimble/string/Zar.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
namespace
{
constexpr U8 LineFeed = 10;
constexpr U8 CarriageReturn = 13;
} // namespace

ITextStream::ITextStream(const char* pPath, void* pBuffer, U32 bufferSize)
    : IBaseStream(pPath, pBuffer, bufferSize)
{
}

U32 ITextStream::ReadLine(char* pBuffer, U32 bufferSize)
{
    if (bufferSize == 0)
    {
        ReportAssert("BufferSize", "", __FILE__, __LINE__, 0);
        return 0;
    }
    if (!VIMBLE_VERIFY(pBuffer))
        return 0;
    if (IsEof())
        return 0;
    if (m_Remaining == 0)
        SwapBuffer();

    // A line feed may take the last place: the terminator replaces it.
    U32 copied = 0;
    bool lineEnd = false;
    while (!lineEnd && copied < bufferSize - 1 && m_Remaining > 0)
    {
        const U32 searched = std::min(m_Remaining, bufferSize - copied);
        const void* const pLineFeed = std::memchr(m_pData, LineFeed, searched);
        U32 run = std::min(searched, bufferSize - 1 - copied);
        if (pLineFeed)
        {
            run = static_cast<U32>(static_cast<const U8*>(pLineFeed) - m_pData) + 1;
            lineEnd = true;
        }
        std::memcpy(pBuffer + copied, m_pData, run);
        copied += run;
        m_pData += run;
        m_Remaining -= run;
        if (m_Remaining == 0)
            SwapBuffer();
    }

    U32 end = copied;
    if (lineEnd)
    {
        --end;
        if (end > 0 && static_cast<U8>(pBuffer[end - 1]) == CarriageReturn)
            --end;
    }
    pBuffer[end] = 0;
    return copied;
}

S32 ITextStream::FindPattern(const char* pPattern, U32 /*length*/)
{
    if (!VIMBLE_VERIFY(pPattern) || !m_pBuffer || m_Remaining == 0)
        return -1;
    const U32 patternLength = Zar::StringLength(pPattern);
    if (!VIMBLE_VERIFY_MSG(patternLength <= m_BufferSize, "The pattern is longer than the stream's buffer"))
        return -1;
    const U8* const pFirst = reinterpret_cast<const U8*>(pPattern);
    const U8* const pLast = pFirst + patternLength;
    while (m_Remaining > 0)
    {
        const U8* const pFound = std::search(m_pData, m_pData + m_Remaining, pFirst, pLast);
        if (pFound != m_pData + m_Remaining)
        {
            const U32 distance = static_cast<U32>(pFound - m_pData);
            Skip(distance);
            return static_cast<S32>(distance);
        }
        // The last bytes may begin the pattern: they stay for the next fill.
        if (RefillKeeping(patternLength - 1) == 0)
            break;
    }
    Skip(m_Remaining);
    return -1;
}
} // namespace Vimble
