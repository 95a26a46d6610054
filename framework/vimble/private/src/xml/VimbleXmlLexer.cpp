#include "vimble/xml/VimbleXmlLexer.h"

namespace Vimble
{
namespace
{
// Character codes as unsigned values: codes of 128 and above are never
// name characters, in narrow and wide text alike.
template <class T> U32 CodeOf(T c)
{
    if constexpr (std::is_same_v<T, char>)
        return static_cast<U8>(c);
    else
        return c;
}

template <class T> bool IsWhitespace(T c)
{
    return c == T(9) || c == T(10) || c == T(13) || c == T(32);
}

// Capital A to small z (with the six punctuation characters between them) and the colon.
template <class T> bool IsNameStart(T c)
{
    const U32 code = CodeOf(c);
    return (code >= 65 && code <= 122) || code == ':';
}

template <class T> bool IsNameCharacter(T c)
{
    const U32 code = CodeOf(c);
    return IsNameStart(c) || (code >= '0' && code <= '9') || code == '-' || code == '_';
}

// True when the characters from position spell word (ASCII).
template <class T> bool HasWordAt(const T* text, U32 length, U32 position, const char* word)
{
    for (; *word != 0; ++word, ++position)
    {
        if (position >= length || text[position] != T(*word))
            return false;
    }
    return true;
}
} // namespace

template <class T> bool VimbleXmlLexer<T>::Tokenize(const VimbleBasicString<T>& string)
{
    const T* const text = string.CZar();
    const U32 length = string.Length();
    U32 position = 0;
    Mode mode = Mode::BetweenMarkup;
    for (;;)
    {
        while (position < length && IsWhitespace(text[position]))
            ++position;
        if (position >= length)
            break;
        switch (mode)
        {
        case Mode::BetweenMarkup:
            if (text[position] == T('<'))
            {
                Add(XmlToken::Open, position, 1);
                ++position;
                mode = Mode::InsideMarkup;
            }
            else
                mode = Mode::Text;
            break;
        case Mode::InsideMarkup:
            if (!ScanMarkup(text, length, position, mode))
                return false;
            break;
        case Mode::Text:
        {
            // Leading blanks were skipped; trailing ones belong to the text.
            U32 end = position;
            while (end < length && text[end] != T('<') && text[end] != T(0))
                ++end;
            if (end >= length || text[end] == T(0))
                return false;
            Add(XmlToken::Value, position, end - position);
            position = end;
            mode = Mode::BetweenMarkup;
            break;
        }
        }
    }
    return m_Tokens.Size() > 0;
}

template <class T> bool VimbleXmlLexer<T>::ScanMarkup(const T* text, U32 length, U32& position, Mode& mode)
{
    const T c = text[position];
    if (IsNameStart(c))
    {
        U32 end = position + 1;
        while (end < length && IsNameCharacter(text[end]))
            ++end;
        if (end >= length)
            return false;
        Add(XmlToken::Name, position, end - position);
        position = end;
        return true;
    }
    switch (c)
    {
    case T('='):
    case T('/'):
        Add(XmlToken::Value, position, 1);
        ++position;
        return true;
    case T('"'):
    {
        U32 end = position + 1;
        while (end < length && text[end] != T('"') && text[end] != T(0))
            ++end;
        if (end >= length || text[end] == T(0))
            return false;
        Add(XmlToken::Value, position + 1, end - position - 1);
        position = end + 1;
        return true;
    }
    case T('>'):
        Add(XmlToken::Close, position, 1);
        ++position;
        mode = Mode::BetweenMarkup;
        return true;
    case T('?'):
        // A name right after "<" is a declaration; any other "?" (the one
        // that ends a declaration) leaves no token.
        if (position > 0 && text[position - 1] == T('<'))
        {
            U32 end = position + 1;
            while (end < length && IsNameCharacter(text[end]))
                ++end;
            Add(XmlToken::Declaration, position, end - position);
            position = end;
        }
        else
            ++position;
        return true;
    case T('!'):
        if (HasWordAt(text, length, position + 1, "--"))
        {
            // Ends at the first "-->" whose dashes follow the opening ones.
            for (U32 end = position + 5; end < length; ++end)
            {
                if (text[end] == T('>') && text[end - 1] == T('-') && text[end - 2] == T('-'))
                {
                    Add(XmlToken::Comment, position, end - position);
                    position = end;
                    return true;
                }
            }
            return false;
        }
        if (HasWordAt(text, length, position + 1, "DOCTYPE"))
        {
            for (U32 end = position + 8; end < length; ++end)
            {
                if (text[end] == T('>'))
                {
                    Add(XmlToken::Comment, position, end - position);
                    position = end;
                    return true;
                }
            }
            return false;
        }
        return false;
    default:
        return false;
    }
}

template class VimbleXmlLexer<char>;
template class VimbleXmlLexer<WChar>;
} // namespace Vimble
