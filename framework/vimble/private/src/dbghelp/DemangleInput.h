// The decorated name a demangler reads: a text of known length and a read
// position that never passes its end. Past the end every read answers the
// zero character, so a truncated or malformed name fails where it stops
// instead of reading on. Owned by one demangler call.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble
{
class DemangleInput
{
public:
    DemangleInput(const char* pText, U32 length)
        : m_pText(pText)
        , m_Length(length)
    {
    }

    bool AtEnd() const { return m_Position >= m_Length; }
    U32 GetPosition() const { return m_Position; }
    void SetPosition(U32 position) { m_Position = position < m_Length ? position : m_Length; }
    U32 GetRemaining() const { return m_Length - m_Position; }
    // The unread characters, from position on.
    const char* GetRest() const { return m_pText + m_Position; }

    // The character ahead characters on, or 0 past the end.
    char Peek(U32 ahead = 0) const { return ahead < GetRemaining() ? m_pText[m_Position + ahead] : '\0'; }
    // The next character, or 0 at the end (where the position stays).
    char Take()
    {
        if (AtEnd())
            return '\0';
        return m_pText[m_Position++];
    }
    // Takes c when it comes next.
    bool Accept(char c)
    {
        if (AtEnd() || m_pText[m_Position] != c)
            return false;
        ++m_Position;
        return true;
    }
    // Takes the zero-terminated pPrefix when the text goes on with it.
    bool Accept(const char* pPrefix)
    {
        U32 count = 0;
        while (pPrefix[count] != '\0')
        {
            if (Peek(count) != pPrefix[count])
                return false;
            ++count;
        }
        m_Position += count;
        return true;
    }
    // Takes the next count characters into out; false, taking nothing, when
    // fewer remain.
    bool TakeText(U32 count, VimbleStringA& out)
    {
        if (count > GetRemaining())
            return false;
        out = VimbleStringA(m_pText + m_Position, count);
        m_Position += count;
        return true;
    }
    // The position of the next c at or after the read position, or NPos.
    U32 FindNext(char c) const
    {
        for (U32 position = m_Position; position < m_Length; ++position)
        {
            if (m_pText[position] == c)
                return position;
        }
        return VimbleStringA::NPos;
    }

private:
    const char* m_pText;
    U32 m_Length;
    U32 m_Position = 0;
};
} // namespace Vimble
