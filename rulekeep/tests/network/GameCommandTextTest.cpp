#include "rulekeep/network/GameCommandText.h"

#include "rulekeep/network/GameCommand.h"

#include "support/RulesLibraryScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
// The framework's strings and vectors need it running.
class GameCommandTextTest : public ::testing::Test
{
protected:
    RulekeepTest::RulesLibraryScope m_Rules;
};
} // namespace

TEST_F(GameCommandTextTest, LinesSplitAtEveryBlankWithoutTheirLineEnds)
{
    struct Case
    {
        const char* line;
        std::vector<std::string> fields;
        const char* arguments;
    };
    const Case cases[] = {
        {"StartGame\r\n", {"StartGame"}, ""},
        {"SynchronizeTime  5 6", {"SynchronizeTime", "", "5", "6"}, " 5 6"},
        {"A b \n", {"A", "b", ""}, "b "},
        {"", {""}, ""},
        {"x\ry\nz", {"xyz"}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        const VimbleStringA cleanLine = GameCommandText::CleanLine(c.line);
        Vector<VimbleStringA> fields;
        GameCommandText::SplitFields(cleanLine, fields);
        std::vector<std::string> read;
        for (U32 index = 0; index < fields.Size(); ++index)
            read.emplace_back(fields[index].CZar());
        EXPECT_EQ(read, c.fields);
        EXPECT_STREQ(GameCommandText::ArgumentText(cleanLine).CZar(), c.arguments);
    }
}

// The conversions of the lines, without their undefined overflow.
TEST_F(GameCommandTextTest, NumbersReadLikeScanfAndNeverWrap)
{
    struct Case
    {
        const char* text;
        GameCommandText::NumberRead signedRead;
        S32 signedValue;
        GameCommandText::NumberRead unsignedRead;
        U32 unsignedValue;
    };
    using enum GameCommandText::NumberRead;
    const Case cases[] = {
        {"12", Number_Read, 12, Number_Read, 12u},
        {"12x", Number_Read, 12, Number_Read, 12u},
        {"\t+7", Number_Read, 7, Number_Read, 7u},
        {"-2147483648", Number_Read, INT32_MIN, Number_OutOfRange, 99u},
        {"2147483648", Number_OutOfRange, 99, Number_Read, 2147483648u},
        {"4294967295", Number_OutOfRange, 99, Number_Read, 4294967295u},
        {"4294967296", Number_OutOfRange, 99, Number_OutOfRange, 99u},
        {"99999999999999999999999", Number_OutOfRange, 99, Number_OutOfRange, 99u},
        {"-0", Number_Read, 0, Number_Read, 0u},
        {"-", Number_Missing, 99, Number_Missing, 99u},
        {"x1", Number_Missing, 99, Number_Missing, 99u},
        {"", Number_Missing, 99, Number_Missing, 99u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        S32 signedValue = 99;
        U32 unsignedValue = 99;
        EXPECT_EQ(GameCommandText::ReadNumber(c.text, signedValue), c.signedRead);
        EXPECT_EQ(signedValue, c.signedValue);
        EXPECT_EQ(GameCommandText::ReadNumber(c.text, unsignedValue), c.unsignedRead);
        EXPECT_EQ(unsignedValue, c.unsignedValue);
    }
}

TEST_F(GameCommandTextTest, TokensDoubleBackslashesAndMarkBlanks)
{
    struct Case
    {
        const char* value;
        const char* token;
    };
    const Case cases[] = {
        {"a b\\c", "a/ b\\\\c"}, {"click c10103", "click/ c10103"},
        {"  ", "/ / "},          {"\\\\", "\\\\\\\\"},
        {"a/b", "a/b"},          {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_STREQ(GameCommandText::EscapeToken(VimbleStringA(c.value)).CZar(), c.token);
        EXPECT_STREQ(GameCommandText::UnescapeToken(VimbleStringA(c.token)).CZar(), c.value);
    }
}

TEST_F(GameCommandTextTest, TokenReadersTakeANumberAndDropTheFirstWord)
{
    VimbleStringA text("12 -3 7 x");
    U32 unsignedValue = 0;
    EXPECT_TRUE(GameCommand::Read(unsignedValue, text));
    EXPECT_EQ(unsignedValue, 12u);
    S32 signedValue = 0;
    EXPECT_TRUE(GameCommand::Read(signedValue, text));
    EXPECT_EQ(signedValue, -3);
    EXPECT_TRUE(GameCommand::Read(IntOperator(), text));
    EXPECT_STREQ(text.CZar(), "x");
    EPlayers player = Player_Invalid;
    EXPECT_FALSE(GameCommand::Read(player, text));
    EXPECT_EQ(player, Player_Invalid);
    EXPECT_STREQ(text.CZar(), "x"); // no blank: nothing dropped

    VimbleStringA players("1 99999999999");
    EXPECT_TRUE(GameCommand::Read(player, players));
    EXPECT_EQ(player, Player_2);
    EXPECT_FALSE(GameCommand::Read(player, players));
    EXPECT_EQ(player, Player_2);
}
