// One token of the framework's XML lexer: its kind and the range of the text
// it covers, by index (tokens never copy the text, which must outlive them).
// Plain data, built by VimbleXmlLexer and read by VimbleXmlDocument.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
struct XmlToken
{
    enum Kind : U32
    {
        None = 0,        // past the last token
        Name = 1,        // an element, attribute or declaration name
        Open = 2,        // "<"
        Close = 3,       // ">"
        Value = 4,       // "=", "/", an attribute value without its quotes, or text content
        Comment = 5,     // "!--...--" or "!DOCTYPE..." without the closing ">"
        Declaration = 6, // "?" and a processing-instruction name
    };

    U32 m_Kind;
    U32 m_Start;
    U32 m_Length;
};
} // namespace Vimble
