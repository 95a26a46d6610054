// Vimble::TokenReplacer rewrites a framework string in place: registered
// token texts become single characters (the XML document decodes its five
// entity references with it) and registered characters become texts. Filled
// once, then used by one thread at a time.
#pragma once

#include "standalone/container/VimblePair.h"
#include "vimble/container/VimbleMap.h"
#include "vimble/string/VimbleBasicString.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
template <class CHAR_TYPE> class TokenReplacer
{
    static_assert(std::is_same_v<CHAR_TYPE, char> || std::is_same_v<CHAR_TYPE, WChar>,
                  "token replacers work on narrow or wide text");

public:
    // Tag and object type of the buffers a replacement builds its text in.
    static constexpr const char* BufferTag = "Vimble::TokenReplacer";
    static constexpr const char* BufferType = "CHAR_TYPE";

    TokenReplacer();
    TokenReplacer(const TokenReplacer&) = delete;
    TokenReplacer& operator=(const TokenReplacer&) = delete;

    // Registers token (a zero-terminated text that must outlive the
    // replacer) to become character. An empty token is ignored; registering
    // a token again replaces its character.
    void AddToken(const CHAR_TYPE* token, CHAR_TYPE character);
    // Registers text (kept by pointer, like tokens) to stand for character.
    void AddCharacter(U8 character, const CHAR_TYPE* text);

    // First every registered character from startIndex on becomes its text;
    // then, in one pass over the whole string, every registered token becomes
    // its character (the longest where several begin at one place). A
    // character put in is never examined again, so "&amp;lt;" gives "&lt;".
    void Replace(VimbleBasicString<CHAR_TYPE>& string, U32 startIndex) const;

private:
    struct Replacement
    {
        const CHAR_TYPE* m_pText;
        U32 m_Length;
    };
    // Tokens are ordered by their text.
    struct TextLess
    {
        bool operator()(const CHAR_TYPE* lhs, const CHAR_TYPE* rhs) const { return Zar::StringCompare(lhs, rhs) < 0; }
    };
    using TokenMap = VimbleMap<const CHAR_TYPE*, VimblePair<CHAR_TYPE, U32>, TextLess>;

    void ReplaceCharacters(VimbleBasicString<CHAR_TYPE>& string, U32 startIndex) const;
    void ReplaceTokens(VimbleBasicString<CHAR_TYPE>& string) const;
    // The replacement of a character, or null. Wide characters above 255
    // have none.
    const Replacement* ReplacementOf(CHAR_TYPE character) const;
    // The length of the longest token that begins at text (length characters
    // remain), with its character; 0 when none does.
    U32 MatchTokenAt(const CHAR_TYPE* text, U32 length, CHAR_TYPE& character) const;
    CHAR_TYPE* AllocateBuffer(U32 count) const;
    static U32 CodeOf(CHAR_TYPE character)
    {
        return std::is_same_v<CHAR_TYPE, char> ? static_cast<U8>(character) : static_cast<U32>(character);
    }
    static void FreeBuffer(CHAR_TYPE* buffer);

    Replacement m_Characters[256];
    bool m_HasCharacters = false;
    TokenMap m_Tokens;
    // Whether a token begins with the character (codes up to 255), or with
    // a wide character above them.
    bool m_StartsToken[256] = {};
    bool m_HasWideStart = false;
};

extern template class TokenReplacer<char>;
extern template class TokenReplacer<WChar>;
} // namespace Vimble
