#include "vimble/string/Zar.h"

#include "support/RecordingAssertHandler.h"
#include "support/WideText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Zar = Vimble::Zar;
using Vimble::S32;
using Vimble::U32;
using Vimble::U8;
using Vimble::WChar;

namespace
{
// The test text in the character width C.
template <typename C> std::basic_string<C> Text(const std::string& text)
{
    if constexpr (std::is_same_v<C, char>)
        return text;
    else
        return VimbleTest::Wide(text);
}

// A buffer filled with '#' so that writes past a given size show.
template <typename C> struct GuardedBuffer
{
    static constexpr U32 Size = 24;
    std::array<C, Size> cells;

    GuardedBuffer() { cells.fill(C('#')); }
    explicit GuardedBuffer(const std::string& initial) : GuardedBuffer()
    {
        const std::basic_string<C> text = Text<C>(initial);
        std::copy(text.c_str(), text.c_str() + text.size() + 1, cells.begin());
    }
    C* Data() { return cells.data(); }
    std::basic_string<C> String() const { return std::basic_string<C>(cells.data()); }
    bool UntouchedFrom(U32 index) const
    {
        for (U32 i = index; i < Size; ++i)
        {
            if (cells[i] != C('#'))
                return false;
        }
        return true;
    }
};

template <typename C> class ZarTextTest : public ::testing::Test
{
};

struct CharName
{
    template <typename C> static std::string GetName(int) { return std::is_same_v<C, char> ? "Narrow" : "Wide"; }
};

using TextChars = ::testing::Types<char, WChar>;
TYPED_TEST_SUITE(ZarTextTest, TextChars, CharName);
} // namespace

TEST(ZarTest, CharacterClassTableHoldsTheLatin1Classes)
{
    struct Case
    {
        U8 character;
        U8 bits;
    };
    const Case cases[] = {
        {'0', 0x87},  {'1', 0x87},  {'2', 0x86},  {'9', 0x86},  {'A', 0xCC},  {'F', 0xCC},  {'G', 0xC8},  {'Z', 0xC8},
        {'a', 0xAC},  {'f', 0xAC},  {'g', 0xA8},  {'z', 0xA8},  {' ', 0x90},  {'~', 0x80},  {0x09, 0x10}, {0x0D, 0x10},
        {0x00, 0x00}, {0x08, 0x00}, {0x0E, 0x00}, {0x1F, 0x00}, {0x7F, 0x00}, {0x90, 0x00}, {0x91, 0x80}, {0x92, 0x80},
        {0x93, 0x00}, {0x9F, 0x00}, {0xA0, 0x80}, {0xC0, 0xC8}, {0xD0, 0xC8}, {0xD6, 0xC8}, {0xD7, 0x80}, {0xD8, 0xC8},
        {0xDD, 0xC8}, {0xDE, 0x80}, {0xDF, 0x80}, {0xE0, 0xA8}, {0xEF, 0xA8}, {0xF0, 0x80}, {0xF1, 0xA8}, {0xF6, 0xA8},
        {0xF7, 0x80}, {0xF8, 0xA8}, {0xFD, 0xA8}, {0xFE, 0x80}, {0xFF, 0xA8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "character 0x" << std::hex << int(c.character));
        EXPECT_EQ(Zar::Private::g_CharacterClass[c.character], c.bits);
        const char narrow = static_cast<char>(c.character);
        EXPECT_EQ(Zar::IsPrint(narrow), (c.bits & 0x80) != 0);
        EXPECT_EQ(Zar::IsAlpha(narrow), (c.bits & 0x08) != 0);
        EXPECT_EQ(Zar::IsHexDigit(narrow), (c.bits & 0x04) != 0);
        EXPECT_EQ(Zar::IsDigit(narrow), (c.bits & 0x02) != 0);
    }
}

TEST(ZarTest, CaseTablesMapLatin1Letters)
{
    struct Case
    {
        U8 character;
        U8 lower;
        U8 upper;
    };
    const Case cases[] = {
        {'A', 'a', 'A'},    {'Z', 'z', 'Z'},    {'a', 'a', 'A'},    {'z', 'z', 'Z'},    {'5', '5', '5'},
        {'[', '[', '['},    {0xC0, 0xE0, 0xC0}, {0xC9, 0xE9, 0xC9}, {0xD0, 0xD0, 0xD0}, {0xD7, 0xD7, 0xD7},
        {0xDD, 0xFD, 0xDD}, {0xDE, 0xDE, 0xDE}, {0xDF, 0xDF, 0xDF}, {0xE0, 0xE0, 0xC0}, {0xE9, 0xE9, 0xC9},
        {0xF0, 0xF0, 0xF0}, {0xF7, 0xF7, 0xF7}, {0xFD, 0xFD, 0xDD}, {0xFE, 0xFE, 0xFE}, {0xFF, 0xFF, 0xFF},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "character 0x" << std::hex << int(c.character));
        EXPECT_EQ(static_cast<U8>(Zar::ToLower(static_cast<char>(c.character))), c.lower);
        EXPECT_EQ(static_cast<U8>(Zar::ToUpper(static_cast<char>(c.character))), c.upper);
    }
}

TEST(ZarTest, WideLatin1CharactersShareTheNarrowClassesAndCases)
{
    for (U32 code = 0; code < 256; ++code)
    {
        SCOPED_TRACE(testing::Message() << "character 0x" << std::hex << code);
        const char narrow = static_cast<char>(code);
        const WChar wide = static_cast<WChar>(code);
        EXPECT_EQ(Zar::IsDigit(wide), Zar::IsDigit(narrow));
        EXPECT_EQ(Zar::IsHexDigit(wide), Zar::IsHexDigit(narrow));
        EXPECT_EQ(Zar::IsAlpha(wide), Zar::IsAlpha(narrow));
        EXPECT_EQ(Zar::IsPrint(wide), Zar::IsPrint(narrow));
        EXPECT_EQ(Zar::ToLower(wide), static_cast<U8>(Zar::ToLower(narrow)));
        EXPECT_EQ(Zar::ToUpper(wide), static_cast<U8>(Zar::ToUpper(narrow)));
    }
}

// Characters above 0xFF are classified as themselves, never by their low
// byte: U+0130 is no '0', U+0161 no 'a'.
TEST(ZarTest, WideCharactersAboveLatin1TakeTheirOwnClassAndCase)
{
    struct Case
    {
        WChar character;
        bool alpha;
        bool print;
        WChar lower;
        WChar upper;
    };
    const Case cases[] = {
        {u'\u0130', true, true, u'i', u'\u0130'},       {u'\u0141', true, true, u'\u0142', u'\u0141'},
        {u'\u0161', true, true, u'\u0161', u'\u0160'},  {u'\u0410', true, true, u'\u0430', u'\u0410'},
        {u'\u0436', true, true, u'\u0436', u'\u0416'},  {u'\u2028', false, false, u'\u2028', u'\u2028'},
        {u'\u3000', false, true, u'\u3000', u'\u3000'}, {u'\u0178', true, true, u'\u00FF', u'\u0178'},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "character U+" << std::hex << int(c.character));
        EXPECT_FALSE(Zar::IsDigit(c.character));
        EXPECT_FALSE(Zar::IsHexDigit(c.character));
        EXPECT_EQ(Zar::IsAlpha(c.character), c.alpha);
        EXPECT_EQ(Zar::IsPrint(c.character), c.print);
        EXPECT_EQ(Zar::ToLower(c.character), c.lower);
        EXPECT_EQ(Zar::ToUpper(c.character), c.upper);
    }
}

TYPED_TEST(ZarTextTest, StringLengthCountsCharactersBeforeTheTerminator)
{
    for (const std::string text : {"", "a", "abc", "caf\xE9", "\x80\xFF", "0123456789abcdefghij"})
        EXPECT_EQ(Zar::StringLength(Text<TypeParam>(text).c_str()), text.size()) << text;
}

TYPED_TEST(ZarTextTest, CopyKeepsInsideItsBufferAndTerminates)
{
    struct Case
    {
        const char* source;
        U32 bufferSize;
        const char* expected;
        U32 copied;
    };
    const Case cases[] = {
        {"abcdef", 4, "abc", 3}, {"ab", 4, "ab", 2}, {"abc", 4, "abc", 3}, {"", 4, "", 0}, {"abc", 1, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.source << " into " << c.bufferSize);
        GuardedBuffer<TypeParam> buffer;
        EXPECT_EQ(Zar::Copy(buffer.Data(), Text<TypeParam>(c.source).c_str(), c.bufferSize), c.copied);
        EXPECT_EQ(buffer.String(), Text<TypeParam>(c.expected));
        EXPECT_TRUE(buffer.UntouchedFrom(c.bufferSize));
    }
}

TYPED_TEST(ZarTextTest, BoundedStringCopyTakesTheSmallerOfCountAndRoom)
{
    struct Case
    {
        const char* source;
        U32 maxCount;
        U32 bufferSize;
        const char* expected;
        U32 copied;
    };
    const Case cases[] = {
        {"abcdef", 2, 10, "ab", 2},
        {"abcdef", 10, 4, "abc", 3},
        {"abc", 0, 10, "", 0},
        {"abc", 3, 4, "abc", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.maxCount << " " << c.bufferSize);
        GuardedBuffer<TypeParam> buffer;
        EXPECT_EQ(Zar::StringCopy(buffer.Data(), Text<TypeParam>(c.source).c_str(), c.maxCount, c.bufferSize),
                  c.copied);
        EXPECT_EQ(buffer.String(), Text<TypeParam>(c.expected));
        EXPECT_TRUE(buffer.UntouchedFrom(c.bufferSize));
    }

    GuardedBuffer<TypeParam> buffer;
    EXPECT_EQ(Zar::StringCopy(buffer.Data(), Text<TypeParam>("abc").c_str()), 3u);
    EXPECT_EQ(buffer.String(), Text<TypeParam>("abc"));
    EXPECT_TRUE(buffer.UntouchedFrom(4));
}

TYPED_TEST(ZarTextTest, ConcatAppendsIntoTheRoomLeft)
{
    using C = TypeParam;
    const auto source = [](const char* text) { return Text<C>(text); };
    struct Case
    {
        const char* name;
        const char* initial;
        std::function<U32(C*)> append;
        U32 bufferSize;
        const char* expected;
        U32 written;
    };
    const Case cases[] = {
        {"whole", "ab", [&](C* t) { return Zar::Concat(t, source("cd").c_str()); }, 24, "abcd", 2},
        {"bounded", "ab", [&](C* t) { return Zar::Concat(t, source("cdef").c_str(), 6u); }, 6, "abcde", 3},
        {"bounded, full", "abcde", [&](C* t) { return Zar::Concat(t, source("f").c_str(), 6u); }, 6, "abcde", 0},
        {"counted", "ab", [&](C* t) { return Zar::Concat(t, source("cdef").c_str(), 1u, 6u); }, 6, "abc", 1},
        {"two sources", "zz", [&](C* t) { return Zar::Concat(t, source("abc").c_str(), source("def").c_str(), 6u); }, 6,
         "abcde", 5},
        {"two sources, first cut", "",
         [&](C* t) { return Zar::Concat(t, source("abcdefg").c_str(), source("h").c_str(), 6u); }, 6, "abcde", 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GuardedBuffer<C> buffer(c.initial);
        EXPECT_EQ(c.append(buffer.Data()), c.written);
        EXPECT_EQ(buffer.String(), Text<C>(c.expected));
        EXPECT_TRUE(buffer.UntouchedFrom(c.bufferSize));
    }
}

TYPED_TEST(ZarTextTest, ConcatCutsATargetNotTerminatedInsideItsBuffer)
{
    GuardedBuffer<TypeParam> buffer("abcdefgh");
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(Zar::Concat(buffer.Data(), Text<TypeParam>("xyz").c_str(), 4u), 0u);
    EXPECT_TRUE(recorder.Saw("length < bufferSize"));
    EXPECT_EQ(buffer.String(), Text<TypeParam>("abc"));
}

// Narrow characters order as signed bytes, wide ones as unsigned values; a
// text that ends first orders first under every policy.
TYPED_TEST(ZarTextTest, StringCompareOrdersThroughItsPolicy)
{
    enum class Policy
    {
        Exact,
        CaseInsensitive,
        Path,
        PathCaseInsensitive
    };
    struct Case
    {
        const char* lhs;
        const char* rhs;
        Policy policy;
        S32 narrow;
        S32 wide;
    };
    const Case cases[] = {
        {"abc", "abd", Policy::Exact, -1, -1},
        {"abd", "abc", Policy::Exact, 1, 1},
        {"ab", "abc", Policy::Exact, -1, -1},
        {"abc", "ab", Policy::Exact, 1, 1},
        {"abc", "abc", Policy::Exact, 0, 0},
        {"", "", Policy::Exact, 0, 0},
        {"ABC", "abc", Policy::Exact, -1, -1},
        {"a\xE9", "ab", Policy::Exact, -1, 1},
        {"ab", "ab\xE9", Policy::Exact, -1, -1},
        {"ab\xE9", "ab", Policy::Exact, 1, 1},
        {"ABC", "abc", Policy::CaseInsensitive, 0, 0},
        {"\xC9T\xC9", "\xE9t\xE9", Policy::CaseInsensitive, 0, 0},
        {"ABD", "abc", Policy::CaseInsensitive, 1, 1},
        {"ab", "ABC", Policy::CaseInsensitive, -1, -1},
        {"a/b", "a\\b", Policy::Path, 0, 0},
        {"A/B", "a\\b", Policy::Path, -1, -1},
        {"A/B", "a\\b", Policy::PathCaseInsensitive, 0, 0},
        {"\xC9/x", "\xE9\\x", Policy::PathCaseInsensitive, -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lhs << " vs " << c.rhs << " policy " << int(c.policy));
        const auto lhs = Text<TypeParam>(c.lhs);
        const auto rhs = Text<TypeParam>(c.rhs);
        S32 order = 2;
        switch (c.policy)
        {
        case Policy::Exact:
            order = Zar::StringCompare(lhs.c_str(), rhs.c_str());
            break;
        case Policy::CaseInsensitive:
            order = Zar::StringCompare(lhs.c_str(), rhs.c_str(), Zar::CaseInsensitivePolicy{});
            break;
        case Policy::Path:
            order = Zar::StringCompare(lhs.c_str(), rhs.c_str(), Zar::PathPolicy{});
            break;
        case Policy::PathCaseInsensitive:
            order = Zar::StringCompare(lhs.c_str(), rhs.c_str(), Zar::PathCaseInsensitivePolicy{});
            break;
        }
        const S32 expected = std::is_same_v<TypeParam, char> ? c.narrow : c.wide;
        EXPECT_EQ(order, expected);
    }
}

TYPED_TEST(ZarTextTest, StringCompareNStopsAfterCountCharacters)
{
    struct Case
    {
        const char* lhs;
        const char* rhs;
        U32 count;
        S32 expected;
    };
    const Case cases[] = {
        {"abcx", "abcy", 3, 0}, {"abcx", "abcy", 4, -1}, {"abc", "xyz", 0, 0},
        {"ab", "abc", 3, -1},   {"ab", "abc", 2, 0},     {"abc", "abc", 10, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lhs << " vs " << c.rhs << " over " << c.count);
        EXPECT_EQ(Zar::StringCompareN(Text<TypeParam>(c.lhs).c_str(), Text<TypeParam>(c.rhs).c_str(), c.count),
                  c.expected);
    }
}

TEST(ZarTest, WideCaseInsensitiveCompareFoldsLettersAboveLatin1)
{
    EXPECT_EQ(Zar::StringCompare(u"\u041F\u0420\u0418\u0412\u0415\u0422", u"\u043F\u0440\u0438\u0432\u0435\u0442",
                                 Zar::CaseInsensitivePolicy{}),
              0);
    EXPECT_NE(Zar::StringCompare(u"\u0141", u"A", Zar::CaseInsensitivePolicy{}), 0);
}

TYPED_TEST(ZarTextTest, FindCharacterGivesTheFirstOccurrence)
{
    using C = TypeParam;
    struct Case
    {
        const char* text;
        char character;
        S32 position; // -1: not found
    };
    const Case cases[] = {
        {"abcabc", 'b', 1}, {"abc", 'a', 0}, {"abc", 'x', -1}, {"", 'a', -1}, {"a=b", '=', 1}, {"\x80\xFF", '\xFF', 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.character);
        const auto text = Text<C>(c.text);
        const C* found = Zar::Find(text.c_str(), Text<C>(std::string(1, c.character))[0]);
        const C* expected = c.position < 0 ? nullptr : text.c_str() + c.position;
        EXPECT_EQ(found, expected);
    }

    const auto text = Text<C>("abc");
    const C* terminator = Zar::Find(text.c_str(), C(0));
    const C* expected = std::is_same_v<C, char> ? text.c_str() + 3 : nullptr;
    EXPECT_EQ(terminator, expected);
}

TEST(ZarTest, FindNarrowCharacterAboveAsciiAtAnyAlignment)
{
    alignas(16) char buffer[24];
    for (U32 position = 0; position < 12; ++position)
    {
        std::fill(std::begin(buffer), std::end(buffer), 'a');
        buffer[position] = '\xE9';
        buffer[16] = 0;
        for (U32 start = 0; start <= position; ++start)
            EXPECT_EQ(Zar::Find(buffer + start, '\xE9'), buffer + position) << position << " from " << start;
    }
}

TYPED_TEST(ZarTextTest, FindNLooksAtTheFirstCountCharactersOnly)
{
    const auto text = Text<TypeParam>("abcdef");
    EXPECT_EQ(Zar::FindN(text.c_str(), 'd', 3), nullptr);
    EXPECT_EQ(Zar::FindN(text.c_str(), 'd', 4), text.c_str() + 3);
    EXPECT_EQ(Zar::FindN(text.c_str(), 'z', 100), nullptr);
}

TYPED_TEST(ZarTextTest, ReverseFindGivesTheLastMatch)
{
    const auto abca = Text<TypeParam>("abca");
    EXPECT_EQ(Zar::ReverseFind(abca.c_str(), 'a'), abca.c_str() + 3);
    EXPECT_EQ(Zar::ReverseFind(abca.c_str(), abca.c_str() + 2, 'a'), abca.c_str());
    EXPECT_EQ(Zar::ReverseFind(abca.c_str() + 1, abca.c_str() + 2, 'a'), nullptr);
    EXPECT_EQ(Zar::ReverseFind(Text<TypeParam>("").c_str(), 'a'), nullptr);

    const auto path = Text<TypeParam>("dir/sub\\name");
    EXPECT_EQ(Zar::ReverseFind(path.c_str(), '\\'), path.c_str() + 7);
    EXPECT_EQ(Zar::ReverseFind(path.c_str(), path.c_str() + 6, '\\', Zar::PathPolicy{}), path.c_str() + 3);
}

TYPED_TEST(ZarTextTest, FindSubstringGivesTheFirstFullMatch)
{
    struct Case
    {
        const char* text;
        const char* substring;
        S32 position; // -1: not found
    };
    const Case cases[] = {
        {"aaab", "aab", 1}, {"abc", "", 0}, {"abc", "abc", 0}, {"abc", "abcd", -1},
        {"abc", "bd", -1},  {"", "a", -1},  {"", "", 0},       {"xabcabc", "cab", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.substring << " in " << c.text);
        const auto text = Text<TypeParam>(c.text);
        const TypeParam* expected = c.position < 0 ? nullptr : text.c_str() + c.position;
        EXPECT_EQ(Zar::Find(text.c_str(), Text<TypeParam>(c.substring).c_str()), expected);
    }

    const auto hello = Text<TypeParam>("Hello WORLD");
    EXPECT_EQ(Zar::Find(hello.c_str(), Text<TypeParam>("world").c_str(), Zar::CaseInsensitivePolicy{}),
              hello.c_str() + 6);
}

TYPED_TEST(ZarTextTest, ReplaceAndSkipPath)
{
    auto text = Text<TypeParam>("a/b/c");
    EXPECT_EQ(Zar::Replace(text.data(), '/', '\\'), text.data());
    EXPECT_EQ(text, Text<TypeParam>("a\\b\\c"));

    struct Case
    {
        const char* path;
        const char* name;
    };
    for (const Case& c : {Case{"dir/sub\\file.ext", "file.ext"}, Case{"file", "file"}, Case{"dir/", ""},
                          Case{"\\x", "x"}, Case{"", ""}})
        EXPECT_EQ(Zar::SkipPath(Text<TypeParam>(c.path).c_str()), Text<TypeParam>(c.name)) << c.path;
}

TYPED_TEST(ZarTextTest, WildcardMatch)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        bool caseSensitive;
        bool matches;
    };
    const Case cases[] = {
        {"*.txt", "notes.TXT", true, false},
        {"*.txt", "notes.TXT", false, true},
        {"a?c", "abc", true, true},
        {"a?c", "ac", true, false},
        {"a*", "a", true, true},
        {"a*c", "abbbc", true, true},
        {"a*b*c", "aXbYc", true, true},
        {"*ab", "aab", true, true},
        {"*ab", "aaba", true, false},
        {"a*?c", "abc", true, true},
        {"*x*", "abc", true, false},
        {"*", "", true, true},
        {"", "", true, true},
        {"?", "", true, false},
        {"a", "ab", true, false},
        {"ab", "a", true, false},
        {"\xC9t\xC9", "\xE9T\xE9", false, true},
        {"\xC9t\xC9", "\xE9T\xE9", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pattern << " on " << c.text << (c.caseSensitive ? "" : " ignoring case"));
        EXPECT_EQ(
            Zar::WildcardMatch(Text<TypeParam>(c.pattern).c_str(), Text<TypeParam>(c.text).c_str(), c.caseSensitive),
            c.matches);
    }
}

TYPED_TEST(ZarTextTest, TransformedCopies)
{
    using C = TypeParam;
    auto text = Text<C>("abc \xE9\xFF");
    EXPECT_EQ(Zar::MakeUpper(text.data()), text.data());
    EXPECT_EQ(text, Text<C>("ABC \xC9\xFF"));

    GuardedBuffer<C> exact;
    EXPECT_EQ(Zar::CopyTransformedN(exact.Data(), Text<C>("abcdef").c_str(), 3, Zar::UpperCaseTransform{}), 3u);
    EXPECT_EQ(std::basic_string<C>(exact.Data(), 3), Text<C>("ABC"));
    EXPECT_TRUE(exact.UntouchedFrom(3)); // a copy of exactly count characters is not terminated

    GuardedBuffer<C> shorter;
    EXPECT_EQ(Zar::CopyTransformedN(shorter.Data(), Text<C>("ab").c_str(), 3, Zar::UpperCaseTransform{}), 2u);
    EXPECT_EQ(shorter.String(), Text<C>("AB"));
    EXPECT_TRUE(shorter.UntouchedFrom(3));
}

TEST(ZarTest, WideUpperCaseReachesLettersAboveLatin1)
{
    std::u16string text = u"stra\u00DFe \u0436\u0161";
    Zar::MakeUpper(text.data());
    EXPECT_EQ(text, u"STRA\u00DFE \u0416\u0160");
}

TEST(ZarTest, WidthCopiesWidenBytesAndKeepLowBytes)
{
    WChar wide[8];
    EXPECT_EQ(Zar::NarrowToWideCopy(wide, "\xE9t\xE9", 7), 3u);
    EXPECT_EQ(std::u16string(wide), u"\u00E9t\u00E9");
    EXPECT_EQ(Zar::NarrowToWideCopy(wide,
                                    "\x80\xFF"
                                    "abc",
                                    2),
              2u);
    EXPECT_EQ(std::u16string(wide), u"\u0080\u00FF");

    char narrow[8];
    EXPECT_EQ(Zar::WideToNarrowCopy(narrow, u"\u0141x\u00E9", 7), 3u);
    EXPECT_EQ(std::string(narrow), "Ax\xE9");
    EXPECT_EQ(Zar::WideToNarrowCopy(narrow, u"abcdef", 2), 2u);
    EXPECT_EQ(std::string(narrow), "ab");
}

TEST(ZarTest, NullArgumentsAreReportedAndGoOnSafely)
{
    const char* const none = nullptr;
    char buffer[8] = "keep";
    struct Case
    {
        const char* name;
        std::function<void()> call;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"length", [&] { EXPECT_EQ(Zar::StringLength(none), 0u); }, {"string"}},
        {"copy",
         [&]
         {
             EXPECT_EQ(Zar::Copy(buffer, none, 8u), 0u);
             EXPECT_STREQ(buffer, "");
         },
         {"source"}},
        {"zero size", [&] { EXPECT_EQ(Zar::StringCopy(buffer, "abc", 3u, 0u), 0u); }, {"bufferSize != 0"}},
        {"concat", [&] { EXPECT_EQ(Zar::Concat(static_cast<char*>(nullptr), "a"), 0u); }, {"target"}},
        {"two sources", [&] { EXPECT_EQ(Zar::Concat(buffer, none, "a", 8u), 0u); }, {"source1"}},
        {"compare", [&] { EXPECT_EQ(Zar::StringCompare(none, "a"), -1); }, {"lhs"}},
        {"compare N", [&] { EXPECT_EQ(Zar::StringCompareN("a", none, 2u), 1); }, {"rhs"}},
        {"find", [&] { EXPECT_EQ(Zar::Find(none, 'a'), nullptr); }, {"source"}},
        {"find N", [&] { EXPECT_EQ(Zar::FindN(none, 'a', 3u), nullptr); }, {"source"}},
        {"substring", [&] { EXPECT_EQ(Zar::Find("abc", none), nullptr); }, {"substring"}},
        {"reverse", [&] { EXPECT_EQ(Zar::ReverseFind(none, "a", 'a'), nullptr); }, {"begin"}},
        {"wildcard", [&] { EXPECT_FALSE(Zar::WildcardMatch(none, "a", true)); }, {"pattern"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VimbleTest::RecordingAssertHandler recorder;
        c.call();
        EXPECT_EQ(recorder.Conditions(), c.reported);
    }
}
