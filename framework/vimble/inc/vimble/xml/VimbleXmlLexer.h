// VimbleXmlLexer splits the text of an XML document into a flat list of
// tokens for VimbleXmlDocument: names, angle brackets, values, comments and
// declarations of the framework's small XML subset (double-quoted attributes,
// no CDATA, no character references). Narrow (char) and wide (WChar) texts.
// One lexer per parse; one thread at a time.
#pragma once

#include "standalone/container/SacVector.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"
#include "vimble/string/VimbleBasicString.h"
#include "vimble/xml/XmlToken.h"

namespace Vimble
{
template <class T> class VimbleXmlLexer
{
    static_assert(std::is_same_v<T, char> || std::is_same_v<T, WChar>, "the XML lexer reads narrow or wide text");

public:
    using TokenList = SacVector<XmlToken, VimbleDefaultContainerInterface>;
    using ConstIterator = TokenList::ConstIterator;

    // Appends the tokens of text to the list. True when the whole text was
    // well formed for the lexer and the list holds at least one token; on
    // failure the tokens before the fault stay in the list.
    bool Tokenize(const VimbleBasicString<T>& text);

    ConstIterator Begin() const { return m_Tokens.Begin(); }
    ConstIterator End() const { return m_Tokens.End(); }
    U32 Size() const { return m_Tokens.Size(); }
    const XmlToken& operator[](U32 index) const { return m_Tokens[index]; }

private:
    enum class Mode
    {
        BetweenMarkup,
        InsideMarkup,
        Text,
    };

    // Takes the markup token at position; false on a character that starts none.
    bool ScanMarkup(const T* text, U32 length, U32& position, Mode& mode);
    void Add(XmlToken::Kind kind, U32 start, U32 length) { m_Tokens.PushBack(XmlToken{kind, start, length}); }

    TokenList m_Tokens;
};

extern template class VimbleXmlLexer<char>;
extern template class VimbleXmlLexer<WChar>;
} // namespace Vimble
