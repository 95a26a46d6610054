#include "serialization/TextFormat.h"

#include "vimble/string/Zar.h"
#include "vimble/string/ZarNumber.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Vimble::TextFormat
{
namespace
{
// The float conversion's buffer: room for every value up to 1e64 with its
// sign, 65 integer digits, the point and 8 fractional digits.
constexpr U32 FloatTextSize = 80;
constexpr U32 F64Precision = 8;
constexpr U32 F32Precision = 6;
// Limits of the float parse, kept so that Zar::FromString never has to
// report: fractional digits and exponents within the F64 exponent range, and
// no value (nor fraction gathered as an integer) of 10^308 or more.
constexpr S64 MaxFractionDigits = 1022;
constexpr S64 MaxExponentMagnitude = 1022;
constexpr S64 MaxDecimalMagnitude = 308;

constexpr char BinOpening[] = " (BIN=";

template <class C> bool IsDigit(C c)
{
    return c >= C('0') && c <= C('9');
}

template <class C> const C* SkipBlanks(const C* p, const C* pEnd)
{
    while (p < pEnd && IsBlank(*p))
        ++p;
    return p;
}

template <class C> const C* TrimEnd(const C* pBegin, const C* pEnd)
{
    while (pEnd > pBegin && IsBlank(pEnd[-1]))
        --pEnd;
    return pEnd;
}

// Whether [p, pEnd) starts with word, letter case ignored when asked.
template <class C> bool StartsWith(const C* p, const C* pEnd, const char* word, bool ignoreCase)
{
    for (; *word != 0; ++word, ++p)
    {
        if (p == pEnd)
            return false;
        const C expected = C(static_cast<U8>(*word));
        if (ignoreCase ? Zar::ToLower(*p) != Zar::ToLower(expected) : *p != expected)
            return false;
    }
    return true;
}

void Append(ValueText& text, const char* pPart)
{
    const U32 length = Zar::StringLength(pPart);
    std::memcpy(text.m_Text + text.m_Length, pPart, length + 1);
    text.m_Length += length;
}

template <Zar::Integer Int> void FormatInteger(Int value, ValueText& text)
{
    Zar::ToString(value, text.m_Text, ValueTextSize);
    text.m_Length = Zar::StringLength(text.m_Text);
}

// Reads digits into an integer of type Int, refusing a number beyond it.
template <class Int, class C> bool ReadDigits(const C*& p, const C* pEnd, bool negative, Int& value)
{
    using Magnitude = std::make_unsigned_t<Int>;
    Magnitude limit = std::numeric_limits<Magnitude>::max();
    if constexpr (std::is_signed_v<Int>)
        limit = static_cast<Magnitude>(static_cast<Magnitude>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0));
    const C* const pFirst = p;
    Magnitude magnitude = 0;
    bool fits = true;
    for (; p < pEnd && IsDigit(*p); ++p)
    {
        const U32 digit = static_cast<U32>(*p - C('0'));
        if (magnitude > static_cast<Magnitude>((limit - digit) / 10))
            fits = false;
        else
            magnitude = static_cast<Magnitude>(magnitude * 10 + digit);
    }
    if (p == pFirst || !fits)
        return false;
    value = static_cast<Int>(negative ? static_cast<Magnitude>(Magnitude(0) - magnitude) : magnitude);
    return true;
}

template <class Int, class C> bool ParseInteger(const C* p, const C* pEnd, Int& value)
{
    value = 0;
    bool negative = false;
    if constexpr (std::is_signed_v<Int>)
    {
        while (p < pEnd && *p == C(' '))
            ++p;
        negative = p < pEnd && *p == C('-');
        p += negative ? 1 : 0;
    }
    return ReadDigits(p, pEnd, negative, value) && SkipBlanks(p, pEnd) == pEnd;
}

// The extent of a decimal number at p (blanks, sign, digits, point, digits,
// exponent), as Zar::FromString reads it; false, with pNumberEnd at p, when
// there is no digit or the number lies beyond the parse limits above.
template <class C> bool ScanDecimal(const C* p, const C* pEnd, const C*& pNumberEnd)
{
    pNumberEnd = p;
    while (p < pEnd && *p == C(' '))
        ++p;
    if (p < pEnd && (*p == C('+') || *p == C('-')))
        ++p;
    const C* const pInteger = p;
    while (p < pEnd && IsDigit(*p))
        ++p;
    const C* pSignificant = pInteger;
    while (pSignificant < p && *pSignificant == C('0'))
        ++pSignificant;
    const S64 integerDigits = p - pInteger;
    const S64 significantDigits = p - pSignificant;
    S64 fractionDigits = 0;
    S64 significantFractionDigits = 0;
    if (p < pEnd && *p == C('.'))
    {
        const C* const pFraction = ++p;
        while (p < pEnd && *p == C('0'))
            ++p;
        const C* const pSignificantFraction = p;
        while (p < pEnd && IsDigit(*p))
            ++p;
        fractionDigits = p - pFraction;
        significantFractionDigits = p - pSignificantFraction;
    }
    // The fraction's digits are gathered as one integer before they are scaled.
    if (integerDigits + fractionDigits == 0 || fractionDigits > MaxFractionDigits ||
        significantFractionDigits > MaxDecimalMagnitude)
        return false;
    S64 exponent = 0;
    if (p < pEnd && (*p == C('e') || *p == C('E')))
    {
        const C* q = p + 1;
        const bool negativeExponent = q < pEnd && *q == C('-');
        if (q < pEnd && (*q == C('+') || *q == C('-')))
            ++q;
        if (q < pEnd && IsDigit(*q))
        {
            for (; q < pEnd && IsDigit(*q); ++q)
            {
                if (exponent <= MaxExponentMagnitude)
                    exponent = exponent * 10 + (*q - C('0'));
            }
            if (exponent > MaxExponentMagnitude)
                return false;
            exponent = negativeExponent ? -exponent : exponent;
            p = q;
        }
    }
    if (significantDigits + exponent > MaxDecimalMagnitude)
        return false;
    pNumberEnd = p;
    return true;
}

// A decimal text or one of the words of FormatValue at p, then blanks.
// "toobig" stands for no value of its own (0): only a BIN part after it
// gives one, which bitsNeeded asks for.
template <class C> bool ReadDecimal(const C*& p, const C* pEnd, F64& value, bool& bitsNeeded)
{
    value = 0;
    bitsNeeded = false;
    p = SkipBlanks(p, pEnd);
    struct Word
    {
        const char* m_pText;
        F64 m_Value;
    };
    constexpr F64 Infinity = std::numeric_limits<F64>::infinity();
    // "+inf" before "inf"; "nan" as Zar::FromString gives it.
    const Word words[] = {{"nan", std::bit_cast<F64>(U64{0x7FFFFFFFFFFFFFFF})},
                          {"+inf", Infinity},
                          {"-inf", -Infinity},
                          {"inf", Infinity},
                          {"toobig", 0.0}};
    for (const Word& word : words)
    {
        if (StartsWith(p, pEnd, word.m_pText, false))
        {
            p = SkipBlanks(p + Zar::StringLength(word.m_pText), pEnd);
            value = word.m_Value;
            bitsNeeded = word.m_pText[0] == 't';
            return true;
        }
    }
    const C* pNumberEnd = p;
    if (!ScanDecimal(p, pEnd, pNumberEnd))
        return false;
    // The text may go on past pEnd (an array element ends at its ','), but a
    // number never reaches past pNumberEnd.
    Zar::FromString(p, value);
    p = SkipBlanks(pNumberEnd, pEnd);
    return true;
}

// "(BIN=" digits ")" at p: the bits of the double. bits is 0 when no digit.
template <class C> bool ReadBinPart(const C*& p, const C* pEnd, U64& bits)
{
    bits = 0;
    ++p; // '('
    if (!StartsWith(p, pEnd, "BIN=", false))
    {
        while (p < pEnd && !IsDigit(*p)) // as the older readers do: the next number
            ++p;
        ReadDigits(p, pEnd, false, bits);
        return false;
    }
    p += 4;
    const bool digits = ReadDigits(p, pEnd, false, bits);
    const bool closed = p < pEnd && *p == C(')');
    p += closed ? 1 : 0;
    return digits && closed;
}

template <class C> bool ParseF64(const C* p, const C* pEnd, F64& value)
{
    bool bitsNeeded = false;
    bool exact = ReadDecimal(p, pEnd, value, bitsNeeded);
    if (p < pEnd && *p == C('('))
    {
        U64 bits = 0;
        exact = ReadBinPart(p, pEnd, bits) && exact;
        value = std::bit_cast<F64>(bits);
    }
    else
    {
        exact = exact && !bitsNeeded;
    }
    return exact && SkipBlanks(p, pEnd) == pEnd;
}

// The F32 nearest value; beyond the F32 range, the infinity of its sign.
F32 NarrowToF32(F64 value)
{
    if (std::isnan(value) || std::fabs(value) <= std::numeric_limits<F32>::max())
        return static_cast<F32>(value);
    return value < 0 ? -std::numeric_limits<F32>::infinity() : std::numeric_limits<F32>::infinity();
}

template <class C> bool ParseBool(const C* p, const C* pEnd, Bool& value, BoolRule rule)
{
    p = SkipBlanks(p, pEnd);
    const bool isTrue = StartsWith(p, pEnd, "TRUE", true);
    const bool isFalse = StartsWith(p, pEnd, "FALSE", true);
    if (rule == BoolRule::TrueUnlessFalse)
        value = !isFalse && p < pEnd; // an empty text (the data ended) reads as false
    else
        value = isTrue;
    p += isTrue ? 4 : (isFalse ? 5 : 0);
    return (isTrue || isFalse) && SkipBlanks(p, pEnd) == pEnd;
}

template <class F> auto BitsOf(F value)
{
    if constexpr (sizeof(F) == sizeof(U32))
        return std::bit_cast<U32>(value);
    else
        return std::bit_cast<U64>(value);
}

// Appends the BIN part unless the text reads back to the value bit for bit.
template <class F> void FormatFloat(F value, U32 precision, ValueText& text)
{
    Zar::ToString(value, text.m_Text, FloatTextSize, precision);
    text.m_Length = Zar::StringLength(text.m_Text);
    F readBack = 0;
    if (ParseValue(text.m_Text, text.m_Text + text.m_Length, readBack, BoolRule::FalseUnlessTrue) &&
        !std::isnan(value) && BitsOf(readBack) == BitsOf(value))
        return;
    char bits[Zar::IntegerTextSize];
    Zar::ToString(std::bit_cast<U64>(static_cast<F64>(value)), bits, sizeof bits);
    Append(text, BinOpening);
    Append(text, bits);
    Append(text, ")");
}
} // namespace

void FormatVersion(U8 version, U32 dataVersion, char (&text)[VersionTextSize])
{
    Zar::ToString(version, text, VersionTextSize);
    const U32 length = Zar::StringLength(text);
    text[length] = '.';
    Zar::ToString(dataVersion, text + length + 1, VersionTextSize - length - 1);
}

void FormatValue(Bool value, ValueText& text)
{
    text.m_Length = 0;
    text.m_Text[0] = 0;
    Append(text, value ? "TRUE" : "FALSE");
}

void FormatValue(F64 value, ValueText& text)
{
    FormatFloat(value, F64Precision, text);
}

void FormatValue(F32 value, ValueText& text)
{
    FormatFloat(value, F32Precision, text);
}

void FormatValue(S64 value, ValueText& text)
{
    FormatInteger(value, text);
}

void FormatValue(U64 value, ValueText& text)
{
    FormatInteger(value, text);
}

void FormatValue(S32 value, ValueText& text)
{
    FormatInteger(value, text);
}

void FormatValue(U32 value, ValueText& text)
{
    FormatInteger(value, text);
}

void FormatValue(S16 value, ValueText& text)
{
    FormatInteger(value, text);
}

void FormatValue(U16 value, ValueText& text)
{
    FormatInteger(value, text);
}

void FormatValue(S8 value, ValueText& text)
{
    FormatInteger(value, text);
}

void FormatValue(U8 value, ValueText& text)
{
    FormatInteger(value, text);
}

template <class C, class T> bool ParseValue(const C* pBegin, const C* pEnd, T& value, BoolRule rule)
{
    if constexpr (std::is_same_v<T, Bool>)
    {
        return ParseBool(pBegin, pEnd, value, rule);
    }
    else if constexpr (std::is_same_v<T, F64>)
    {
        return ParseF64(pBegin, pEnd, value);
    }
    else if constexpr (std::is_same_v<T, F32>)
    {
        F64 wide = 0;
        const bool exact = ParseF64(pBegin, pEnd, wide);
        value = NarrowToF32(wide);
        return exact;
    }
    else
    {
        return ParseInteger(pBegin, pEnd, value);
    }
}

template <class C> bool OpenArray(const C*& pCursor, const C* pEnd)
{
    pCursor = SkipBlanks(pCursor, pEnd);
    if (pCursor == pEnd || *pCursor != C('{'))
        return false;
    ++pCursor;
    return true;
}

template <class C>
ElementScan NextElement(const C*& pCursor, const C* pEnd, const C*& pElementBegin, const C*& pElementEnd)
{
    while (pCursor < pEnd && (IsBlank(*pCursor) || *pCursor == C(',')))
        ++pCursor;
    if (pCursor == pEnd)
        return ElementScan::EndOfText;
    if (*pCursor == C('}'))
        return ElementScan::Closed;
    pElementBegin = pCursor;
    while (pCursor < pEnd && *pCursor != C(',') && *pCursor != C('}'))
        ++pCursor;
    pElementEnd = TrimEnd(pElementBegin, pCursor);
    return ElementScan::Element;
}

template <class C> bool EndsInsideArray(const C* pBegin, const C* pEnd)
{
    pEnd = TrimEnd(pBegin, pEnd);
    return pEnd > pBegin && (pEnd[-1] == C(',') || pEnd[-1] == C('{'));
}

template <class C> bool FindWideCode(const C* pText, U32 length, U32& codeBegin, U32& codeLength, bool& hasBlank)
{
    U32 blank = length;
    while (blank > 0 && pText[blank - 1] != C(' '))
        --blank;
    hasBlank = blank > 0;
    // blank is one past the last blank: "{" there, "}" last.
    if (!hasBlank || blank + 1 >= length || pText[blank] != C('{') || pText[length - 1] != C('}'))
        return false;
    codeBegin = blank + 1;
    codeLength = length - 1 - codeBegin;
    return true;
}

template <class C> void DecodeWideString(const C* pCode, U32 count, U8 codeOffset, WChar* pTarget)
{
    U32 bits = 0;
    U32 bitCount = 0;
    U32 bytes = 0;
    U32 low = 0;
    for (U32 produced = 0; produced < count; ++pCode)
    {
        bits = (bits << 6) | ((static_cast<U32>(*pCode) - codeOffset) & 63);
        bitCount += 6;
        if (bitCount < 8)
            continue;
        bitCount -= 8;
        const U32 byte = (bits >> bitCount) & 0xFF;
        if (bytes++ % 2 == 0)
        {
            low = byte;
            continue;
        }
        pTarget[produced++] = static_cast<WChar>(low | (byte << 8));
    }
}

#define VIMBLE_TEXT_FORMAT_INSTANCES(C)                                                                                \
    template bool ParseValue(const C*, const C*, Bool&, BoolRule);                                                     \
    template bool ParseValue(const C*, const C*, F64&, BoolRule);                                                      \
    template bool ParseValue(const C*, const C*, F32&, BoolRule);                                                      \
    template bool ParseValue(const C*, const C*, S64&, BoolRule);                                                      \
    template bool ParseValue(const C*, const C*, U64&, BoolRule);                                                      \
    template bool ParseValue(const C*, const C*, S32&, BoolRule);                                                      \
    template bool ParseValue(const C*, const C*, U32&, BoolRule);                                                      \
    template bool ParseValue(const C*, const C*, S16&, BoolRule);                                                      \
    template bool ParseValue(const C*, const C*, U16&, BoolRule);                                                      \
    template bool ParseValue(const C*, const C*, S8&, BoolRule);                                                       \
    template bool ParseValue(const C*, const C*, U8&, BoolRule);                                                       \
    template bool OpenArray(const C*&, const C*);                                                                      \
    template ElementScan NextElement(const C*&, const C*, const C*&, const C*&);                                       \
    template bool EndsInsideArray(const C*, const C*);                                                                 \
    template bool FindWideCode(const C*, U32, U32&, U32&, bool&);                                                      \
    template void DecodeWideString(const C*, U32, U8, WChar*);

VIMBLE_TEXT_FORMAT_INSTANCES(char)
VIMBLE_TEXT_FORMAT_INSTANCES(WChar)
#undef VIMBLE_TEXT_FORMAT_INSTANCES
} // namespace Vimble::TextFormat
