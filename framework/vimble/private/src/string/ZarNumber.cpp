#include "vimble/string/ZarNumber.h"

#include <bit>
#include <cmath>

namespace Vimble::Zar
{
namespace Private
{
// 10^0 to 10^64; its size bounds the precision of floating-point output.
constexpr F64 g_powerMap[MaxFloatPrecision + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16,
    1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33,
    1e34, 1e35, 1e36, 1e37, 1e38, 1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50,
    1e51, 1e52, 1e53, 1e54, 1e55, 1e56, 1e57, 1e58, 1e59, 1e60, 1e61, 1e62, 1e63, 1e64};
} // namespace Private

namespace
{
// Entry p is added to a value printed with precision p: 10^-(p + 1), one
// tenth of the unit of the last digit; 0 for precision 64.
constexpr F64 g_biasMap[MaxFloatPrecision + 1] = {
    1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13,
    1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22, 1e-23, 1e-24, 1e-25, 1e-26,
    1e-27, 1e-28, 1e-29, 1e-30, 1e-31, 1e-32, 1e-33, 1e-34, 1e-35, 1e-36, 1e-37, 1e-38, 1e-39,
    1e-40, 1e-41, 1e-42, 1e-43, 1e-44, 1e-45, 1e-46, 1e-47, 1e-48, 1e-49, 1e-50, 1e-51, 1e-52,
    1e-53, 1e-54, 1e-55, 1e-56, 1e-57, 1e-58, 1e-59, 1e-60, 1e-61, 1e-62, 1e-63, 1e-64, 0.0};

// Reports a failed check under the condition text given.
bool Check(bool passed, const char* condition, SourceLocation where = SourceLocation::Current())
{
    if (!passed)
        ReportAssert(condition, "", where.m_File, where.m_Line, 0);
    return passed;
}

// 10^k in the precision of F; infinity where F cannot hold it.
template <std::floating_point F> F PowerOfTen(U32 k)
{
    if (k > static_cast<U32>(std::numeric_limits<F>::max_exponent10))
        return std::numeric_limits<F>::infinity();
    return static_cast<F>(Private::g_powerMap[k]);
}

// The quotient truncated toward zero and kept within 0-9.
template <std::floating_point F> U32 DigitOf(F quotient)
{
    if (!(quotient > 0))
        return 0;
    return quotient >= 9 ? 9 : static_cast<U32>(quotient);
}

// Writes word when it fits with its terminator, an empty text otherwise.
template <TextChar C> C* WriteWord(C* target, U32 bufferSize, const char* word)
{
    const U32 length = StringLength(word);
    const U32 count = length < bufferSize ? length : 0;
    for (U32 i = 0; i < count; ++i)
        target[i] = C(word[i]);
    target[count] = C(0);
    return target;
}

template <std::floating_point F, TextChar C>
C* FloatToText(F value, C* target, U32 bufferSize, U32 precision, bool keepTrailingZeros)
{
    VIMBLE_ASSERT(target);
    if (!target || bufferSize == 0)
        return target;
    if (std::isnan(value))
        return WriteWord(target, bufferSize, "nan");
    if (std::isinf(value))
        return WriteWord(target, bufferSize, value < 0 ? "-inf" : "+inf");
    if (std::fabs(static_cast<F64>(value)) > Private::g_powerMap[MaxFloatPrecision])
        return WriteWord(target, bufferSize, "toobig");
    if (!Check(precision <= MaxFloatPrecision, "(U32)Precision < VIMBLE_ARRAY_NELEMENT(Private::g_powerMap)"))
        precision = MaxFloatPrecision;

    const bool negative = value < 0;
    const F adjusted = (negative ? -value : value) + static_cast<F>(g_biasMap[precision]);
    U32 integerDigits = 0;
    while (integerDigits <= MaxFloatPrecision && PowerOfTen<F>(integerDigits) <= adjusted)
        ++integerDigits;

    // Room for the digits: the point, the terminator and a leading '0' are
    // kept aside.
    S64 room = static_cast<S64>(bufferSize) - 2 - (integerDigits == 0 ? 1 : 0);
    U32 position = 0;
    if (negative && room > 0)
    {
        target[position++] = C('-');
        --room;
    }
    if (room <= 0 || static_cast<S64>(integerDigits) + precision > room)
    {
        target[position] = C(0);
        return target;
    }

    F remaining = adjusted;
    F integerPart = 0;
    for (U32 k = integerDigits; k-- > 0;)
    {
        const F power = PowerOfTen<F>(k);
        const U32 digit = DigitOf(remaining / power);
        target[position++] = C('0' + digit);
        remaining -= static_cast<F>(digit) * power;
        integerPart += static_cast<F>(digit) * power;
    }
    if (integerDigits == 0)
        target[position++] = C('0');

    if (precision > 0)
        target[position++] = C('.');
    F fraction = (adjusted - integerPart) * PowerOfTen<F>(precision);
    for (U32 k = precision; k-- > 0;)
    {
        const F power = PowerOfTen<F>(k);
        const U32 digit = DigitOf(fraction / power);
        target[position++] = C('0' + digit);
        fraction -= static_cast<F>(digit) * power;
    }

    if (!keepTrailingZeros)
    {
        for (U32 removable = precision > 0 ? precision - 1 : 0; removable > 0 && target[position - 1] == C('0');
             --removable)
            --position;
    }
    target[position] = C(0);
    return target;
}

// The position after word when text starts with it, else null.
template <TextChar C> const C* SkipWord(const C* text, const char* word)
{
    for (; *word != 0; ++word, ++text)
    {
        if (*text != C(*word))
            return nullptr;
    }
    return text;
}

// NaN with every exponent and mantissa bit set and the sign clear.
template <std::floating_point F> F QuietNan()
{
    if constexpr (sizeof(F) == sizeof(U32))
        return std::bit_cast<F>(U32(0x7FFFFFFF));
    else
        return std::bit_cast<F>(U64(0x7FFFFFFFFFFFFFFF));
}

template <std::floating_point F, S32 MinExponent, S32 MaxExponent, TextChar C>
const C* TextToFloat(const C* text, F& value)
{
    value = 0;
    if (!Check(text != nullptr, "String != 0"))
        return text;
    text = Private::SkipBlanks(text);

    if (const C* end = SkipWord(text, "nan"))
    {
        value = QuietNan<F>();
        return end;
    }
    for (const char* word : {"inf", "+inf", "-inf"})
    {
        if (const C* end = SkipWord(text, word))
        {
            value = word[0] == '-' ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
            return end;
        }
    }

    const bool negative = *text == C('-');
    if (*text == C('+') || *text == C('-'))
        ++text;
    F integerPart = 0;
    S64 integerDigits = 0;
    for (; IsDigit(*text); ++text, ++integerDigits)
        integerPart = integerPart * 10 + static_cast<F>(*text - C('0'));
    F fraction = 0;
    S64 fractionDigits = 0;
    if (*text == C('.'))
    {
        for (++text; IsDigit(*text); ++text, ++fractionDigits)
            fraction = fraction * 10 + static_cast<F>(*text - C('0'));
    }
    if (!Check(integerDigits + fractionDigits != 0, "num_digits != 0"))
        return text;

    // The exponent is used only when a digit follows its letter and sign.
    S64 powerOf10 = 0;
    if (*text == C('e') || *text == C('E'))
    {
        const C* exponent = text + 1;
        const bool negativeExponent = *exponent == C('-');
        if (*exponent == C('+') || *exponent == C('-'))
            ++exponent;
        if (IsDigit(*exponent))
        {
            for (; IsDigit(*exponent); ++exponent)
            {
                if (powerOf10 <= MaxExponent - MinExponent) // beyond any limit: stop growing
                    powerOf10 = powerOf10 * 10 + (*exponent - C('0'));
            }
            powerOf10 = negativeExponent ? -powerOf10 : powerOf10;
            text = exponent;
        }
    }

    bool inRange = Check(fractionDigits >= MinExponent, "exponent >= MinExponent");
    inRange = Check(fractionDigits <= MaxExponent, "exponent <= MaxExponent") && inRange;
    inRange = Check(powerOf10 >= MinExponent, "powerOf10 >= MinExponent") && inRange;
    inRange = Check(powerOf10 <= MaxExponent, "powerOf10 <= MaxExponent") && inRange;
    if (!inRange)
        return text;

    F result = negative ? -fraction : fraction;
    for (S64 i = 0; i < fractionDigits; ++i)
        result /= 10;
    result += negative ? -integerPart : integerPart;
    for (S64 i = 0; i < powerOf10; ++i)
        result *= 10;
    for (S64 i = powerOf10; i < 0; ++i)
        result /= 10;

    VIMBLE_ASSERT_MSG(std::isfinite(result), "Number out of the range of its type");
    if (std::isfinite(result))
        value = result;
    return text;
}
} // namespace

char* ToString(F32 value, char* target, U32 bufferSize, U32 precision, bool keepTrailingZeros)
{
    return FloatToText(value, target, bufferSize, precision, keepTrailingZeros);
}

WChar* ToString(F32 value, WChar* target, U32 bufferSize, U32 precision, bool keepTrailingZeros)
{
    return FloatToText(value, target, bufferSize, precision, keepTrailingZeros);
}

char* ToString(F64 value, char* target, U32 bufferSize, U32 precision, bool keepTrailingZeros)
{
    return FloatToText(value, target, bufferSize, precision, keepTrailingZeros);
}

WChar* ToString(F64 value, WChar* target, U32 bufferSize, U32 precision, bool keepTrailingZeros)
{
    return FloatToText(value, target, bufferSize, precision, keepTrailingZeros);
}

const char* FromString(const char* text, F32& value)
{
    return TextToFloat<F32, -126, 127>(text, value);
}

const WChar* FromString(const WChar* text, F32& value)
{
    return TextToFloat<F32, -126, 127>(text, value);
}

const char* FromString(const char* text, F64& value)
{
    return TextToFloat<F64, -1022, 1023>(text, value);
}

const WChar* FromString(const WChar* text, F64& value)
{
    return TextToFloat<F64, -1022, 1023>(text, value);
}
} // namespace Vimble::Zar
