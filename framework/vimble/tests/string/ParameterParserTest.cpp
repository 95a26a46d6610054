#include "vimble/string/ParameterParser.h"

#include "support/MemorySystemScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/WideText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Vimble::ParameterParser;
using Vimble::U32;
using Vimble::WChar;
using VimbleTest::RecordingAssertHandler;

namespace
{
using Strings = std::vector<std::string>;

// Overrides nothing: every syntax query is the base's.
class BareParser : public ParameterParser
{
};

// "[NAME=\"a;b\";X=1]": ';' separates, '=' gives a value, '"' quotes.
class QuotingParser : public ParameterParser
{
public:
    WChar GetStartCharacterW() const override { return u'['; }
    char GetStartCharacterA() const override { return '['; }
    WChar GetEndCharacterW() const override { return u']'; }
    char GetEndCharacterA() const override { return ']'; }
    const WChar* const* GetDelimitersW() const override { return ms_WideDelimiters; }
    const char* const* GetDelimitersA() const override { return ms_NarrowDelimiters; }
    const WChar* const* GetSpecialDelimitersW() const override { return ms_WideQuotes; }
    const char* const* GetSpecialDelimitersA() const override { return ms_NarrowQuotes; }

private:
    static constexpr const WChar* ms_WideDelimiters[] = {u"=", u";", nullptr};
    static constexpr const char* ms_NarrowDelimiters[] = {"=", ";", nullptr};
    static constexpr const WChar* ms_WideQuotes[] = {u"\"", nullptr};
    static constexpr const char* ms_NarrowQuotes[] = {"\"", nullptr};
};

// No brackets: the whole line holds the parameters, separated by blanks.
class WholeLineParser : public ParameterParser
{
public:
    WChar GetStartCharacterW() const override { return 0; }
    char GetStartCharacterA() const override { return 0; }
    WChar GetEndCharacterW() const override { return 0; }
    char GetEndCharacterA() const override { return 0; }
    const WChar* const* GetDelimitersW() const override { return ms_WideDelimiters; }
    const char* const* GetDelimitersA() const override { return ms_NarrowDelimiters; }

private:
    static constexpr const WChar* ms_WideDelimiters[] = {u" ", nullptr};
    static constexpr const char* ms_NarrowDelimiters[] = {" ", nullptr};
};

constexpr const char* MissingOverride = "Function must be implemented by a derived class.";
} // namespace

TEST(ParameterParserTest, TheBaseReportsSyntaxQueriesThatADerivedClassMustAnswer)
{
    const BareParser parser;
    struct Case
    {
        const char* name;
        std::function<bool()> answersNothing;
        bool reports;
    };
    const Case cases[] = {
        {"start wide", [&] { return parser.GetStartCharacterW() == 0; }, true},
        {"start narrow", [&] { return parser.GetStartCharacterA() == 0; }, true},
        {"end wide", [&] { return parser.GetEndCharacterW() == 0; }, true},
        {"end narrow", [&] { return parser.GetEndCharacterA() == 0; }, true},
        {"delimiters wide", [&] { return parser.GetDelimitersW() == nullptr; }, true},
        {"delimiters narrow", [&] { return parser.GetDelimitersA() == nullptr; }, true},
        {"special wide", [&] { return parser.GetSpecialDelimitersW() == nullptr; }, false},
        {"special narrow", [&] { return parser.GetSpecialDelimitersA() == nullptr; }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingAssertHandler asserts;
        EXPECT_TRUE(c.answersNothing());
        EXPECT_EQ(asserts.ConditionsAndMessages(),
                  c.reports ? Strings{std::string(" / ") + MissingOverride} : Strings{});
    }

    // A lookup through the base's syntax finds nothing.
    VimbleTest::MemorySystemScope memory;
    RecordingAssertHandler asserts;
    char value[4] = "abc";
    EXPECT_FALSE(parser.GetParameter("<A>", "A", value, 4, true));
    EXPECT_EQ(asserts.Count(), 3u);
    EXPECT_STREQ(value, "abc");
}

TEST(ParameterParserTest, SpecialDelimitersQuoteValues)
{
    VimbleTest::MemorySystemScope memory;
    const QuotingParser parser;
    struct Case
    {
        const char* name;
        bool present;
        const char* value;
    };
    const Case cases[] = {
        {"NAME", true, "a;b"},
        {"X", true, "1"},
        {"a;b", true, ""},
        {"b", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        char value[16] = "#";
        EXPECT_EQ(parser.GetParameter("dev:[NAME=\"a;b\";X=1]", c.name, value, 16, true), c.present);
        EXPECT_STREQ(value, c.present ? c.value : "#");

        WChar wideValue[16] = u"#";
        const std::u16string wideName = VimbleTest::Wide(c.name);
        EXPECT_EQ(parser.GetParameter(u"dev:[NAME=\"a;b\";X=1]", wideName.c_str(), wideValue, 16, true), c.present);
        EXPECT_EQ(std::u16string(wideValue), VimbleTest::Wide(c.present ? c.value : "#"));
    }
}

TEST(ParameterParserTest, WithoutBracketsTheWholeLineHoldsTheParameters)
{
    VimbleTest::MemorySystemScope memory;
    const WholeLineParser parser;
    char value[16] = "";
    EXPECT_TRUE(parser.GetParameter("mode fast level 9", "level", value, 16, true));
    EXPECT_STREQ(value, "9");
    EXPECT_TRUE(parser.GetParameter("mode fast level 9", "MODE", value, 16, false));
    EXPECT_STREQ(value, "fast");
    EXPECT_FALSE(parser.GetParameter("mode fast level 9", "slow", value, 16, true));
}

TEST(ParameterParserTest, TheValueIsCutToTheBuffer)
{
    VimbleTest::MemorySystemScope memory;
    const WholeLineParser parser;
    char value[8] = "#######";
    EXPECT_TRUE(parser.GetParameter("key 123456789", "key", value, 4, true));
    EXPECT_STREQ(value, "123");
    EXPECT_STREQ(value + 4, "###");
}

TEST(ParameterParserTest, NullLinesAndNamesAreReported)
{
    VimbleTest::MemorySystemScope memory;
    const WholeLineParser parser;
    char value[4] = "abc";
    RecordingAssertHandler asserts;
    EXPECT_FALSE(parser.GetParameter(nullptr, "a", value, 4, true));
    EXPECT_FALSE(parser.GetParameter("a b", nullptr, value, 4, true));
    EXPECT_FALSE(parser.GetParameter(static_cast<const WChar*>(nullptr), u"a", nullptr, 0, true));
    EXPECT_EQ(asserts.Conditions(), (Strings{"paramLine", "paramName", "paramLine"}));
    EXPECT_STREQ(value, "abc");
}
