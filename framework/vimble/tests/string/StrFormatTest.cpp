#include "vimble/string/StrFormat.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace
{
using Vimble::U32;
using Vimble::U64;
using Vimble::WChar;

template <typename... Args> std::string Format(const char* format, Args... args)
{
    char buffer[512];
    const U32 length = Vimble::Zar::FormatBuffer(buffer, sizeof buffer, format, args...);
    EXPECT_EQ(length, std::strlen(buffer)) << format;
    return buffer;
}

template <typename... Args> std::u16string WideFormat(const WChar* format, Args... args)
{
    WChar buffer[512];
    const U32 length = Vimble::Zar::FormatBuffer(buffer, 512, format, args...);
    const std::u16string text(buffer);
    EXPECT_EQ(length, text.size());
    return text;
}

struct Case
{
    const char* m_Format;
    std::string m_Actual;
    std::string m_Expected;
};

template <typename... Args> Case Expect(std::string expected, const char* format, Args... args)
{
    return {format, Format(format, args...), std::move(expected)};
}

void CheckAll(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(c.m_Actual, c.m_Expected) << "format \"" << c.m_Format << "\"";
}

// Column by column, as the matrices store them.
const float g_Matrix22[] = {1, 3, 2, 4};
const double g_Matrix22d[] = {1, 3, 2, 4};
const float g_Matrix33[] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
const float g_Matrix34[] = {1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12};
const double g_Matrix34d[] = {1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12};
const double g_Matrix44d[] = {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16};
const float g_Vector2[] = {1.5f, -2.0f};
const float g_Vector3[] = {1, 2, 3};
const float g_Vector4[] = {1, 2, 3, 4};
const double g_Vector2d[] = {0.5, 2.0};
const float g_Quaternion[] = {0, 0, 0, 1};
const double g_Quaterniond[] = {0, 0, 0, 1};
} // namespace

TEST(StrFormatTest, IntegerConversions)
{
    CheckAll({
        Expect("-0042", "%05d", -42),
        Expect("+5", "%+d", 5),
        Expect(" 5", "% d", 5),
        Expect("+5", "%+ d", 5),
        Expect("-5", "% d", -5),
        Expect("", "%.0d", 0),
        Expect("", "%.d", 0),
        Expect("+", "%+.0d", 0),
        Expect("0", "%#x", 0),
        Expect("0xff", "%#x", 255),
        Expect("0XFF", "%#X", 255),
        Expect("010", "%#o", 8),
        Expect("0", "%#o", 0),
        Expect("0", "%#.0o", 0),
        Expect("00010", "%#.5o", 8),
        Expect("-007", "%.3d", -7),
        Expect("  007", "%5.3d", 7),
        Expect("00000005", "%08.3d", 5),
        Expect("-0000005", "%08.3d", -5),
        Expect("0x0000ff", "%#08x", 255),
        Expect("    42", "%6d", 42),
        Expect("42    |", "%-6d|", 42),
        Expect("42   |", "%-05d|", 42),
        Expect("00a", "%.3x", 10),
        Expect("BEEF", "%X", 0xBEEFu),
        Expect("10", "%o", 8u),
        Expect("4294967295", "%u", 4294967295u),
        Expect("-2147483648", "%d", INT_MIN),
        Expect("-9223372036854775808", "%lld", LLONG_MIN),
        Expect("18446744073709551615", "%llu", ULLONG_MAX),
        Expect("ffffffffffffffff", "%llx", ULLONG_MAX),
        Expect("-5", "%ld", Vimble::S32{-5}),
        Expect("deadbeef", "%lx", Vimble::U32{0xDEADBEEF}),
        Expect("-3", "%D", Vimble::S32{-3}),
        Expect("10", "%O", Vimble::U32{8}),
        Expect("7", "%U", Vimble::U32{7}),
        Expect("12", "%i", 12),
        Expect("300", "%hd", 300),
        Expect("1000", "%'d", 1000),
        Expect("   42", "%*d", 5, 42),
        Expect("42   |", "%*d|", -5, 42),
        Expect("007", "%.*d", 3, 7),
        Expect("0", "%.*d", -1, 0),
    });
}

TEST(StrFormatTest, PointerConversion)
{
    CheckAll({
        Expect("00000000", "%p", static_cast<void*>(nullptr)),
        Expect("00ABCDEF", "%p", reinterpret_cast<void*>(std::uintptr_t{0xABCDEF})),
        Expect("  00ABCDEF", "%10p", reinterpret_cast<void*>(std::uintptr_t{0xABCDEF})),
        Expect("00ABCDEF", "%llp", reinterpret_cast<void*>(std::uintptr_t{0xABCDEF})),
    });
}

TEST(StrFormatTest, CharacterStringAndPercent)
{
    const char unterminated[2] = {'x', 'y'};
    CheckAll({
        Expect("A   |", "%-4c|", 'A'),
        Expect("  z", "%03c", 'z'),
        Expect("    %", "%5%"),
        Expect("%  |", "%-3%|"),
        Expect("    %", "%05%"),
        Expect("   ab", "%05s", "ab"),
        Expect("abc", "%.3s", "abcdef"),
        Expect("ab    |", "%-6.2s|", "abcdef"),
        Expect("xy", "%.2s", unterminated),
        Expect("[]", "[%s]", static_cast<const char*>(nullptr)),
        Expect("a%b", "a%%b"),
    });
}

TEST(StrFormatTest, UnknownConversionsPrintThemselvesAndTakeNoArgument)
{
    CheckAll({
        Expect("e", "%e", 1.5),
        Expect("e|7", "%e|%d", 7),
        Expect("e", "%-+#05e"),
        Expect("n", "%n"),
        Expect("100", "100%"),
        Expect("50", "50%-5"),
        Expect("", "%ll"),
    });
}

TEST(StrFormatTest, FloatingPointConversions)
{
    CheckAll({
        Expect("+1.5", "% f", 1.5),
        Expect("+1.5", "%+f", 1.5),
        Expect("2.0", "%f", 2.0),
        Expect("2.0", "%F", 2.0),
        Expect("2.000", "%.3f", 2.0),
        Expect("0.25", "%g", 0.25),
        Expect("0.25", "%G", 0.25),
        Expect("0.33333333", "%g", 1.0 / 3),
        Expect("2.0", "%.3g", 2.0),
        Expect("-   1.50", "%8.2f", -1.5),
        Expect("-0001.50", "%08.2f", -1.5),
        Expect("-1.50   |", "%-8.2f|", -1.5),
        Expect("+0003.14", "%+08.2f", 3.14159),
        Expect("+2.0   |", "%-+7.1f|", 2.0),
        Expect("  2.0|", "%5.1f|", 2.0),
        Expect("0.0", "%f", 0.0),
        Expect("0.0", "%+f", 0.0),
        Expect("-0.50", "%.2f", -0.5),
        Expect("-0.5", "%g", -0.5),
        Expect("0.9", "%.1f", 0.96),
        Expect("0.3", "%.1f", 0.3),
        Expect("0", "%.0f", 0.25),
        Expect("2", "%.0f", 2.5),
        Expect("3", "%.0f", 2.95),
        Expect("123456.789", "%f", 123456.789),
        Expect(std::string("1").append(64, '0') + ".0", "%f", 1e64),
        Expect("toobig", "%f", 1e65),
        Expect("-toobig", "%f", -1e65),
        Expect("nan", "%f", std::nan("")),
        Expect("  nan", "%5f", std::nan("")),
        Expect("+inf", "%f", HUGE_VAL),
        Expect("-inf", "%f", -HUGE_VAL),
        Expect("1.00", "%.*f", 2, 1.0),
        Expect("2.0", "%.*f", -1, 2.0),
        Expect("1." + std::string(64, '0'), "%.64f", 1.0),
    });
}

TEST(StrFormatTest, PrecisionAboveSixtyFourIsReported)
{
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(Format("[%.65f]", 1.0), "[]");
    EXPECT_TRUE(recorder.Saw("(U32)Precision < VIMBLE_ARRAY_NELEMENT(Private::g_powerMap)"));
    // Words are written before the precision is looked at, and not reported.
    EXPECT_EQ(Format("[%.65f|%.65f]", std::nan(""), 1e65), "[nan|toobig]");
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(StrFormatTest, VectorQuaternionAndMatrixConversions)
{
    CheckAll({
        Expect("  1.00   2.00   3.00", "%6.2v3f", g_Vector3),
        Expect("1.500000 -2.000000", "%v2f", g_Vector2),
        Expect("1.0 2.0 3.0 4.0", "%.1v4f", g_Vector4),
        Expect("0.5 2.0", "%v2d", g_Vector2d),
        Expect("0.000000 0.000000 0.000000 1.000000", "%qf", g_Quaternion),
        Expect("0.0 0.0 0.0 1.0", "%.1qd", g_Quaterniond),
        Expect("1.000000 2.000000 3.000000 4.000000", "%m22f", g_Matrix22),
        Expect("1.0 2.0 3.0 4.0", "%.2m22d", g_Matrix22d),
        Expect("1 2 3 4 5 6 7 8 9", "%.0m33f", g_Matrix33),
        Expect("1 2 3 4 5 6 7 8 9 10 11 12", "%.0m34f", g_Matrix34),
        Expect("1 2 3 4 5 6 7 8 9 10 11 12", "%.0m34d", g_Matrix34d),
        Expect("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", "%.0m44d", g_Matrix44d),
        Expect("[ 1.0  2.0  3.0]|", "[%-4.1v3f]|", g_Vector3),
        Expect("", "%v3f", static_cast<const float*>(nullptr)),
    });
}

TEST(StrFormatTest, BrokenElementFormsTakeNoArgument)
{
    CheckAll({
        Expect("f", "%v5f"),
        Expect("", "%m22x"),
        Expect("f", "%m23f"),
        Expect("", "%qx"),
        Expect("    f|", "%4v5f|"),
        Expect("f7", "%v5f%d", 7),
        Expect("", "%v"),
        Expect("", "%m4"),
    });
}

TEST(StrFormatTest, ElementTextIsCutTo255Characters)
{
    const std::string text = Format("%100v3f|", g_Vector3);
    EXPECT_EQ(text,
              std::string(92, ' ') + "1.000000 " + std::string(92, ' ') + "2.000000 " + std::string(53, ' ') + "|");
    EXPECT_EQ(text.size(), 256u);
}

TEST(StrFormatTest, TextTooLongForTheBufferIsCutButCountedWhole)
{
    struct LimitCase
    {
        const char* m_Name;
        U32 m_Size;
        std::function<U32(char*, U32)> m_Format;
        U32 m_ExpectedLength;
        std::string m_ExpectedText;
    };
    const LimitCase cases[] = {
        {"literal", 4, [](char* b, U32 s) { return Vimble::Zar::FormatBuffer(b, s, "abcdefghij"); }, 10, "abc"},
        {"string", 4, [](char* b, U32 s) { return Vimble::Zar::FormatBuffer(b, s, "%s", "abcdefghij"); }, 10, "abc"},
        {"string into 1", 1, [](char* b, U32 s) { return Vimble::Zar::FormatBuffer(b, s, "%s", "abcdefghij"); }, 10,
         ""},
        {"float sign fits", 2, [](char* b, U32 s) { return Vimble::Zar::FormatBuffer(b, s, "%f", -1.5); }, 4, "-"},
        {"float sign needs room", 1, [](char* b, U32 s) { return Vimble::Zar::FormatBuffer(b, s, "%f", -1.5); }, 4, ""},
        {"float padding", 5, [](char* b, U32 s) { return Vimble::Zar::FormatBuffer(b, s, "%8.2f", -1.5); }, 8, "-   "},
        {"integer padding", 4, [](char* b, U32 s) { return Vimble::Zar::FormatBuffer(b, s, "%10d", 5); }, 10, "   "},
        {"zeros", 3, [](char* b, U32 s) { return Vimble::Zar::FormatBuffer(b, s, "%05d", -42); }, 5, "-0"},
        {"vector", 8, [](char* b, U32 s) { return Vimble::Zar::FormatBuffer(b, s, "%6.2v3f", g_Vector3); }, 20,
         "  1.00 "},
        {"huge width", 6, [](char* b, U32 s) { return Vimble::Zar::FormatBuffer(b, s, "%100000d|", 1); }, 100001,
         "     "},
    };
    for (const LimitCase& c : cases)
    {
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(c.m_Format(buffer, c.m_Size), c.m_ExpectedLength) << c.m_Name;
        EXPECT_EQ(std::string(buffer), c.m_ExpectedText) << c.m_Name;
        EXPECT_EQ(std::string(buffer + c.m_Size, sizeof buffer - c.m_Size), std::string(sizeof buffer - c.m_Size, '#'))
            << c.m_Name << ": written past the buffer";
    }
}

TEST(StrFormatTest, SizeZeroWritesNothing)
{
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(Vimble::Zar::FormatBuffer(buffer, 0, "%s", "abcdefghij"), 10u);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "########");
    EXPECT_EQ(Vimble::Zar::FormatBuffer(static_cast<char*>(nullptr), 0, "%d", 12345), 5u);
}

TEST(StrFormatTest, NullFormatIsAnEmptyText)
{
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(Vimble::Zar::FormatBuffer(buffer, sizeof buffer, static_cast<const char*>(nullptr)), 0u);
    EXPECT_STREQ(buffer, "");
}

TEST(StrFormatTest, NullBufferWithASizeIsReportedAndOnlyMeasured)
{
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(Vimble::Zar::FormatBuffer(static_cast<char*>(nullptr), 16, "%d", 12345), 5u);
    EXPECT_TRUE(recorder.Saw("buffer != nullptr || size == 0"));
}

TEST(StrFormatTest, WideFormatting)
{
    const WChar* const nullText = nullptr;
    struct WideCase
    {
        std::u16string m_Actual;
        std::u16string m_Expected;
    };
    const WideCase cases[] = {
        {WideFormat(u"%s|%-4c|%5.1f", u"wide", 0xE9, 2.5), u"wide|\u00E9   |  2.5"},
        {WideFormat(u"%6.2v3f", g_Vector3), u"  1.00   2.00   3.00"},
        {WideFormat(u"%.0m22f", g_Matrix22), u"1 2 3 4"},
        {WideFormat(u"%.2s", u"abc"), u"ab"},
        {WideFormat(u"[%s]", nullText), u"[]"},
        {WideFormat(u"%d%%", 5), u"5%"},
        {WideFormat(u"%05d", -42), u"-0042"},
        {WideFormat(u"%#x", 255), u"0xff"},
        {WideFormat(u"%p", static_cast<void*>(nullptr)), u"00000000"},
        {WideFormat(u"\u4E2D%d%c", 1, 0x6587), u"\u4E2D1\u6587"},
        {WideFormat(u"%v5f%e"), u"fe"},
    };
    for (const WideCase& c : cases)
        EXPECT_EQ(c.m_Actual, c.m_Expected);
}

TEST(StrFormatTest, WideTextTooLongIsCutButCountedWhole)
{
    WChar buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(Vimble::Zar::FormatBuffer(buffer, 4, u"%s", u"abcdefghij"), 10u);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    EXPECT_EQ(std::u16string(buffer + 4, 4), u"####");
    EXPECT_EQ(Vimble::Zar::FormatBuffer(buffer, 8, static_cast<const WChar*>(nullptr)), 0u);
    EXPECT_EQ(buffer[0], 0);
}

TEST(StrFormatTest, FormatSize)
{
    struct SizeCase
    {
        U64 m_Value;
        const char* m_Unit;
        U32 m_Width;
        const char* m_Expected;
    };
    const SizeCase cases[] = {
        {1536, " B", 0, "1.5 KB"},
        {2048, "B", 0, "2KB"},
        {0, " B", 0, "0 B"},
        {0, "B", 0, "0B"},
        {0, nullptr, 0, "0"},
        {1023, "B", 0, "1023B"},
        {1024, " B", 0, "1 KB"},
        {3 * 1048576 + 1048576 / 2, " B", 0, "3.5 MB"},
        {U64{5} << 30, " bytes", 0, "5 Gbytes"},
        {U64{1} << 40, "B", 0, "1TB"},
        {U64{1} << 50, " B", 0, "1 PB"},
        {~U64{0}, " B", 0, "16383.9 PB"},
        {1536, " B", 6, "   1.5 KB"},
        {1536, " B", 2, "1.5 KB"},
    };
    for (const SizeCase& c : cases)
    {
        char buffer[32];
        EXPECT_EQ(Vimble::Zar::FormatSize(buffer, sizeof buffer, c.m_Value, c.m_Unit, c.m_Width), buffer);
        EXPECT_STREQ(buffer, c.m_Expected) << c.m_Value;
    }
}

TEST(StrFormatTest, FormatSizeStaysInsideASmallBuffer)
{
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    Vimble::Zar::FormatSize(buffer, 4, 1536, " B", 6);
    EXPECT_STREQ(buffer, "   ");
    Vimble::Zar::FormatSize(buffer, 6, 1536, " B", 0);
    EXPECT_STREQ(buffer, "1.5 K");
    EXPECT_EQ(std::string(buffer + 6, 10), std::string(10, '#'));
}

TEST(StrFormatTest, BuildElementFormat)
{
    struct ElementCase
    {
        U32 m_Width;
        U32 m_Precision;
        U32 m_Count;
        bool m_Fixed;
        const char* m_Expected;
    };
    const ElementCase cases[] = {
        {8, 3, 2, true, "%8.3f %8.3f"},
        {0, 6, 1, true, "%0.6f"},
        {5, 2, 3, false, "%5.2g %5.2g %5.2g"},
        {1, 0, 0, true, ""},
    };
    for (const ElementCase& c : cases)
    {
        char out[Vimble::Zar::ElementFormatSize];
        Vimble::Zar::BuildElementFormat(out, c.m_Width, c.m_Precision, c.m_Count, c.m_Fixed);
        EXPECT_STREQ(out, c.m_Expected);
    }

    WChar wide[Vimble::Zar::ElementFormatSize];
    Vimble::Zar::BuildElementFormat(wide, 6, 2, 2, false);
    EXPECT_EQ(std::u16string(wide), u"%6.2g %6.2g");
}

TEST(StrFormatTest, BuildElementFormatCutsLongText)
{
    char out[Vimble::Zar::ElementFormatSize + 8];
    std::memset(out, '#', sizeof out);
    Vimble::Zar::BuildElementFormat(out, 1000000000, 64, 16, true);
    const std::string element = "%1000000000.64f ";
    std::string expected;
    while (expected.size() < Vimble::Zar::ElementFormatSize - 1)
        expected += element;
    expected.resize(Vimble::Zar::ElementFormatSize - 1);
    EXPECT_EQ(std::string(out), expected);
    EXPECT_EQ(std::string(out + Vimble::Zar::ElementFormatSize, 8), "########");
}
