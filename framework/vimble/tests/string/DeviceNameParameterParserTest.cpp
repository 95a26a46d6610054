#include "vimble/string/DeviceNameParameterParser.h"

#include "support/MemorySystemScope.h"
#include "support/WideText.h"

#include <gtest/gtest.h>

#include <string>

using Vimble::DeviceNameParameterParser;
using Vimble::WChar;

namespace
{
template <class T> std::basic_string<T> Text(const std::string& text)
{
    if constexpr (std::is_same_v<T, char>)
        return text;
    else
        return VimbleTest::Wide(text);
}

template <class T> class DeviceNameParameterParserTest : public testing::Test
{
protected:
    VimbleTest::MemorySystemScope m_Memory;
    const DeviceNameParameterParser m_Parser;
};

struct CharName
{
    template <class T> static std::string GetName(int) { return std::is_same_v<T, char> ? "Narrow" : "Wide"; }
};

using CharacterTypes = testing::Types<char, WChar>;
TYPED_TEST_SUITE(DeviceNameParameterParserTest, CharacterTypes, CharName);
} // namespace

TYPED_TEST(DeviceNameParameterParserTest, FindsParametersBetweenTheFirstAngleBrackets)
{
    using T = TypeParam;
    struct Case
    {
        const char* line;
        const char* name;
        bool exact;
        bool present;
        const char* value;
    };
    const Case cases[] = {
        {"zlib:<SIZE,SPEED>", "SIZE", true, true, "SPEED"},
        {"zlib:<SIZE,SPEED>", "SPEED", true, true, ""},
        {"zlib:<SIZE,SPEED>", "CHUNK", true, false, ""},
        {"zlib:<CHUNK,SIZE>disk:name", "CHUNK", true, true, "SIZE"},
        {"zlib:<CHUNK,SIZE>disk:name", "disk:name", true, false, ""},
        {"ZLib:<SIZE>", "SIZE", true, true, ""},
        // No start character: no parameters.
        {"zlib:SIZE", "SIZE", true, false, ""},
        {"<size>", "SIZE", true, false, ""},
        {"<size>", "SIZE", false, true, ""},
        // "=" and "," both separate: the token after the name is its value.
        {"zlib:<A=1,B>", "A", true, true, "1"},
        {"zlib:<A=1,B>", "B", true, true, ""},
        {"zlib:<A,1,B>", "A", true, true, "1"},
        {"zlib:<A=SIZE>", "SIZE", true, true, ""},
        {"zlib:<CHUNK, SIZE=9>", "SIZE", true, true, "9"},
        {"zlib:<CHUNK ,SIZE>", "CHUNK", true, false, ""},
        // Only the first bracketed section counts.
        {"zlib:<SIZE>disk:a<SPEED>", "SPEED", true, false, ""},
        {"<SIZE>zlib:", "SIZE", true, true, ""},
        // Malformed lists.
        {"zlib:<SIZE", "SIZE", true, false, ""},
        {"zlib:>SIZE<", "SIZE", true, false, ""},
        {"zlib:<>", "SIZE", true, false, ""},
        {"zlib:<=1,,SIZE>", "SIZE", true, true, ""},
        {"zlib:<=1,,SIZE>", "1", true, true, "SIZE"},
        {"zlib:<=1,,SIZE>", "", true, false, ""},
        {"", "SIZE", true, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.line) + " " + c.name + (c.exact ? " exact" : " any case"));
        const std::basic_string<T> line = Text<T>(c.line);
        const std::basic_string<T> name = Text<T>(c.name);
        EXPECT_EQ(this->m_Parser.HasParameter(line.c_str(), name.c_str(), c.exact), c.present);

        T value[16];
        std::fill(std::begin(value), std::end(value), T('#'));
        EXPECT_EQ(this->m_Parser.GetParameter(line.c_str(), name.c_str(), value, 16, c.exact), c.present);
        if (c.present)
            EXPECT_EQ(std::basic_string<T>(value), Text<T>(c.value));
        else
            EXPECT_EQ(value[0], T('#'));
    }
}

TYPED_TEST(DeviceNameParameterParserTest, AnswersTheDeviceNameSyntax)
{
    const DeviceNameParameterParser& parser = this->m_Parser;
    EXPECT_EQ(parser.GetStartCharacterA(), '<');
    EXPECT_EQ(parser.GetStartCharacterW(), u'<');
    EXPECT_EQ(parser.GetEndCharacterA(), '>');
    EXPECT_EQ(parser.GetEndCharacterW(), u'>');
    const char* const* narrow = parser.GetDelimitersA();
    const WChar* const* wide = parser.GetDelimitersW();
    ASSERT_NE(narrow, nullptr);
    ASSERT_NE(wide, nullptr);
    EXPECT_STREQ(narrow[0], "=");
    EXPECT_STREQ(narrow[1], ",");
    EXPECT_EQ(narrow[2], nullptr);
    EXPECT_EQ(std::u16string(wide[0]), u"=");
    EXPECT_EQ(std::u16string(wide[1]), u",");
    EXPECT_EQ(wide[2], nullptr);
    EXPECT_EQ(parser.GetSpecialDelimitersA(), nullptr);
    EXPECT_EQ(parser.GetSpecialDelimitersW(), nullptr);
}
