#include "vimble/xml/TokenReplacer.h"

#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
namespace
{
constexpr const char* File = "framework/vimble/private/src/xml/TokenReplacer.cpp";
} // namespace

template <class CHAR_TYPE> TokenReplacer<CHAR_TYPE>::TokenReplacer()
{
    for (Replacement& replacement : m_Characters)
        replacement = {nullptr, 0};
}

template <class CHAR_TYPE> void TokenReplacer<CHAR_TYPE>::AddToken(const CHAR_TYPE* token, CHAR_TYPE character)
{
    if (!token || token[0] == 0)
        return;
    m_Tokens[token] = VimblePair<CHAR_TYPE, U32>(character, Zar::StringLength(token));
    const U32 first = CodeOf(token[0]);
    if (first > 0xFF)
        m_HasWideStart = true;
    else
        m_StartsToken[first] = true;
}

template <class CHAR_TYPE> void TokenReplacer<CHAR_TYPE>::AddCharacter(U8 character, const CHAR_TYPE* text)
{
    VIMBLE_ASSERT(text);
    if (!text)
        return;
    m_Characters[character] = {text, Zar::StringLength(text)};
    m_HasCharacters = true;
}

template <class CHAR_TYPE>
void TokenReplacer<CHAR_TYPE>::Replace(VimbleBasicString<CHAR_TYPE>& string, U32 startIndex) const
{
    if (m_HasCharacters)
        ReplaceCharacters(string, startIndex);
    if (!m_Tokens.Empty())
        ReplaceTokens(string);
}

template <class CHAR_TYPE>
const typename TokenReplacer<CHAR_TYPE>::Replacement* TokenReplacer<CHAR_TYPE>::ReplacementOf(CHAR_TYPE character) const
{
    const U32 code = CodeOf(character);
    if (code > 0xFF || !m_Characters[code].m_pText)
        return nullptr;
    return &m_Characters[code];
}

template <class CHAR_TYPE>
void TokenReplacer<CHAR_TYPE>::ReplaceCharacters(VimbleBasicString<CHAR_TYPE>& string, U32 startIndex) const
{
    const CHAR_TYPE* const text = string.CZar();
    const U32 length = string.Length();
    U64 newLength = length;
    bool any = false;
    for (U32 i = startIndex; i < length; ++i)
    {
        if (const Replacement* const replacement = ReplacementOf(text[i]))
        {
            newLength = newLength - 1 + replacement->m_Length;
            any = true;
        }
    }
    if (!any)
        return;
    VIMBLE_ASSERT_MSG(newLength < 0xFFFFFFFFu, "The replaced text is too long");
    if (newLength >= 0xFFFFFFFFu)
        return;
    CHAR_TYPE* const buffer = AllocateBuffer(static_cast<U32>(newLength) + 1);
    if (!buffer)
        return;
    U32 written = 0;
    for (U32 i = 0; i < length; ++i)
    {
        const Replacement* const replacement = i >= startIndex ? ReplacementOf(text[i]) : nullptr;
        if (!replacement)
        {
            buffer[written++] = text[i];
            continue;
        }
        for (U32 k = 0; k < replacement->m_Length; ++k)
            buffer[written++] = replacement->m_pText[k];
    }
    buffer[written] = 0;
    string.Assign(buffer, written);
    FreeBuffer(buffer);
}

template <class CHAR_TYPE>
U32 TokenReplacer<CHAR_TYPE>::MatchTokenAt(const CHAR_TYPE* text, U32 length, CHAR_TYPE& character) const
{
    // Most characters begin no token: the map is not walked for them.
    const U32 code = CodeOf(text[0]);
    if (code > 0xFF ? !m_HasWideStart : !m_StartsToken[code])
        return 0;
    U32 longest = 0;
    for (typename TokenMap::ConstIterator it = m_Tokens.Begin(); it != m_Tokens.End(); ++it)
    {
        const U32 tokenLength = it->m_Second.m_Second;
        if (tokenLength <= longest || tokenLength > length || it->m_First[0] != text[0])
            continue;
        if (Zar::StringCompareN(text, it->m_First, tokenLength) == 0)
        {
            longest = tokenLength;
            character = it->m_Second.m_First;
        }
    }
    return longest;
}

template <class CHAR_TYPE> void TokenReplacer<CHAR_TYPE>::ReplaceTokens(VimbleBasicString<CHAR_TYPE>& string) const
{
    const CHAR_TYPE* const text = string.CZar();
    const U32 length = string.Length();
    CHAR_TYPE character = 0;
    U32 first = 0;
    U32 matched = 0;
    for (; first < length && matched == 0; ++first)
        matched = MatchTokenAt(text + first, length - first, character);
    if (matched == 0)
        return;
    --first;

    // Tokens only shrink the text.
    CHAR_TYPE* const buffer = AllocateBuffer(length + 1);
    if (!buffer)
        return;
    for (U32 i = 0; i < first; ++i)
        buffer[i] = text[i];
    U32 written = first;
    for (U32 read = first; read < length;)
    {
        const U32 tokenLength = MatchTokenAt(text + read, length - read, character);
        if (tokenLength == 0)
        {
            buffer[written++] = text[read++];
            continue;
        }
        buffer[written++] = character;
        read += tokenLength;
    }
    buffer[written] = 0;
    string.Assign(buffer, written);
    FreeBuffer(buffer);
}

template <class CHAR_TYPE> CHAR_TYPE* TokenReplacer<CHAR_TYPE>::AllocateBuffer(U32 count) const
{
    CHAR_TYPE* const buffer = MemAllocTyped<CHAR_TYPE>(VIMBLE_MEMOP_ALLOC, count, MemDefaultAllocator::GetInstance(),
                                                       this, BufferTag, BufferType, __LINE__, File);
    VIMBLE_ASSERT(buffer);
    return buffer;
}

template <class CHAR_TYPE> void TokenReplacer<CHAR_TYPE>::FreeBuffer(CHAR_TYPE* buffer)
{
    MemFree(VIMBLE_MEMOP_FREE, buffer, __LINE__, File);
}

template class TokenReplacer<char>;
template class TokenReplacer<WChar>;
} // namespace Vimble
