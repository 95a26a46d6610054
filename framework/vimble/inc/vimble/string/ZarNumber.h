// Number and text conversion of namespace Vimble::Zar: integers to text in any
// radix and back from decimal or hexadecimal text, 32-bit and 64-bit
// floating-point values to fixed-point text and back, for narrow and wide
// texts. The formatter and the text serializers build and read their numbers
// with it. No allocation, no C run-time formatting or parsing; any thread.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"
#include "vimble/string/Zar.h"

#include <concepts>
#include <limits>
#include <type_traits>

namespace Vimble::Zar
{
// The integer types that convert: 8 to 64 bits, signed or unsigned.
template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, WChar> &&
                  !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char32_t>;

// Characters an integer text may need, terminator included: a sign and 64
// binary digits.
constexpr U32 IntegerTextSize = 1 + 64 + 1;

// The largest precision of floating-point text.
constexpr U32 MaxFloatPrecision = 64;

// What the integer FromString reads. Blanks are the character ' ' only.
enum class IntegerSyntax : U8
{
    Decimal,              // signed types: blanks, one optional '-', digits; unsigned types: digits only
    Hexadecimal,          // blanks, an optional "0x" or "0X", hexadecimal digits of either case
    DecimalOrHexadecimal, // blanks, then hexadecimal digits after "0x" or "0X", else decimal digits (no sign)
};

namespace Private
{
template <TextChar C> const C* SkipBlanks(const C* text)
{
    while (*text == C(' '))
        ++text;
    return text;
}

template <TextChar C> U32 DecimalDigitValue(C c)
{
    return IsDigit(c) ? static_cast<U32>(c - C('0')) : 10;
}

// 0-15 for a hexadecimal digit of either case, 16 for anything else.
template <TextChar C> U32 HexDigitValue(C c)
{
    if (!IsHexDigit(c))
        return 16;
    const C lower = ToLower(c);
    return lower >= C('a') ? static_cast<U32>(lower - C('a') + 10) : static_cast<U32>(lower - C('0'));
}
} // namespace Private

// Writes value in radix (digits past '9' are 'a', 'b', ...) and returns
// target. The text is cut to bufferSize - 1 characters and terminated; with
// a bufferSize of 0 nothing is written. A radix below 2 is reported and
// gives an empty text.
template <Integer Int, TextChar C> C* ToString(Int value, C* target, U32 bufferSize, U8 radix = 10)
{
    VIMBLE_ASSERT(target);
    VIMBLE_ASSERT_MSG(radix > 1, "Cannot convert in base smaller than 2 (binary)");
    if (!target || bufferSize == 0)
        return target;
    if (radix < 2)
    {
        target[0] = C(0);
        return target;
    }

    using Magnitude = std::make_unsigned_t<Int>;
    Magnitude magnitude = static_cast<Magnitude>(value);
    bool negative = false;
    if constexpr (std::is_signed_v<Int>)
    {
        negative = value < 0;
        if (negative)
            magnitude = static_cast<Magnitude>(Magnitude(0) - magnitude);
    }

    // Built from the end, without the terminator.
    constexpr U32 capacity = IntegerTextSize - 1;
    C text[capacity];
    U32 first = capacity;
    do
    {
        const U32 digit = static_cast<U32>(magnitude % radix);
        text[--first] = digit < 10 ? C('0' + digit) : C('a' + (digit - 10));
        magnitude = static_cast<Magnitude>(magnitude / radix);
    } while (magnitude != 0);
    if (negative)
        text[--first] = C('-');

    const U32 length = capacity - first;
    const U32 count = length < bufferSize ? length : bufferSize - 1;
    for (U32 i = 0; i < count; ++i)
        target[i] = text[first + i];
    target[count] = C(0);
    return target;
}

// Reads an integer in the given syntax and returns the position of the first
// character that is not part of it. value is 0 when there is no digit. A
// number out of the range of Int is reported and gives 0; in hexadecimal the
// range is every bit pattern of Int ("ffffffff" reads -1 into an S32).
template <Integer Int, TextChar C>
const C* FromString(const C* text, Int& value, IntegerSyntax syntax = IntegerSyntax::Decimal)
{
    value = 0;
    VIMBLE_ASSERT(text);
    if (!text)
        return text;

    using Magnitude = std::make_unsigned_t<Int>;
    constexpr bool isSigned = std::is_signed_v<Int>;
    bool negative = false;
    bool hexadecimal = syntax == IntegerSyntax::Hexadecimal;
    if (syntax != IntegerSyntax::Decimal || isSigned)
        text = Private::SkipBlanks(text);
    if (syntax == IntegerSyntax::Decimal)
    {
        negative = isSigned && *text == C('-');
        text += negative ? 1 : 0;
    }
    else if (text[0] == C('0') && (text[1] == C('x') || text[1] == C('X')))
    {
        hexadecimal = true;
        text += 2;
    }

    // The largest magnitude that fits: a negative value reaches one further.
    Magnitude limit = std::numeric_limits<Magnitude>::max();
    if (isSigned && !hexadecimal)
        limit = static_cast<Magnitude>(static_cast<Magnitude>(std::numeric_limits<Int>::max()) + (negative ? 1 : 0));
    const U32 radix = hexadecimal ? 16 : 10;

    Magnitude magnitude = 0;
    bool fits = true;
    for (;; ++text)
    {
        const U32 digit = hexadecimal ? Private::HexDigitValue(*text) : Private::DecimalDigitValue(*text);
        if (digit >= radix)
            break;
        if (magnitude > (limit - digit) / radix)
            fits = false;
        else
            magnitude = static_cast<Magnitude>(magnitude * radix + digit);
    }
    VIMBLE_ASSERT_MSG(fits, "Number out of the range of its type");
    if (fits)
        value = static_cast<Int>(negative ? static_cast<Magnitude>(Magnitude(0) - magnitude) : magnitude);
    return text;
}

// Writes value in fixed notation with precision digits after the point and
// returns target: "nan", "+inf", "-inf", or "toobig" above 1e64. A digit is
// printed rounded up only when the next one is 9 (a bias of one tenth of the
// last digit's unit, then truncation). Unless keepTrailingZeros is set,
// trailing zeros go but one digit stays after the point. When the text does
// not fit in bufferSize characters, an empty text is written (after a sign
// when one fits). A precision above 64 is reported and taken as 64. The
// 32-bit forms compute in single precision.
char* ToString(F32 value, char* target, U32 bufferSize, U32 precision = 6, bool keepTrailingZeros = false);
WChar* ToString(F32 value, WChar* target, U32 bufferSize, U32 precision = 6, bool keepTrailingZeros = false);
char* ToString(F64 value, char* target, U32 bufferSize, U32 precision = 8, bool keepTrailingZeros = false);
WChar* ToString(F64 value, WChar* target, U32 bufferSize, U32 precision = 8, bool keepTrailingZeros = false);

// Reads a floating-point value after blanks: "nan", "inf", "+inf", "-inf", or
// an optional sign, digits, an optional '.' and digits, and an optional
// exponent ('e' or 'E', an optional sign, digits). Returns the position after
// the characters used. Text without a digit, more fraction digits or a larger
// exponent than the type's limits (-126..127 for F32, -1022..1023 for F64),
// or a value too large for the type, is reported and gives 0.
const char* FromString(const char* text, F32& value);
const WChar* FromString(const WChar* text, F32& value);
const char* FromString(const char* text, F64& value);
const WChar* FromString(const WChar* text, F64& value);
} // namespace Vimble::Zar
