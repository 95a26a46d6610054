#include "vimble/string/CommandListHelper.h"

#include "vimble/core/Console.h"

#include "support/ConsoleCapture.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::ConsoleCapture;
using VimbleTest::RecordingAssertHandler;

namespace
{
using Arguments = std::vector<const char*>;

const CommandListHelper::Command Commands[] = {
    {"dump", 0, 2, "[address] [size]", "Dumps memory"},
    {"leaks", 1, 2, "<allocator> [tag]", "Lists leaks"},
    {"stats", 0, 0, "", "Prints statistics"},
    {"DUMP", 0, 0, "", "Never reached by name"},
    {nullptr, 0, 0, nullptr, nullptr},
};

// Channel 8 (errors) is enabled by the default channel mask, 2 is not.
constexpr U32 Enabled = Channel::Error;
constexpr U32 Disabled = Channel::MailExchange;

S32 Parse(CommandListHelper& helper, const Arguments& arguments, U32 channel = Enabled)
{
    return helper.Parse(static_cast<S32>(arguments.size()), arguments.data(), channel);
}

std::vector<std::string> Texts(const ConsoleCapture& console)
{
    std::vector<std::string> texts;
    for (const VimbleTest::ConsoleLine& line : console.Lines())
        texts.push_back(line.m_Text);
    return texts;
}
} // namespace

TEST(CommandListHelperTest, ParseFindsTheCommandByNameOrPositionAndChecksItsParameterCount)
{
    struct Case
    {
        Arguments arguments;
        S32 expected;
    };
    const std::vector<Case> cases = {
        {{"dump"}, 0},
        {{"DUMP"}, 0},
        {{"LeAkS", "1"}, 1},
        {{"2", "1"}, 1},
        {{"3"}, 2},
        {{"4"}, 3},
        {{"4abc"}, 3},
        {{"0"}, CommandListHelper::UnknownCommand},
        {{"5"}, CommandListHelper::UnknownCommand},
        {{"4294967297"}, CommandListHelper::UnknownCommand},
        {{"99999999999999999999999"}, CommandListHelper::UnknownCommand},
        {{"dum"}, CommandListHelper::UnknownCommand},
        {{"dumps"}, CommandListHelper::UnknownCommand},
        {{""}, CommandListHelper::UnknownCommand},
        {{}, CommandListHelper::NoCommand},
        {{"dump", "1", "2", "3"}, CommandListHelper::WrongParameterCount},
        {{"leaks"}, CommandListHelper::WrongParameterCount},
        {{"stats", "1"}, CommandListHelper::WrongParameterCount},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
        CommandListHelper helper(Commands);
        ConsoleCapture console;
        EXPECT_EQ(Parse(helper, c.arguments), c.expected);
    }
    CommandListHelper helper(Commands);
    EXPECT_EQ(helper.Parse(-1, nullptr, Enabled), CommandListHelper::NoCommand);
}

TEST(CommandListHelperTest, ParametersAreHexadecimalAfter0xElseUnsignedDecimal)
{
    struct Case
    {
        const char* text;
        U32 expected;
    };
    const std::vector<Case> cases = {
        {"0x1F", 31},
        {"0XfF", 255},
        {"12abc", 12},
        {"abc", 0},
        {"-5", 0},
        {"  42", 42},
        {"\t7", 7},
        {"0x", 0},
        {"0xg", 0},
        {"4294967295", 0xFFFFFFFFu},
        {"0xFFFFFFFF", 0xFFFFFFFFu},
        {"", 0},
        {"4294967296", 0},
        {"0x100000001", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CommandListHelper helper(Commands);
        ASSERT_EQ(Parse(helper, {"dump", c.text}), 0);
        EXPECT_EQ(helper.GetParam(0), c.expected);
    }
}

TEST(CommandListHelperTest, ParametersAreClearedAtConstructionOnlyAndKeepTheirValuesBeyondThoseGiven)
{
    CommandListHelper helper(Commands);
    for (U32 i = 0; i < CommandListHelper::MaxNumberOfParams; ++i)
        EXPECT_EQ(helper.GetParam(i), 0u);
    ASSERT_EQ(Parse(helper, {"dump", "1", "2"}), 0);
    ASSERT_EQ(Parse(helper, {"leaks", "3"}), 1);
    EXPECT_EQ(helper.GetParam(0), 3u);
    EXPECT_EQ(helper.GetParam(1), 2u);
    ASSERT_EQ(Parse(helper, {"leaks"}), CommandListHelper::WrongParameterCount);
    EXPECT_EQ(helper.GetParam(0), 3u);
}

TEST(CommandListHelperTest, ParseErrorsPrintTheirMessagesOnTheGivenChannel)
{
    CommandListHelper helper(Commands);
    {
        ConsoleCapture console;
        EXPECT_EQ(Parse(helper, {"frob", "1"}), CommandListHelper::UnknownCommand);
        EXPECT_EQ(Texts(console), (std::vector<std::string>{"Unrecognized command 'frob'\n"}));
        EXPECT_EQ(console.Lines()[0].m_Channel, Enabled);
    }
    {
        ConsoleCapture console;
        EXPECT_EQ(Parse(helper, {"LEAKS"}), CommandListHelper::WrongParameterCount);
        EXPECT_EQ(Texts(console), (std::vector<std::string>{"Wrong number of parameters in command 'LEAKS'. Usage:\n",
                                                            "  leaks <allocator> [tag]\n"}));
    }
    {
        ConsoleCapture console;
        EXPECT_EQ(Parse(helper, {"frob"}, Disabled), CommandListHelper::UnknownCommand);
        EXPECT_EQ(Parse(helper, {"leaks"}, Disabled), CommandListHelper::WrongParameterCount);
        EXPECT_EQ(Parse(helper, {"dump", "1"}), 0);
        EXPECT_TRUE(console.Lines().empty());
    }
}

TEST(CommandListHelperTest, PrintHelpAlignsNamesAndUsagesInColumnsOfTheLongestOfEach)
{
    const CommandListHelper helper(Commands);
    ConsoleCapture console;
    helper.PrintHelp("mem ", Enabled);
    EXPECT_EQ(Texts(console), (std::vector<std::string>{
                                  "mem dump  [address] [size]   Dumps memory\n",
                                  "mem leaks <allocator> [tag]  Lists leaks\n",
                                  "mem stats                    Prints statistics\n",
                                  "mem DUMP                     Never reached by name\n",
                              }));
    for (const VimbleTest::ConsoleLine& line : console.Lines())
        EXPECT_EQ(line.m_Channel, Enabled);

    ConsoleCapture quiet;
    helper.PrintHelp("mem ", Disabled);
    EXPECT_TRUE(quiet.Lines().empty());
}

TEST(CommandListHelperTest, AParameterIndexPastTheLastIsReportedAndReadsZero)
{
    const CommandListHelper helper(Commands);
    RecordingAssertHandler asserts;
    EXPECT_EQ(helper.GetParam(CommandListHelper::MaxNumberOfParams), 0u);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"Index < MaxNumberOfParams"}));
}

TEST(CommandListHelperTest, ConstructionReportsEntriesTheHelperCannotServe)
{
    const CommandListHelper::Command table[] = {
        {"nousage", 0, 0, nullptr, "a"}, {"nodescription", 0, 0, "", nullptr}, {"reversed", 2, 1, "", "b"},
        {"toomany", 0, 20, "", "c"},     {nullptr, 0, 0, nullptr, nullptr},
    };
    RecordingAssertHandler asserts;
    CommandListHelper helper(table);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{
                                        "pCommandTable[m_TableSize].pUsage",
                                        "pCommandTable[m_TableSize].pDescription",
                                        "pCommandTable[m_TableSize].MinParams <= pCommandTable[m_TableSize].MaxParams",
                                        "pCommandTable[m_TableSize].MaxParams <= MaxNumberOfParams",
                                    }));

    // Twenty parameters are allowed by the table; the sixteen there are get read.
    Arguments arguments = {"toomany"};
    const char* const numbers[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
                                   "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"};
    arguments.insert(arguments.end(), std::begin(numbers), std::end(numbers));
    EXPECT_EQ(Parse(helper, arguments), 3);
    EXPECT_EQ(helper.GetParam(15), 16u);
}

TEST(CommandListHelperTest, ANullTableIsReportedAndKnowsNoCommand)
{
    RecordingAssertHandler asserts;
    CommandListHelper helper(nullptr);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"pCommandTable"}));
    ConsoleCapture console;
    EXPECT_EQ(Parse(helper, {"1"}), CommandListHelper::UnknownCommand);
    helper.PrintHelp("", Enabled);
    EXPECT_EQ(Texts(console), (std::vector<std::string>{"Unrecognized command '1'\n"}));
}
