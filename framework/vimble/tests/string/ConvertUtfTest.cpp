#include "vimble/string/ConvertUtf.h"

#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::RecordingAssertHandler;

namespace
{
using Bytes = std::vector<U8>;
using Units = std::vector<WChar>;
using CodePoints = std::vector<U32>;

constexpr U32 Fffd = 0xFFFD;

// What a conversion gave: the result, the source units it took and the output.
template <class Out> struct Outcome
{
    ConversionResult result;
    size_t consumed;
    std::vector<Out> output;
};

// Runs one of the typed conversions over exactly sized heap copies of the
// source and of a target of targetSize units, so that any access past either
// is caught by the address sanitizer.
template <class In, class Out>
Outcome<Out> ConvertAll(ConversionResult (*convert)(const In**, const In*, Out**, Out*, ConversionFlags),
                        const std::vector<In>& input, ConversionFlags flags, size_t targetSize = 64)
{
    const std::vector<In> source(input);
    std::vector<Out> target(targetSize);
    const In* sourcePosition = source.data();
    Out* targetPosition = target.data();
    const ConversionResult result =
        convert(&sourcePosition, source.data() + source.size(), &targetPosition, target.data() + target.size(), flags);
    target.resize(static_cast<size_t>(targetPosition - target.data()));
    return {result, static_cast<size_t>(sourcePosition - source.data()), target};
}

constexpr ConversionFlags Strict = ConversionFlags::StrictConversion;
constexpr ConversionFlags Lenient = ConversionFlags::LenientConversion;

struct Character
{
    U32 codePoint;
    Bytes utf8;
    Units utf16;
};

// Every length of UTF-8 and both UTF-16 forms, at the edges of their ranges.
const std::vector<Character> Characters = {
    {0x0000, {0x00}, {0x0000}},
    {0x0041, {0x41}, {0x0041}},
    {0x007F, {0x7F}, {0x007F}},
    {0x0080, {0xC2, 0x80}, {0x0080}},
    {0x00E9, {0xC3, 0xA9}, {0x00E9}},
    {0x07FF, {0xDF, 0xBF}, {0x07FF}},
    {0x0800, {0xE0, 0xA0, 0x80}, {0x0800}},
    {0x20AC, {0xE2, 0x82, 0xAC}, {0x20AC}},
    {0xD7FF, {0xED, 0x9F, 0xBF}, {0xD7FF}},
    {0xE000, {0xEE, 0x80, 0x80}, {0xE000}},
    {0xFFFF, {0xEF, 0xBF, 0xBF}, {0xFFFF}},
    {0x10000, {0xF0, 0x90, 0x80, 0x80}, {0xD800, 0xDC00}},
    {0x1F600, {0xF0, 0x9F, 0x98, 0x80}, {0xD83D, 0xDE00}},
    {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}, {0xDBFF, 0xDFFF}},
};

template <class Unit>
void ExpectComplete(const Outcome<Unit>& outcome, size_t sourceSize, const std::vector<Unit>& output)
{
    EXPECT_EQ(outcome.result, ConversionResult::ConversionOk);
    EXPECT_EQ(outcome.consumed, sourceSize);
    EXPECT_EQ(outcome.output, output);
}
} // namespace

TEST(ConvertUtfTest, EveryFormOfACharacterConvertsToEveryOtherInStrictMode)
{
    for (const Character& c : Characters)
    {
        SCOPED_TRACE(c.codePoint);
        const CodePoints utf32{c.codePoint};
        ExpectComplete(ConvertAll(ConvertUtf32ToUtf8, utf32, Strict), 1, c.utf8);
        ExpectComplete(ConvertAll(ConvertUtf32ToUtf16, utf32, Strict), 1, c.utf16);
        ExpectComplete(ConvertAll(ConvertUtf8ToUtf32, c.utf8, Strict), c.utf8.size(), utf32);
        ExpectComplete(ConvertAll(ConvertUtf8ToUtf16, c.utf8, Strict), c.utf8.size(), c.utf16);
        ExpectComplete(ConvertAll(ConvertUtf16ToUtf32, c.utf16, Strict), c.utf16.size(), utf32);
        ExpectComplete(ConvertAll(ConvertUtf16ToUtf8, c.utf16, Strict), c.utf16.size(), c.utf8);
        EXPECT_TRUE(IsLegalUtf8Sequence(c.utf8.data(), c.utf8.data() + c.utf8.size()));
    }
}

TEST(ConvertUtfTest, AWholeTextRoundTripsThroughEachEncoding)
{
    CodePoints text;
    Bytes utf8;
    Units utf16;
    for (const Character& c : Characters)
    {
        text.push_back(c.codePoint);
        utf8.insert(utf8.end(), c.utf8.begin(), c.utf8.end());
        utf16.insert(utf16.end(), c.utf16.begin(), c.utf16.end());
    }
    const size_t room = 4 * text.size();
    ExpectComplete(ConvertAll(ConvertUtf32ToUtf8, text, Strict, room), text.size(), utf8);
    ExpectComplete(ConvertAll(ConvertUtf8ToUtf16, utf8, Strict, room), utf8.size(), utf16);
    ExpectComplete(ConvertAll(ConvertUtf16ToUtf32, utf16, Strict, room), utf16.size(), text);
    ExpectComplete(ConvertAll(ConvertUtf32ToUtf16, text, Strict, room), text.size(), utf16);
    ExpectComplete(ConvertAll(ConvertUtf16ToUtf8, utf16, Strict, room), utf16.size(), utf8);
    ExpectComplete(ConvertAll(ConvertUtf8ToUtf32, utf8, Strict, room), utf8.size(), text);
}

TEST(ConvertUtfTest, IllFormedUtf8StopsStrictModeAndBecomesOneReplacementPerMaximalPartInLenientMode)
{
    struct Case
    {
        const char* what;
        Bytes input;
        size_t strictConsumed;
        ConversionResult strictResult;
        CodePoints lenient;
        ConversionResult lenientResult;
    };
    const ConversionResult ok = ConversionResult::ConversionOk;
    const ConversionResult illegal = ConversionResult::SourceIllegal;
    const ConversionResult exhausted = ConversionResult::SourceExhausted;
    const std::vector<Case> cases = {
        {"stray continuation byte", {0x41, 0xA9, 0x42}, 1, illegal, {0x41, Fffd, 0x42}, ok},
        {"overlong two-byte slash", {0xC0, 0xAF}, 0, illegal, {Fffd, Fffd}, ok},
        {"overlong two-byte NUL", {0xC1, 0x80, 0x41}, 0, illegal, {Fffd, Fffd, 0x41}, ok},
        {"overlong three-byte", {0xE0, 0x80, 0xAF}, 0, illegal, {Fffd, Fffd, Fffd}, ok},
        {"overlong four-byte", {0xF0, 0x80, 0x80, 0x80}, 0, illegal, {Fffd, Fffd, Fffd, Fffd}, ok},
        {"encoded surrogate", {0xED, 0xA0, 0x80}, 0, illegal, {Fffd, Fffd, Fffd}, ok},
        {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, 0, illegal, {Fffd, Fffd, Fffd, Fffd}, ok},
        {"five-byte lead", {0xF8, 0x88, 0x80, 0x80, 0x80}, 0, illegal, {Fffd, Fffd, Fffd, Fffd, Fffd}, ok},
        {"invalid byte", {0x41, 0xFF}, 1, illegal, {0x41, Fffd}, ok},
        {"sequence cut by a letter", {0xE2, 0x82, 0x41}, 0, illegal, {Fffd, 0x41}, ok},
        {"lead before a lead", {0xC3, 0xC3, 0xA9}, 0, illegal, {Fffd, 0xE9}, ok},
        {"sequence cut by the end", {0x41, 0xE2, 0x82}, 1, exhausted, {0x41}, exhausted},
        {"four-byte lead at the end", {0x41, 0xF0}, 1, exhausted, {0x41}, exhausted},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Outcome<U32> strict = ConvertAll(ConvertUtf8ToUtf32, c.input, Strict);
        EXPECT_EQ(strict.result, c.strictResult);
        EXPECT_EQ(strict.consumed, c.strictConsumed);
        EXPECT_EQ(strict.output.size(), c.strictConsumed == 0 ? 0u : 1u);

        const Outcome<U32> lenient = ConvertAll(ConvertUtf8ToUtf32, c.input, Lenient);
        EXPECT_EQ(lenient.result, c.lenientResult);
        EXPECT_EQ(lenient.output, c.lenient);
        Units lenient16;
        for (const U32 codePoint : c.lenient)
            lenient16.push_back(static_cast<WChar>(codePoint));
        EXPECT_EQ(ConvertAll(ConvertUtf8ToUtf16, c.input, Lenient).output, lenient16);
        EXPECT_FALSE(IsLegalUtf8Sequence(c.input.data() + c.strictConsumed, c.input.data() + c.input.size()));
    }
}

TEST(ConvertUtfTest, UnpairedSurrogatesInUtf16BecomeReplacementsInLenientModeWithoutStopping)
{
    struct Case
    {
        const char* what;
        Units input;
        size_t strictConsumed;
        ConversionResult strictResult;
        CodePoints lenient;
        ConversionResult lenientResult;
    };
    const ConversionResult ok = ConversionResult::ConversionOk;
    const ConversionResult illegal = ConversionResult::SourceIllegal;
    const ConversionResult exhausted = ConversionResult::SourceExhausted;
    const std::vector<Case> cases = {
        {"lone low surrogate", {0x41, 0xDC00, 0x42}, 1, illegal, {0x41, Fffd, 0x42}, ok},
        {"high surrogate before a letter", {0x41, 0xD800, 0x42}, 1, illegal, {0x41, Fffd, 0x42}, ok},
        {"two high surrogates then a low", {0xD800, 0xD83D, 0xDE00}, 0, illegal, {Fffd, 0x1F600}, ok},
        {"reversed pair", {0xDC00, 0xD800, 0x41}, 0, illegal, {Fffd, Fffd, 0x41}, ok},
        {"high surrogate at the end", {0x41, 0xD800}, 1, exhausted, {0x41}, exhausted},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Outcome<U32> strict = ConvertAll(ConvertUtf16ToUtf32, c.input, Strict);
        EXPECT_EQ(strict.result, c.strictResult);
        EXPECT_EQ(strict.consumed, c.strictConsumed);

        const Outcome<U32> lenient = ConvertAll(ConvertUtf16ToUtf32, c.input, Lenient);
        EXPECT_EQ(lenient.result, c.lenientResult);
        EXPECT_EQ(lenient.output, c.lenient);
        const Outcome<U32> viaUtf8 =
            ConvertAll(ConvertUtf8ToUtf32, ConvertAll(ConvertUtf16ToUtf8, c.input, Lenient).output, Strict);
        EXPECT_EQ(viaUtf8.result, ok);
        EXPECT_EQ(viaUtf8.output, c.lenient);
    }
}

TEST(ConvertUtfTest, Utf32SurrogatesAndValuesAboveTheRangeAreIllegal)
{
    const CodePoints input = {0x41, 0xDFFF, 0x110000, 0xFFFFFFFF, 0x42};
    const Outcome<WChar> strict = ConvertAll(ConvertUtf32ToUtf16, input, Strict);
    EXPECT_EQ(strict.result, ConversionResult::SourceIllegal);
    EXPECT_EQ(strict.consumed, 1u);
    EXPECT_EQ(strict.output, (Units{0x41}));
    EXPECT_EQ(ConvertAll(ConvertUtf32ToUtf16, input, Lenient).output, (Units{0x41, Fffd, Fffd, Fffd, 0x42}));
    EXPECT_EQ(ConvertAll(ConvertUtf32ToUtf8, input, Lenient).output,
              (Bytes{0x41, 0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD, 0x42}));
}

TEST(ConvertUtfTest, AFullTargetStopsBeforeTheCharacterThatDoesNotFitAndWritesNoPartOfIt)
{
    // "A€": the euro sign needs three bytes where two are left.
    const Outcome<U8> utf8 = ConvertAll(ConvertUtf32ToUtf8, CodePoints{0x41, 0x20AC}, Strict, 3);
    EXPECT_EQ(utf8.result, ConversionResult::TargetExhausted);
    EXPECT_EQ(utf8.consumed, 1u);
    EXPECT_EQ(utf8.output, (Bytes{0x41}));

    // A surrogate pair needs two units where one is left.
    const Outcome<WChar> utf16 = ConvertAll(ConvertUtf8ToUtf16, Bytes{0xF0, 0x9F, 0x98, 0x80}, Strict, 1);
    EXPECT_EQ(utf16.result, ConversionResult::TargetExhausted);
    EXPECT_EQ(utf16.consumed, 0u);
    EXPECT_TRUE(utf16.output.empty());
}

TEST(ConvertUtfTest, DetectEncodingTellsTheMarkAndItsLength)
{
    struct Case
    {
        Bytes buffer;
        TextEncoding encoding;
        U32 bomLength;
    };
    const std::vector<Case> cases = {
        {{0xFF, 0xFE, 0x00, 0x00}, TextEncoding::Utf32LE, 4}, {{0x00, 0x00, 0xFE, 0xFF}, TextEncoding::Utf32BE, 4},
        {{0xFF, 0xFE, 0x41, 0x00}, TextEncoding::Utf16LE, 2}, {{0xFE, 0xFF, 0x00, 0x41}, TextEncoding::Utf16BE, 2},
        {{0xEF, 0xBB, 0xBF, 0x41}, TextEncoding::Utf8, 3},    {{0x3C, 0x3F, 0x78, 0x6D}, TextEncoding::None, 0},
        {{0xEF, 0xBB, 0x41, 0x41}, TextEncoding::None, 0},    {{0x00, 0x00, 0xFF, 0xFE}, TextEncoding::None, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<U32>(c.encoding));
        U32 bomLength = 99;
        EXPECT_EQ(DetectEncoding(c.buffer.data(), static_cast<U32>(c.buffer.size()), &bomLength), c.encoding);
        EXPECT_EQ(bomLength, c.bomLength);
        EXPECT_EQ(DetectEncoding(c.buffer.data(), static_cast<U32>(c.buffer.size()), nullptr), c.encoding);
    }
}

TEST(ConvertUtfTest, DetectEncodingReportsABufferShorterThanFourBytesAndLeavesTheLengthAlone)
{
    const Bytes buffer = {0xEF, 0xBB, 0xBF};
    RecordingAssertHandler asserts;
    U32 bomLength = 99;
    EXPECT_EQ(DetectEncoding(buffer.data(), 3, &bomLength), TextEncoding::None);
    EXPECT_EQ(DetectEncoding(nullptr, 4, &bomLength), TextEncoding::None);
    EXPECT_EQ(bomLength, 99u);
    EXPECT_EQ(asserts.Conditions(),
              (std::vector<std::string>{"buffer && bufferSize >= 4", "buffer && bufferSize >= 4"}));
}

TEST(ConvertUtfTest, SwapToNativeReversesWholeBigEndianUnitsOnly)
{
    struct Case
    {
        TextEncoding encoding;
        Bytes input;
        Bytes expected;
    };
    const std::vector<Case> cases = {
        {TextEncoding::Utf16BE, {0x00, 0x41, 0x20, 0xAC, 0x7F}, {0x41, 0x00, 0xAC, 0x20, 0x7F}},
        {TextEncoding::Utf32BE, {0x00, 0x01, 0xF6, 0x00, 0x11, 0x22}, {0x00, 0xF6, 0x01, 0x00, 0x11, 0x22}},
        {TextEncoding::Utf16LE, {0x00, 0x41}, {0x00, 0x41}},
        {TextEncoding::Utf32LE, {0x00, 0x00, 0x00, 0x41}, {0x00, 0x00, 0x00, 0x41}},
        {TextEncoding::Utf8, {0x00, 0x41}, {0x00, 0x41}},
        {TextEncoding::None, {0x00, 0x41}, {0x00, 0x41}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<U32>(c.encoding));
        // One byte in, so the units are not aligned.
        Bytes data(1, 0xEE);
        data.insert(data.end(), c.input.begin(), c.input.end());
        SwapToNative(data.data() + 1, static_cast<U32>(c.input.size()), c.encoding);
        EXPECT_EQ(Bytes(data.begin() + 1, data.end()), c.expected);
        EXPECT_EQ(data[0], 0xEE);
    }
}

TEST(ConvertUtfTest, Utf8BecomesLatin1InPlace)
{
    struct Case
    {
        const char* what;
        std::string input;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"ascii", "<a b=\"1\"/>", "<a b=\"1\"/>"},
        {"small e with acute", "\xC3\xA9", "\xE9"},
        {"first and last two-byte Latin-1", "\xC2\x80\xC3\xBF", "\x80\xFF"},
        {"euro sign", "\xE2\x82\xAC", "?"},
        {"character above the basic plane", "\xF0\x9F\x98\x80!", "?!"},
        {"two-byte character above 255", "\xC4\x80x", "?x"},
        {"stray continuation byte", "\x41\xA9\x42", "A?B"},
        {"two-byte lead at the end", "A\xC3", "A"},
        {"three-byte sequence cut by the end", "A\xE2\x82", "A?"},
        // Malformed sequences: one "?" and the byte after them kept.
        {"overlong slash", "\xC0\xAF", "?"},
        {"overlong NUL",
         "a\xC0\x80"
         "b",
         "a?b"},
        {"lead before a letter", "\xC3<a>", "?<a>"},
        {"three-byte lead cut by a letter", "\xE2\x82<", "?<"},
        {"four-byte lead cut by a letter", "\xF0<b", "?<b"},
        {"invalid byte before a letter",
         "\xFF"
         "A",
         "?A"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<char> text(c.input.begin(), c.input.end());
        const U32 count = ConvertUtf8ToLatin1InPlace(text.data(), static_cast<U32>(text.size()));
        EXPECT_EQ(std::string(text.data(), count), c.expected);
    }
}

namespace
{
// "é€A" followed by U+1F600 in each encoding (UTF-16 and UTF-32 little-endian,
// as SwapToNative leaves them), without byte-order mark.
struct EncodedText
{
    TextEncoding encoding;
    Bytes bytes;
};
const std::vector<EncodedText> SampleTexts = {
    {TextEncoding::Utf8, {0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0x41, 0xF0, 0x9F, 0x98, 0x80}},
    {TextEncoding::Utf16LE, {0xE9, 0x00, 0xAC, 0x20, 0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE}},
    {TextEncoding::Utf16BE, {0xE9, 0x00, 0xAC, 0x20, 0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE}},
    {TextEncoding::Utf32LE,
     {0xE9, 0x00, 0x00, 0x00, 0xAC, 0x20, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00, 0xF6, 0x01, 0x00}},
    {TextEncoding::Utf32BE,
     {0xE9, 0x00, 0x00, 0x00, 0xAC, 0x20, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00, 0xF6, 0x01, 0x00}},
};

// Converts into a target of exactly targetSize bytes.
std::string Narrow(const Bytes& source, TextEncoding encoding, U32 targetSize, U32* count = nullptr)
{
    std::vector<char> target(targetSize, '#');
    const U32 written =
        ConvertToNarrow(source.data(), static_cast<U32>(source.size()), encoding, target.data(), targetSize);
    EXPECT_LT(written, targetSize);
    EXPECT_EQ(target[written], 0);
    if (count)
        *count = written;
    return std::string(target.data(), written);
}

std::u16string Wide(const Bytes& source, TextEncoding encoding, U32 targetBytes)
{
    std::vector<WChar> target(targetBytes / 2, u'#');
    const U32 written =
        ConvertToWide(source.data(), static_cast<U32>(source.size()), encoding, target.data(), targetBytes);
    if (target.empty())
    {
        EXPECT_EQ(written, 0u);
        return u"";
    }
    EXPECT_LT(written, targetBytes / 2);
    EXPECT_EQ(target[written], 0);
    return std::u16string(target.data(), written);
}
} // namespace

TEST(ConvertUtfTest, ConvertToNarrowGivesLatin1FromEveryEncoding)
{
    for (const EncodedText& text : SampleTexts)
    {
        SCOPED_TRACE(static_cast<U32>(text.encoding));
        U32 count = 0;
        EXPECT_EQ(Narrow(text.bytes, text.encoding, 32, &count), "\xE9?A?");
        EXPECT_EQ(count, 4u);
    }
}

TEST(ConvertUtfTest, ConvertToWideGivesUtf16FromEveryEncoding)
{
    for (const EncodedText& text : SampleTexts)
    {
        SCOPED_TRACE(static_cast<U32>(text.encoding));
        EXPECT_EQ(Wide(text.bytes, text.encoding, 64), u"\u00E9\u20AC"
                                                       u"A\U0001F600");
    }
}

TEST(ConvertUtfTest, TheConversionsWriteNoMoreThanTheTargetHoldsWithItsTerminator)
{
    struct Case
    {
        TextEncoding encoding;
        Bytes source;
        U32 targetSize;
        std::string narrow;
        std::u16string wide;
    };
    const std::vector<Case> cases = {
        {TextEncoding::Utf8, {'a', 'b', 'c', 'd', 'e'}, 4, "abc", u"a"},
        {TextEncoding::Utf8, {'a', 0xC3, 0xA9}, 3, "a", u""},
        {TextEncoding::Utf16LE, {'a', 0, 'b', 0, 'c', 0}, 4, "abc", u"a"},
        {TextEncoding::Utf16LE, {0xE9, 0x00, 0xE9, 0x00}, 4, "\xE9", u"\u00E9"},
        {TextEncoding::Utf32LE, {'a', 0, 0, 0, 'b', 0, 0, 0}, 2, "a", u""},
        {TextEncoding::Utf32LE, {0x00, 0xF6, 0x01, 0x00}, 4, "", u""},
        {TextEncoding::Utf32LE, {0x00, 0xF6, 0x01, 0x00}, 5, "?", u""},
        {TextEncoding::Utf8, {'a'}, 1, "", u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<U32>(c.encoding));
        SCOPED_TRACE(c.targetSize);
        EXPECT_EQ(Narrow(c.source, c.encoding, c.targetSize), c.narrow);
        EXPECT_EQ(Wide(c.source, c.encoding, c.targetSize), c.wide);
    }
    char narrow[1] = {'#'};
    WChar wide[1] = {u'#'};
    EXPECT_EQ(ConvertToNarrow("a", 1, TextEncoding::Utf8, narrow, 0), 0u);
    EXPECT_EQ(ConvertToWide("a", 1, TextEncoding::Utf16LE, wide, 1), 0u);
    EXPECT_EQ(narrow[0], '#');
    EXPECT_EQ(wide[0], u'#');
}

TEST(ConvertUtfTest, NoEncodingOrAnUnknownCodeGivesAnEmptyText)
{
    const Bytes source = {'a', 'b', 'c', 'd'};
    for (const U32 code : {0u, 6u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(Narrow(source, static_cast<TextEncoding>(code), 8), "");
        EXPECT_EQ(Wide(source, static_cast<TextEncoding>(code), 8), u"");
    }
}

TEST(ConvertUtfTest, ConversionIsLenientAndDropsAnOddByteOrACutSequenceAtTheEnd)
{
    struct Case
    {
        const char* what;
        TextEncoding encoding;
        Bytes source;
        std::string narrow;
        std::u16string wide;
    };
    const std::vector<Case> cases = {
        {"unpaired surrogate",
         TextEncoding::Utf16LE,
         {'A', 0, 0x00, 0xDC, 'B', 0},
         "A?B",
         u"A\xDC00"
         u"B"},
        {"odd last byte", TextEncoding::Utf16LE, {'A', 0, 'B'}, "A", u"A"},
        {"surrogate value in UTF-32",
         TextEncoding::Utf32LE,
         {0x00, 0xD8, 0, 0, 'B', 0, 0, 0},
         "?B",
         u"\uFFFD"
         u"B"},
        {"overlong UTF-8",
         TextEncoding::Utf8,
         {0xC0, 0xBC, 'B'},
         "?B",
         u"\uFFFD\uFFFD"
         u"B"},
        {"UTF-8 cut by the end", TextEncoding::Utf8, {'A', 0xE2, 0x82}, "A?", u"A"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Narrow(c.source, c.encoding, 16), c.narrow);
        EXPECT_EQ(Wide(c.source, c.encoding, 32), c.wide);
    }
}
