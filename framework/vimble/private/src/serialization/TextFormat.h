// What the text and XML serializer formats share: the texts of values
// (integers in decimal, Bool as TRUE and FALSE, floats in fixed point with
// their exact bits added where the decimal does not read back), the text that
// stores a wide string in narrow characters, and the parsers of value texts
// and of array texts. Used by the text and XML serializers only; no state,
// any thread.
#pragma once

#include "vimble/core/Types.h"

#include <initializer_list>

namespace Vimble::TextFormat
{
inline constexpr U32 TabIndentationCharacterSize = 2;
// An array line breaks after the separator that takes its column to this.
inline constexpr U32 WrapColumn = 70;
// Labels are written with at most this many characters.
inline constexpr U32 MaxLabelLength = 255;
// The first character of the wide-string code: '!' in text files, '#' in XML.
inline constexpr U8 TextCodeOffset = 33;
inline constexpr U8 XmlCodeOffset = 35;
// Stands in the preview of a wide string for a character whose low byte is 0.
inline constexpr char PreviewPlaceholder = '?';

// The header lines of a text file; the second is VersionPrefix and the
// version text.
inline constexpr char FirstHeaderLine[] = "// This file has been generated with the VIMBLE Text Serializer";
inline constexpr char VersionPrefix[] = "// Version ";

// "<version>.<dataVersion>" in decimal, as the headers of both formats hold it.
inline constexpr U32 VersionTextSize = 16;
void FormatVersion(U8 version, U32 dataVersion, char (&text)[VersionTextSize]);

// ---- Value texts --------------------------------------------------------------

// Room for the longest value text and its terminator: a sign, 65 integer
// digits, the point and 8 digits, " (BIN=", 20 digits and ")".
inline constexpr U32 ValueTextSize = 112;

struct ValueText
{
    char m_Text[ValueTextSize];
    U32 m_Length;
};

// "TRUE" for true, "FALSE" for false.
void FormatValue(Bool value, ValueText& text);
// Fixed point with at most 8 (F64) or 6 (F32) fractional digits, or "nan",
// "+inf", "-inf", "toobig" (beyond 1e64). When ParseValue would not give the
// value back bit for bit, " (BIN=" follows with the bits of the value as a
// double (an F32 widened), in decimal, and ")".
void FormatValue(F64 value, ValueText& text);
void FormatValue(F32 value, ValueText& text);
// Decimal, "-" before negative values.
void FormatValue(S64 value, ValueText& text);
void FormatValue(U64 value, ValueText& text);
void FormatValue(S32 value, ValueText& text);
void FormatValue(U32 value, ValueText& text);
void FormatValue(S16 value, ValueText& text);
void FormatValue(U16 value, ValueText& text);
void FormatValue(S8 value, ValueText& text);
void FormatValue(U8 value, ValueText& text);

// ---- Parsing ------------------------------------------------------------------

// How a Bool text reads: the text format takes everything but FALSE as true,
// the XML format everything but TRUE as false (letter case ignored in both).
enum class BoolRule : U8
{
    TrueUnlessFalse,
    FalseUnlessTrue,
};

// Reads the text [pBegin, pEnd) as one value of T and answers whether it held
// exactly that and nothing else (blanks aside); value gets what could be read,
// 0 (false) when nothing could. Unsigned integers are digits only, signed ones
// blanks, an optional '-' and digits; a number beyond the type reads as 0.
// Floats are a decimal text (with an optional exponent) or one of the words
// above, then an optional " (BIN=bits)" that decides the value; an F32 is read
// as an F64 and narrowed. A Bool goes by rule. Nothing is reported. The
// character at pEnd (if any) must not continue the text: a terminator, a
// blank, ',' or '}'.
template <class C, class T> bool ParseValue(const C* pBegin, const C* pEnd, T& value, BoolRule rule);

// Characters from 1 to 32: blanks, line ends and other control characters.
template <class C> bool IsBlank(C c)
{
    return c > C(0) && c <= C(' ');
}

// ---- Array texts --------------------------------------------------------------

// An array text is "{", the element texts separated by "," and blanks, "}".

// Passes blanks and the opening '{'; false when the text holds no '{' there.
template <class C> bool OpenArray(const C*& pCursor, const C* pEnd);

enum class ElementScan : U8
{
    Element,   // an element's text was found
    Closed,    // the cursor is on the closing '}'
    EndOfText, // the text ended first
};
// Passes blanks and commas; then answers the element text up to the next ','
// or '}' (trailing blanks dropped) and moves the cursor past it.
template <class C>
ElementScan NextElement(const C*& pCursor, const C* pEnd, const C*& pElementBegin, const C*& pElementEnd);

// Whether the last character of [pBegin, pEnd) that is not blank is ',' or
// '{': the array goes on in the next line.
template <class C> bool EndsInsideArray(const C* pBegin, const C* pEnd);

// ---- Wide strings -------------------------------------------------------------

// A wide string of count characters is stored as narrow text: the preview
// (the low byte of each character; PreviewPlaceholder for a zero byte), " {",
// the code and "}". The code is the string's bytes (each character low byte
// first) read as one bit string, most significant bit of each byte first, in
// groups of 6 bits (the last one filled up with zero bits); a group g is the
// character codeOffset + g.
inline U64 WideCodeLength(U32 count)
{
    return (U64{count} * 16 + 5) / 6;
}
inline U64 WideTextLength(U32 count)
{
    return U64{count} + 2 + WideCodeLength(count) + 1;
}

// Hands the characters of that text to sink, one char at a time.
template <class Sink> void EncodeWideString(const WChar* pData, U32 count, U8 codeOffset, Sink&& sink)
{
    for (U32 i = 0; i < count; ++i)
    {
        const char low = static_cast<char>(pData[i] & 0xFF);
        sink(low != 0 ? low : PreviewPlaceholder);
    }
    sink(' ');
    sink('{');
    U32 bits = 0;
    U32 bitCount = 0;
    for (U32 i = 0; i < count; ++i)
    {
        const U32 character = pData[i];
        for (const U32 byte : {character & 0xFF, character >> 8})
        {
            bits = (bits << 8) | byte;
            bitCount += 8;
            while (bitCount >= 6)
            {
                bitCount -= 6;
                sink(static_cast<char>(codeOffset + ((bits >> bitCount) & 63)));
            }
        }
    }
    if (bitCount > 0)
        sink(static_cast<char>(codeOffset + ((bits << (6 - bitCount)) & 63)));
    sink('}');
}

// Finds the code in the stored text [pText, pText + length): after the last
// blank and the '{' that follows it, up to the final '}'. False when the text
// is not so shaped; hasBlank tells whether it holds a blank at all.
template <class C> bool FindWideCode(const C* pText, U32 length, U32& codeBegin, U32& codeLength, bool& hasBlank);
// The number of characters a code of codeLength characters holds.
inline U32 WideCountOfCode(U32 codeLength)
{
    return static_cast<U32>(U64{codeLength} * 6 / 16);
}
// Decodes the first count characters of the code into pTarget (not terminated).
template <class C> void DecodeWideString(const C* pCode, U32 count, U8 codeOffset, WChar* pTarget);
} // namespace Vimble::TextFormat
