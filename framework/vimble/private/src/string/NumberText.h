// Number-to-text conversions used by the formatter (StrFormat.cpp): integers
// in a radix, and doubles in fixed notation through a table of powers of ten
// with a fixed bias of one tenth of the last digit, then truncation. Private
// to the string area; header-only, one body for 8-bit and 16-bit characters.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Types.h"

#include <cmath>

namespace Vimble::Zar::NumberText
{
// Longest integer text, sign included.
constexpr U32 MaxIntegerLength = 64;

// 10^0 .. 10^64; its size bounds the precision of floating-point text.
inline constexpr F64 g_PowerMap[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12,
                                     1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25,
                                     1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38,
                                     1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51,
                                     1e52, 1e53, 1e54, 1e55, 1e56, 1e57, 1e58, 1e59, 1e60, 1e61, 1e62, 1e63, 1e64};
constexpr U32 PowerCount = sizeof g_PowerMap / sizeof g_PowerMap[0];

// Entry p is added to a value printed with precision p: 10^-(p + 1), and 0 for p = 64.
inline constexpr F64 g_PrecisionBias[PowerCount] = {
    1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13,
    1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22, 1e-23, 1e-24, 1e-25, 1e-26,
    1e-27, 1e-28, 1e-29, 1e-30, 1e-31, 1e-32, 1e-33, 1e-34, 1e-35, 1e-36, 1e-37, 1e-38, 1e-39,
    1e-40, 1e-41, 1e-42, 1e-43, 1e-44, 1e-45, 1e-46, 1e-47, 1e-48, 1e-49, 1e-50, 1e-51, 1e-52,
    1e-53, 1e-54, 1e-55, 1e-56, 1e-57, 1e-58, 1e-59, 1e-60, 1e-61, 1e-62, 1e-63, 1e-64, 0.0};

// Writes value in radix (2..36, lower-case digits) and a terminator; target
// holds at least MaxIntegerLength + 1 characters. Returns the length.
template <typename CharT> U32 UnsignedToText(U64 value, CharT* target, U32 radix)
{
    VIMBLE_ASSERT_MSG(radix > 1, "Cannot convert in base smaller than 2 (binary)");
    if (radix < 2)
        radix = 10;
    U32 length = 0;
    do
    {
        const U32 digit = static_cast<U32>(value % radix);
        target[length++] = static_cast<CharT>(digit < 10 ? '0' + digit : 'a' + (digit - 10));
        value /= radix;
    } while (value != 0 && length < MaxIntegerLength);
    for (U32 i = 0, j = length - 1; i < j; ++i, --j)
    {
        const CharT c = target[i];
        target[i] = target[j];
        target[j] = c;
    }
    target[length] = 0;
    return length;
}

namespace Detail
{
// value / power truncated toward zero and kept within 0..9.
inline U32 DigitOf(F64 value, F64 power)
{
    const F64 quotient = value / power;
    if (!(quotient >= 1.0))
        return 0;
    return quotient >= 9.0 ? 9u : static_cast<U32>(quotient);
}

template <typename CharT> U32 WriteWord(CharT* target, U32 bufferSize, const char* word, U32 length)
{
    if (bufferSize <= length)
        return 0;
    for (U32 i = 0; i < length; ++i)
        target[i] = static_cast<CharT>(word[i]);
    target[length] = 0;
    return length;
}
} // namespace Detail

// Writes value in fixed notation with precision digits after the point, never
// an exponent: "nan", "+inf", "-inf", or "toobig" above 1e64. Unless
// keepTrailingZeros, trailing zeros go but one digit after the point stays.
// A buffer too small for the digits gives an empty text (after a sign when
// one fits). Returns the number of characters written before the terminator.
template <typename CharT>
U32 FloatToText(F64 value, CharT* target, U32 bufferSize, U32 precision, bool keepTrailingZeros)
{
    if (std::isnan(value))
        return Detail::WriteWord(target, bufferSize, "nan", 3);
    if (std::isinf(value))
        return Detail::WriteWord(target, bufferSize, value < 0 ? "-inf" : "+inf", 4);
    if (std::fabs(value) > g_PowerMap[PowerCount - 1])
        return Detail::WriteWord(target, bufferSize, "toobig", 6);
    if (precision >= PowerCount)
    {
        ReportAssert("(U32)Precision < VIMBLE_ARRAY_NELEMENT(Private::g_powerMap)", "", __FILE__, __LINE__, 0);
        return Detail::WriteWord(target, bufferSize, "", 0);
    }
    if (bufferSize == 0)
        return 0;

    const bool negative = value < 0;
    const F64 adjusted = std::fabs(value) + g_PrecisionBias[precision];
    U32 integerDigits = 0;
    while (integerDigits < PowerCount && g_PowerMap[integerDigits] <= adjusted)
        ++integerDigits;

    S64 room = S64{bufferSize} - 2 - (integerDigits == 0 ? 1 : 0);
    U32 length = 0;
    if (negative && room > 0)
    {
        target[length++] = '-';
        --room;
    }
    if (room <= 0 || S64{integerDigits} + precision > room)
    {
        target[length] = 0;
        return length;
    }

    F64 remaining = adjusted;
    F64 integerPart = 0.0;
    for (U32 k = integerDigits; k-- > 0;)
    {
        const U32 digit = Detail::DigitOf(remaining, g_PowerMap[k]);
        target[length++] = static_cast<CharT>('0' + digit);
        remaining -= digit * g_PowerMap[k];
        integerPart += digit * g_PowerMap[k];
    }
    if (integerDigits == 0)
        target[length++] = '0';
    if (precision > 0)
        target[length++] = '.';

    F64 fraction = (adjusted - integerPart) * g_PowerMap[precision];
    for (U32 k = precision; k-- > 0;)
    {
        const U32 digit = Detail::DigitOf(fraction, g_PowerMap[k]);
        target[length++] = static_cast<CharT>('0' + digit);
        fraction -= digit * g_PowerMap[k];
    }

    if (!keepTrailingZeros)
    {
        for (U32 removable = precision > 0 ? precision - 1 : 0; removable > 0 && target[length - 1] == '0'; --removable)
            --length;
    }
    target[length] = 0;
    return length;
}
} // namespace Vimble::Zar::NumberText
