#include "rulekeep/inputoutput/FileReader.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/staticdata/StaticDataManager.h"

#include "support/EnvironmentVariableScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"
#include "support/RulesLibraryScope.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

using RulekeepTest::EnvironmentVariableScope;
using RulekeepTest::RecordingLog;
using RulekeepTest::RulesLibraryScope;
using RulekeepTest::TemporaryFolder;
using VimbleTest::RecordingAssertHandler;
namespace fs = std::filesystem;

namespace
{
// A data directory D and an external folder V (QUILLON_RULEKEEP_PATH) in a
// fresh temporary folder, with the table of data texts made.
class FileReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StaticDataManager::CreateInstance();
        CardManager::Instance()->SetDataDirectory(m_Data.c_str());
        GameplayLogger::Instance()->RegisterLogImplementation(&m_Log);
    }

    // The text OpenFile loads for name, or "(none)".
    static std::string Open(const char* name)
    {
        FileReader reader;
        return reader.OpenFile(name) ? std::string(reader.GetBuffer(), reader.GetSize()) : "(none)";
    }

    RecordingLog m_Log;
    RulesLibraryScope m_Rules;
    TemporaryFolder m_Folder;
    const fs::path m_External = m_Folder.Path() / "external";
    const fs::path m_Data = m_Folder.Path() / "data";
    EnvironmentVariableScope m_Variable{"QUILLON_RULEKEEP_PATH", m_External.string()};
};

// The places a data text can come from, by the text each one holds.
enum class Source
{
    ExternalDev,
    External,
    DevData,
    Data,
    Table,
};

const char* TextOf(Source source)
{
    switch (source)
    {
    case Source::ExternalDev:
        return "external dev";
    case Source::External:
        return "external";
    case Source::DevData:
        return "dev data";
    case Source::Data:
        return "data";
    case Source::Table:
        return "table";
    }
    return "";
}
} // namespace

TEST_F(FileReaderTest, EachSourceWinsInTurnInTheOrderOfTheDiskFirstSwitch)
{
    struct Case
    {
        bool diskFirst;
        std::vector<Source> order;
    };
    const Case cases[] = {
        {true, {Source::ExternalDev, Source::External, Source::DevData, Source::Data, Source::Table}},
        {false, {Source::Table, Source::ExternalDev, Source::External, Source::DevData, Source::Data}},
    };
    const char* const name = "order.xml";
    const fs::path files[] = {m_External / "GameplayExternalDevData" / name, m_External / "GameplayExternalData" / name,
                              m_Data / "DevData" / name, m_Data / name};
    for (const Case& test : cases)
    {
        FileReader::SetDiskFirst(test.diskFirst);
        for (int source = 0; source < 4; ++source)
            m_Folder.Write(fs::relative(files[source], m_Folder.Path()), TextOf(static_cast<Source>(source)));
        StaticDataManager::GetInstance()->RegisterDynamicData(name, TextOf(Source::Table));

        for (const Source winner : test.order)
        {
            EXPECT_EQ(Open(name), TextOf(winner)) << "disk first " << test.diskFirst;
            if (winner == Source::Table)
            {
                StaticDataManager::DestroyInstance();
                StaticDataManager::CreateInstance();
            }
            else
            {
                fs::remove(files[static_cast<int>(winner)]);
            }
        }
        EXPECT_EQ(Open(name), "(none)");
    }
}

TEST_F(FileReaderTest, ABuiltInTextLosesToADataFileOnlyWhileTheSwitchIsSet)
{
    m_Folder.Write("data/rules.xml", "<Rules>from disk</Rules>");
    const std::string builtIn = StaticDataManager::GetInstance()->GetData(Vimble::VimbleStringA("rules.xml"));
    FileReader::SetDiskFirst(true);
    EXPECT_EQ(Open("rules.xml"), "<Rules>from disk</Rules>");
    FileReader::SetDiskFirst(false);
    EXPECT_EQ(Open("rules.xml"), builtIn);
}

TEST_F(FileReaderTest, TheExternalFoldersCountOnlyWhileTheVariableHoldsAFolder)
{
    m_Folder.Write("external/GameplayExternalDevData/rules.xml", "external");
    m_Folder.Write("data/rules.xml", "data");
    for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>("")})
    {
        const EnvironmentVariableScope variable("QUILLON_RULEKEEP_PATH", value);
        EXPECT_EQ(Open("rules.xml"), "data");
    }
    EXPECT_EQ(Open("rules.xml"), "external");
}

TEST_F(FileReaderTest, NamesThatWouldLeaveTheirFolderAreRefusedAndLogged)
{
    m_Folder.Write("secret.txt", "outside");
    m_Folder.Write("data/sub/x.txt", "below");
    const std::vector<std::string> names = {"../secret.txt",
                                            "sub/x.txt",
                                            "sub\\x.txt",
                                            "..",
                                            "a..b",
                                            "a\x01"
                                            "b",
                                            "a\x7f",
                                            "a\nb",
                                            "/etc/hostname"};
    for (const std::string& name : names)
    {
        if (name.find('/') == std::string::npos && name != "..")
            m_Folder.Write(fs::path("data") / name, "present");
        EXPECT_EQ(Open(name.c_str()), "(none)") << name;
    }
    ASSERT_EQ(m_Log.Lines().size(), names.size());
    EXPECT_EQ(m_Log.Lines()[0], "GameplayWarning: FileReader: refused the data file name \"../secret.txt\"\n");
}

TEST_F(FileReaderTest, ADiskPathLongerThanItsBufferIsSkippedNotCut)
{
    // Files are opened through the device layer, whose paths hold 254
    // characters: D/N is 261 characters, and its first 254 name another file.
    const std::string name(60, 'n');
    fs::path directory = m_Data;
    while (directory.string().size() < 200)
        directory /= std::string(std::min<size_t>(60, 200 - directory.string().size() - 1), 'd');
    ASSERT_EQ(directory.string().size(), 200u);
    CardManager::Instance()->SetDataDirectory(directory.c_str());
    m_Folder.Write(fs::relative(directory / name, m_Folder.Path()), "full");
    m_Folder.Write(fs::relative(directory / name.substr(0, 53), m_Folder.Path()), "cut");
    m_Folder.Write(fs::relative(directory / "short.txt", m_Folder.Path()), "short");
    ASSERT_EQ((directory / name).string().size(), 261u);

    EXPECT_EQ(Open(name.c_str()), "(none)");
    EXPECT_EQ(Open("short.txt"), "short");
}

TEST_F(FileReaderTest, WithoutADataDirectoryOnlyTheExternalFoldersAndTheTableAreAsked)
{
    CardManager::Instance()->SetDataDirectory("");
    m_Folder.Write("external/GameplayExternalData/missionlist.xml", "external");
    EXPECT_EQ(Open("missionlist.xml"), "external");
    fs::remove(m_External / "GameplayExternalData" / "missionlist.xml");
    EXPECT_EQ(Open("missionlist.xml"),
              StaticDataManager::GetInstance()->GetData(Vimble::VimbleStringA("missionlist.xml")));
}

TEST_F(FileReaderTest, OnlyRegularFilesOpenAndEveryByteReadCounts)
{
    fs::create_directories(m_Data / "folder.xml");
    EXPECT_EQ(Open("folder.xml"), "(none)");

    m_Folder.Write("data/zero.bin", std::string("a\0b", 3));
    FileReader reader;
    ASSERT_TRUE(reader.OpenFile("zero.bin"));
    EXPECT_EQ(reader.GetSize(), 3u);
    EXPECT_EQ(std::string(reader.GetBuffer(), 4), std::string("a\0b\0", 4));
}

TEST_F(FileReaderTest, AnEmptyNameOpensNothingAndAFailedOpenLeavesTheReaderUntouched)
{
    StaticDataManager::GetInstance()->RegisterDynamicData("", "under the empty name");
    FileReader::SetDiskFirst(false);
    FileReader reader;
    EXPECT_FALSE(reader.OpenFile(""));
    EXPECT_FALSE(reader.OpenFile(nullptr));
    EXPECT_FALSE(reader.OpenFile("missing.xml"));
    EXPECT_EQ(reader.GetBuffer(), nullptr);
    EXPECT_EQ(reader.GetSize(), 0u);
}

TEST_F(FileReaderTest, AnEmptyTableTextOpensAsAnEmptyBuffer)
{
    StaticDataManager::GetInstance()->RegisterDynamicData("empty.txt", "");
    FileReader reader;
    ASSERT_TRUE(reader.OpenFile("empty.txt"));
    EXPECT_EQ(reader.GetSize(), 0u);
    EXPECT_STREQ(reader.GetBuffer(), "");
    char line[8];
    EXPECT_FALSE(reader.ReadLine(line, sizeof line));
}

TEST_F(FileReaderTest, ReadLineSkipsBreaksBlanksAndCommentsAndCutsLongLines)
{
    StaticDataManager::GetInstance()->RegisterDynamicData("lines.txt", "\n  ; comment line\n\t2,Name ;note\r\n"
                                                                       "3,LongerName\n");
    FileReader reader;
    ASSERT_TRUE(reader.OpenFile("lines.txt"));
    char line[8];
    ASSERT_TRUE(reader.ReadLine(line, sizeof line));
    EXPECT_STREQ(line, "2,Name ");
    ASSERT_TRUE(reader.ReadLine(line, sizeof line));
    EXPECT_STREQ(line, "3,Longe");
    EXPECT_FALSE(reader.ReadLine(line, sizeof line));
    EXPECT_STREQ(line, "");
}

TEST(FileReaderTextTest, ReadIntReadsNumbersAndInfinite)
{
    struct Case
    {
        const char* text;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"INFINITE", {INT_MAX}},
        {"infinite", {INT_MAX}},
        {"InFiNiTe,3", {INT_MAX, 3}},
        {"12,7", {12, 7}},
        {"12abc", {12}},
        {" -4(5)", {-4, 5}},
        {"99999999999", {INT_MAX}},
        {"1234567890123456789012345678901234567890", {INT_MAX}},
    };
    for (const Case& test : cases)
    {
        std::string text = test.text;
        char* cursor = text.data();
        for (const int value : test.values)
            EXPECT_EQ(ReadInt(&cursor), value) << test.text;
        EXPECT_EQ(*cursor, '\0') << test.text;
    }
}

TEST(FileReaderTextTest, ReadIntWithoutANumberRaisesTheErrorAndGivesZero)
{
    for (const char* text : {"abc", ""})
    {
        std::string buffer = text;
        char* cursor = buffer.data();
        RecordingAssertHandler recorder;
        EXPECT_EQ(ReadInt(&cursor), 0);
        ASSERT_EQ(recorder.Count(), 1u) << text;
        EXPECT_EQ(recorder.Records()[0].condition, "");
        EXPECT_EQ(recorder.Records()[0].message, "GameplayError: Expected a number\n");
        EXPECT_EQ(recorder.Records()[0].file, "inputoutput/filereader");
    }
}

TEST(FileReaderTextTest, ReadTokenStopsAtSeparatorsAndSkipsThem)
{
    std::string text = ",,a";
    char* cursor = text.data();
    char token[8];
    EXPECT_FALSE(ReadToken(&cursor, token, sizeof token, ","));
    EXPECT_STREQ(token, "");
    EXPECT_EQ(*cursor, 'a');
    EXPECT_TRUE(ReadToken(&cursor, token, sizeof token, ","));
    EXPECT_STREQ(token, "a");

    std::string flags = "Melee|Shooter||Flyer";
    cursor = flags.data();
    std::vector<std::string> tokens;
    while (ReadToken(&cursor, token, sizeof token, "|"))
        tokens.emplace_back(token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"Melee", "Shooter", "Flyer"}));
}

TEST(FileReaderTextTest, ATokenLongerThanItsBufferIsCutAndSkipped)
{
    std::string text = "abcdefgh(x)";
    char* cursor = text.data();
    char field[4];
    EXPECT_TRUE(ReadField(&cursor, field, sizeof field));
    EXPECT_STREQ(field, "abc");
    EXPECT_TRUE(ReadField(&cursor, field, sizeof field));
    EXPECT_STREQ(field, "x");
}

TEST(FileReaderTextTest, ReadFloatReadsDigitsAndOnePointWithoutMovingTheCursor)
{
    struct Case
    {
        const char* text;
        float value;
    };
    const Case cases[] = {{"12.5", 12.5f}, {"-3", -3.0f}, {"1.2.3", 123.0f / 100.0f}, {"2x", 2.0f},
                          {"", 0.0f},      {".", 0.0f},   {"0.1", 1.0f / 10.0f}};
    for (const Case& test : cases)
    {
        std::string text = test.text;
        char* cursor = text.data();
        EXPECT_EQ(ReadFloat(&cursor), test.value) << test.text;
        EXPECT_EQ(cursor, text.data());
    }
}

TEST(FileReaderTextTest, TrimLineCutsTheCommentAndTheBlanksAtTheEnd)
{
    RulesLibraryScope rules;
    struct Case
    {
        const char* line;
        const char* trimmed;
    };
    const Case cases[] = {
        {"b01,b01_1 ;note   ", "b01,b01_1"}, {"   ", ""}, {"\tx \t ;", "\tx \t"}, {"  npl", "  npl"}, {";", ""},
    };
    for (const Case& test : cases)
    {
        Vimble::VimbleStringA out;
        TrimLine(test.line, out);
        EXPECT_STREQ(out.CZar(), test.trimmed) << test.line;
    }
}
