#include "vimble/string/ZarNumber.h"

#include "support/RecordingAssertHandler.h"
#include "support/WideText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace Zar = Vimble::Zar;
using Vimble::F32;
using Vimble::F64;
using Vimble::S16;
using Vimble::S32;
using Vimble::S64;
using Vimble::S8;
using Vimble::U16;
using Vimble::U32;
using Vimble::U64;
using Vimble::U8;
using Vimble::WChar;
using VimbleTest::Wide;

namespace
{
constexpr U32 GuardSize = 96;

// Both widths of one conversion, made in buffers filled with '#' that must
// stay untouched from bufferSize on.
struct Converted
{
    std::string narrow;
    std::u16string wide;
    bool insideBuffer;
};

template <typename Convert> Converted ConvertBoth(U32 bufferSize, Convert convert)
{
    char narrow[GuardSize];
    WChar wide[GuardSize];
    std::fill(std::begin(narrow), std::end(narrow), '#');
    std::fill(std::begin(wide), std::end(wide), u'#');
    convert(narrow, wide, bufferSize);
    const bool inside = std::all_of(narrow + bufferSize, std::end(narrow), [](char c) { return c == '#'; }) &&
                        std::all_of(wide + bufferSize, std::end(wide), [](WChar c) { return c == u'#'; });
    return {std::string(narrow, std::find(narrow, std::end(narrow), '\0')),
            std::u16string(wide, std::find(wide, std::end(wide), u'\0')), inside};
}

template <typename Int> Converted IntegerText(Int value, U8 radix = 10, U32 bufferSize = GuardSize)
{
    return ConvertBoth(bufferSize,
                       [&](char* narrow, WChar* wide, U32 size)
                       {
                           EXPECT_EQ(Zar::ToString(value, narrow, size, radix), narrow);
                           EXPECT_EQ(Zar::ToString(value, wide, size, radix), wide);
                       });
}

template <typename Float>
Converted FloatText(Float value, U32 precision, bool keepTrailingZeros, U32 bufferSize = GuardSize)
{
    return ConvertBoth(bufferSize,
                       [&](char* narrow, WChar* wide, U32 size)
                       {
                           Zar::ToString(value, narrow, size, precision, keepTrailingZeros);
                           Zar::ToString(value, wide, size, precision, keepTrailingZeros);
                       });
}

void ExpectText(const Converted& converted, const std::string& expected)
{
    EXPECT_EQ(converted.narrow, expected);
    EXPECT_EQ(converted.wide, Wide(expected));
    EXPECT_TRUE(converted.insideBuffer);
}

// The conditions reported while running call.
template <typename Call> std::vector<std::string> ReportsOf(Call call)
{
    VimbleTest::RecordingAssertHandler recorder;
    call();
    return recorder.Conditions();
}

std::vector<std::string> Reports(const char* condition)
{
    return condition ? std::vector<std::string>{condition} : std::vector<std::string>{};
}
} // namespace

TEST(ZarNumberTest, IntegerToStringWritesAnyRadix)
{
    struct Case
    {
        Converted text;
        std::string expected;
    };
    const Case cases[] = {
        {IntegerText(255u, 16), "ff"},
        {IntegerText(S8(-5)), "-5"},
        {IntegerText(S8(-128)), "-128"},
        {IntegerText(U8(200)), "200"},
        {IntegerText(S16(-32768)), "-32768"},
        {IntegerText(U16(65535), 16), "ffff"},
        {IntegerText(std::numeric_limits<S32>::min()), "-2147483648"},
        {IntegerText(std::numeric_limits<S64>::min()), "-9223372036854775808"},
        {IntegerText(std::numeric_limits<U64>::max()), "18446744073709551615"},
        {IntegerText(std::numeric_limits<U64>::max(), 16), "ffffffffffffffff"},
        {IntegerText(std::numeric_limits<S64>::min(), 2), "-1" + std::string(63, '0')},
        {IntegerText(-255, 16), "-ff"},
        {IntegerText(5, 2), "101"},
        {IntegerText(8, 8), "10"},
        {IntegerText(35, 36), "z"},
        {IntegerText(0), "0"},
        {IntegerText(0, 2), "0"},
        {IntegerText(0u, 16), "0"},
        {IntegerText(S64(0), 36), "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        ExpectText(c.text, c.expected);
    }
}

TEST(ZarNumberTest, IntegerToStringCutsToItsBuffer)
{
    struct Case
    {
        S32 value;
        U32 bufferSize;
        const char* expected;
    };
    const Case cases[] = {
        {12345, 4, "123"}, {12345, 6, "12345"}, {12345, 5, "1234"}, {-5, 2, "-"}, {7, 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.bufferSize);
        ExpectText(IntegerText(c.value, 10, c.bufferSize), c.expected);
    }

    const Converted untouched = IntegerText(12345, 10, 0);
    EXPECT_EQ(untouched.narrow, std::string(GuardSize, '#'));
    EXPECT_TRUE(untouched.insideBuffer);
}

TEST(ZarNumberTest, IntegerToStringReportsARadixBelowTwo)
{
    VimbleTest::RecordingAssertHandler recorder;
    ExpectText(IntegerText(42, 1), "");
    ASSERT_EQ(recorder.Count(), 2u); // narrow and wide
    EXPECT_EQ(recorder.Records()[0].condition, "radix > 1");
    EXPECT_EQ(recorder.Records()[0].message, "Cannot convert in base smaller than 2 (binary)");
}

namespace
{
enum class IntegerType
{
    S8,
    U8,
    S32,
    U32,
    S64,
    U64
};

struct ParsedInteger
{
    S64 value; // the parsed value as S64 (a U64 above the S64 range wraps to negative)
    U32 consumed;
    std::vector<std::string> reports;
};

template <typename Int, typename C> ParsedInteger ParseAs(const std::basic_string<C>& text, Zar::IntegerSyntax syntax)
{
    ParsedInteger parsed{};
    Int value = 123;
    parsed.reports =
        ReportsOf([&] { parsed.consumed = U32(Zar::FromString(text.c_str(), value, syntax) - text.c_str()); });
    parsed.value = static_cast<S64>(value);
    return parsed;
}

template <typename C> ParsedInteger Parse(IntegerType type, const std::basic_string<C>& text, Zar::IntegerSyntax syntax)
{
    switch (type)
    {
    case IntegerType::S8:
        return ParseAs<S8>(text, syntax);
    case IntegerType::U8:
        return ParseAs<U8>(text, syntax);
    case IntegerType::S32:
        return ParseAs<S32>(text, syntax);
    case IntegerType::U32:
        return ParseAs<U32>(text, syntax);
    case IntegerType::S64:
        return ParseAs<S64>(text, syntax);
    case IntegerType::U64:
        return ParseAs<U64>(text, syntax);
    }
    return {};
}
} // namespace

TEST(ZarNumberTest, IntegerFromStringReadsEachSyntax)
{
    using enum Zar::IntegerSyntax;
    using T = IntegerType;
    const char* const outOfRange = "fits";
    struct Case
    {
        const char* text;
        Zar::IntegerSyntax syntax;
        IntegerType type;
        S64 expected;
        U32 consumed;
        const char* reported;
    };
    const Case cases[] = {
        // Decimal: blanks and one '-' for signed types, digits only for unsigned ones.
        {"-7", Decimal, T::S32, -7, 2, nullptr},
        {"-7", Decimal, T::U32, 0, 0, nullptr},
        {"  -12abc", Decimal, T::S32, -12, 5, nullptr},
        {"  12", Decimal, T::U32, 0, 0, nullptr},
        {"+5", Decimal, T::S32, 0, 0, nullptr},
        {"abc", Decimal, T::S32, 0, 0, nullptr},
        {"-abc", Decimal, T::S32, 0, 1, nullptr},
        {"", Decimal, T::U32, 0, 0, nullptr},
        {"007", Decimal, T::U32, 7, 3, nullptr},
        {"2147483647", Decimal, T::S32, 2147483647, 10, nullptr},
        {"-2147483648", Decimal, T::S32, -2147483648LL, 11, nullptr},
        {"2147483648", Decimal, T::S32, 0, 10, outOfRange},
        {"-2147483649", Decimal, T::S32, 0, 11, outOfRange},
        {"4294967295", Decimal, T::U32, 4294967295LL, 10, nullptr},
        {"4294967296", Decimal, T::U32, 0, 10, outOfRange},
        {"99999999999999999999x", Decimal, T::U32, 0, 20, outOfRange},
        {"127", Decimal, T::S8, 127, 3, nullptr},
        {"-128", Decimal, T::S8, -128, 4, nullptr},
        {"128", Decimal, T::S8, 0, 3, outOfRange},
        {"255", Decimal, T::U8, 255, 3, nullptr},
        {"256", Decimal, T::U8, 0, 3, outOfRange},
        {"-9223372036854775808", Decimal, T::S64, std::numeric_limits<S64>::min(), 20, nullptr},
        {"9223372036854775808", Decimal, T::S64, 0, 19, outOfRange},
        {"18446744073709551615", Decimal, T::U64, -1, 20, nullptr},
        {"18446744073709551616", Decimal, T::U64, 0, 20, outOfRange},
        // Hexadecimal: blanks, an optional prefix, digits of either case; every bit pattern fits.
        {" 0x1F", Hexadecimal, T::U32, 31, 5, nullptr},
        {"ff", Hexadecimal, T::U32, 255, 2, nullptr},
        {"0XaBg", Hexadecimal, T::U32, 171, 4, nullptr},
        {"g", Hexadecimal, T::U32, 0, 0, nullptr},
        {"ffffffff", Hexadecimal, T::S32, -1, 8, nullptr},
        {"ff", Hexadecimal, T::S8, -1, 2, nullptr},
        {"ffffffff", Hexadecimal, T::U32, 4294967295LL, 8, nullptr},
        {"100000000", Hexadecimal, T::U32, 0, 9, outOfRange},
        {"ffffffffffffffff", Hexadecimal, T::U64, -1, 16, nullptr},
        // Either: hexadecimal after the prefix, else decimal without sign.
        {"0x1F", DecimalOrHexadecimal, T::U32, 31, 4, nullptr},
        {" 0X10", DecimalOrHexadecimal, T::U32, 16, 5, nullptr},
        {" 42", DecimalOrHexadecimal, T::U32, 42, 3, nullptr},
        {"12abc", DecimalOrHexadecimal, T::U32, 12, 2, nullptr},
        {"abc", DecimalOrHexadecimal, T::U32, 0, 0, nullptr},
        {"-5", DecimalOrHexadecimal, T::S32, 0, 0, nullptr},
        {"2147483648", DecimalOrHexadecimal, T::S32, 0, 10, outOfRange},
        {"0xffffffff", DecimalOrHexadecimal, T::S32, -1, 10, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" syntax " << int(c.syntax) << " type " << int(c.type));
        for (const ParsedInteger& parsed :
             {Parse(c.type, std::string(c.text), c.syntax), Parse(c.type, Wide(c.text), c.syntax)})
        {
            EXPECT_EQ(parsed.value, c.expected);
            EXPECT_EQ(parsed.consumed, c.consumed);
            EXPECT_EQ(parsed.reports, Reports(c.reported));
        }
    }
}

// A wide character above 0xFF is no digit, whatever its low byte.
TEST(ZarNumberTest, WideIntegerDigitsAreLatinDigitsOnly)
{
    using enum Zar::IntegerSyntax;
    struct Case
    {
        std::u16string text;
        Zar::IntegerSyntax syntax;
        S64 expected;
        U32 consumed;
    };
    const Case cases[] = {
        {u"1\u0131", Decimal, 1, 1},
        {u"\u0661", Hexadecimal, 0, 0},
        {u"a\u0146", Hexadecimal, 10, 1},
        {u"7\uFF10", DecimalOrHexadecimal, 7, 1},
    };
    for (const Case& c : cases)
    {
        const ParsedInteger parsed = Parse(IntegerType::U32, c.text, c.syntax);
        EXPECT_EQ(parsed.value, c.expected);
        EXPECT_EQ(parsed.consumed, c.consumed);
    }
}

TEST(ZarNumberTest, FloatToStringWritesFixedNotation)
{
    constexpr F64 infinity = std::numeric_limits<F64>::infinity();
    struct Case
    {
        F64 value;
        U32 precision;
        bool keepTrailingZeros;
        U32 bufferSize;
        const char* expected;
    };
    const Case cases[] = {
        {1.5, 3, false, GuardSize, "1.5"},
        {1.5, 3, true, GuardSize, "1.500"},
        {2.0, 3, false, GuardSize, "2.0"},
        {0.25, 0, false, GuardSize, "0"},
        {0.25, 2, false, GuardSize, "0.25"},
        {-0.5, 2, false, GuardSize, "-0.5"},
        {0.0, 6, false, GuardSize, "0.0"},
        {-0.0, 6, false, GuardSize, "0.0"},
        {123.0, 0, false, GuardSize, "123"},
        {-42.125, 3, false, GuardSize, "-42.125"},
        {1234567.0, 2, false, GuardSize, "1234567.0"},
        // A bias of one tenth of the last digit, then truncation: no rounding to nearest.
        {0.96, 1, false, GuardSize, "0.9"},
        {0.3, 1, false, GuardSize, "0.3"},
        {0.99, 1, false, GuardSize, "1.0"},
        {9.995, 2, false, GuardSize, "9.99"},
        // Words.
        {std::nan(""), 3, false, 4, "nan"},
        {std::nan(""), 3, false, 3, ""},
        {infinity, 3, false, 5, "+inf"},
        {-infinity, 3, false, 5, "-inf"},
        {infinity, 3, false, 4, ""},
        {1e65, 3, false, 7, "toobig"},
        {-1e65, 3, false, 7, "toobig"},
        {1e65, 3, false, 6, ""},
        // The digits, point and terminator must fit, else an empty text (after a sign that fits).
        {123.5, 2, false, 7, "123.5"},
        {123.5, 2, false, 6, ""},
        {-123.5, 2, false, 8, "-123.5"},
        {-123.5, 2, false, 7, "-"},
        {0.5, 2, false, 5, "0.5"},
        {0.5, 2, false, 4, ""},
        {7.0, 0, false, 3, "7"},
        {7.0, 0, false, 2, ""},
        {7.0, 0, false, 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " precision " << c.precision
                                        << (c.keepTrailingZeros ? " kept" : "") << " in " << c.bufferSize);
        ExpectText(FloatText(c.value, c.precision, c.keepTrailingZeros, c.bufferSize), c.expected);
    }
}

TEST(ZarNumberTest, FloatToStringDefaultsAndSinglePrecision)
{
    struct Case
    {
        Converted text;
        const char* expected;
    };
    const Case cases[] = {
        {ConvertBoth(GuardSize,
                     [](char* narrow, WChar* wide, U32 size)
                     {
                         Zar::ToString(1.0 / 3.0, narrow, size);
                         Zar::ToString(1.0 / 3.0, wide, size);
                     }),
         "0.33333333"},
        {ConvertBoth(GuardSize,
                     [](char* narrow, WChar* wide, U32 size)
                     {
                         Zar::ToString(1.0f / 3.0f, narrow, size);
                         Zar::ToString(1.0f / 3.0f, wide, size);
                     }),
         "0.333333"},
        {FloatText(1.5f, 3, true), "1.500"},
        {FloatText(16777216.0f, 0, false), "16777216"},
        {FloatText(-0.96f, 1, false), "-0.9"},
        {FloatText(std::numeric_limits<F32>::infinity(), 1, false), "+inf"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        ExpectText(c.text, c.expected);
    }
}

TEST(ZarNumberTest, FloatToStringReportsAPrecisionAbove64)
{
    Converted text;
    EXPECT_EQ(ReportsOf([&] { text = FloatText(1.5, 65, false); }),
              std::vector<std::string>(2, "(U32)Precision < VIMBLE_ARRAY_NELEMENT(Private::g_powerMap)"));
    ExpectText(text, "1.5");
    EXPECT_EQ(FloatText(1.5, 64, true).narrow, "1.5" + std::string(63, '0'));
}

namespace
{
struct ParsedFloat
{
    F64 value;
    U32 consumed;
    std::vector<std::string> reports;
};

template <typename Float, typename C> ParsedFloat ParseFloat(const std::basic_string<C>& text)
{
    ParsedFloat parsed{};
    Float value = 123;
    parsed.reports = ReportsOf([&] { parsed.consumed = U32(Zar::FromString(text.c_str(), value) - text.c_str()); });
    parsed.value = value;
    return parsed;
}
} // namespace

TEST(ZarNumberTest, FloatFromStringReadsDecimalText)
{
    const std::string manyFractionDigits = "0." + std::string(1100, '1');
    struct Case
    {
        std::string text;
        bool single;
        F64 expected;
        U32 consumed;
        const char* reported;
    };
    const Case cases[] = {
        {"  -12.5e1", false, -125.0, 9, nullptr},
        {"1.e2", false, 100.0, 4, nullptr},
        {".5", false, 0.5, 2, nullptr},
        {"+3.25x", false, 3.25, 5, nullptr},
        {"2E+3", false, 2000.0, 4, nullptr},
        {"125e-2", false, 1.25, 6, nullptr},
        {"1e", false, 1.0, 1, nullptr},
        {"1e+", false, 1.0, 1, nullptr},
        {"7east", false, 7.0, 1, nullptr},
        {"abc", false, 0.0, 0, "num_digits != 0"},
        {"-", false, 0.0, 1, "num_digits != 0"},
        {".e5", false, 0.0, 1, "num_digits != 0"},
        {manyFractionDigits, false, 0.0, 1102, "exponent <= MaxExponent"},
        {"1e1024", false, 0.0, 6, "powerOf10 <= MaxExponent"},
        {"1e-1023", false, 0.0, 7, "powerOf10 >= MinExponent"},
        {"1e99999999999999999999", false, 0.0, 22, "powerOf10 <= MaxExponent"},
        {"1e22", false, 1e22, 4, nullptr},
        {"1e309", false, 0.0, 5, "std::isfinite(result)"},
        {"3.5", true, 3.5, 3, nullptr},
        {"1e128", true, 0.0, 5, "powerOf10 <= MaxExponent"},
        {"1e-127", true, 0.0, 6, "powerOf10 >= MinExponent"},
        {"1e100", true, 0.0, 5, "std::isfinite(result)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.text.substr(0, 30) << '"' << (c.single ? " as F32" : " as F64"));
        for (const ParsedFloat& parsed : c.single ? std::vector{ParseFloat<F32>(c.text), ParseFloat<F32>(Wide(c.text))}
                                                  : std::vector{ParseFloat<F64>(c.text), ParseFloat<F64>(Wide(c.text))})
        {
            if (c.single)
                EXPECT_FLOAT_EQ(static_cast<F32>(parsed.value), static_cast<F32>(c.expected));
            else
                EXPECT_DOUBLE_EQ(parsed.value, c.expected);
            EXPECT_EQ(parsed.consumed, c.consumed);
            EXPECT_EQ(parsed.reports, Reports(c.reported));
        }
    }
}

TEST(ZarNumberTest, FloatFromStringReadsTheWords)
{
    F64 value = 0;
    EXPECT_EQ(*Zar::FromString("  nanx", value), 'x');
    EXPECT_EQ(std::bit_cast<U64>(value), 0x7FFFFFFFFFFFFFFFull);

    F32 single = 0;
    EXPECT_EQ(*Zar::FromString(u"nan", single), u'\0');
    EXPECT_EQ(std::bit_cast<U32>(single), 0x7FFFFFFFu);

    struct Case
    {
        const char* text;
        F64 expected;
    };
    for (const Case& c : {Case{"inf", HUGE_VAL}, Case{"+inf", HUGE_VAL}, Case{"-inf", -HUGE_VAL}})
    {
        const ParsedFloat parsed = ParseFloat<F64>(std::string(c.text));
        EXPECT_EQ(parsed.value, c.expected) << c.text;
        EXPECT_EQ(parsed.consumed, std::string(c.text).size()) << c.text;
        EXPECT_TRUE(parsed.reports.empty()) << c.text;
    }
}

TEST(ZarNumberTest, FloatFromStringReportsANullText)
{
    F64 value = 5;
    EXPECT_EQ(ReportsOf([&] { EXPECT_EQ(Zar::FromString(static_cast<const char*>(nullptr), value), nullptr); }),
              Reports("String != 0"));
    EXPECT_EQ(value, 0.0);
}

// Wide characters above 0xFF are no digits (U+0131 ends the number).
TEST(ZarNumberTest, WideFloatDigitsAreLatinDigitsOnly)
{
    const ParsedFloat parsed = ParseFloat<F64>(std::u16string(u"2.5\u0131"));
    EXPECT_EQ(parsed.value, 2.5);
    EXPECT_EQ(parsed.consumed, 3u);
}
