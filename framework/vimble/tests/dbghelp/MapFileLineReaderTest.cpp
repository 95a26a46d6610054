#include "vimble/dbghelp/MapFileLineReader.h"

#include "support/MemoryDevice.h"
#include "support/MemorySystemScope.h"
#include "vimble/core/Error.h"
#include "vimble/device/File.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::MemoryDevice;
using VimbleTest::MemorySystemScope;

namespace
{
using Lines = std::vector<std::string>;

// Every line of reader, read into a buffer of size characters.
Lines ReadAll(MapFileLineReader& reader, U32 size = 64)
{
    Lines lines;
    std::vector<char> line(size, '#');
    U32 length = 0;
    while (reader.ReadLine(line.data(), size, length))
    {
        EXPECT_EQ(length, std::string(line.data()).size());
        lines.emplace_back(line.data());
    }
    EXPECT_EQ(length, 0u);
    return lines;
}

// The same text read from memory and from a file of a memory device, the
// file through buffers of several sizes, so that lines and patterns fall
// across refills. A pattern to find must fit in the buffer, and so must a
// line to read again.
class MapFileLineReaderTest : public ::testing::Test
{
protected:
    // Calls check with a reader over text for each source.
    template <class Check>
    void ForEachSource(const std::string& text, Check check, std::vector<U32> bufferSizes = {2, 3, 7, 64, 32768})
    {
        {
            SCOPED_TRACE("memory");
            MapFileLineReader reader(text.data(), static_cast<U32>(text.size()));
            check(reader);
        }
        m_Device.PutFile("text.map", text);
        for (U32 bufferSize : bufferSizes)
        {
            SCOPED_TRACE("file, buffer of " + std::to_string(bufferSize));
            File* const pFile = m_Device.OpenFile("mem:text.map", 4, File::READ);
            ASSERT_NE(pFile, nullptr);
            std::vector<char> buffer(bufferSize);
            {
                MapFileLineReader reader(*pFile, buffer.data(), bufferSize);
                check(reader);
            }
            m_Device.CloseFile(pFile);
        }
    }

    MemorySystemScope m_Memory;
    Error m_Error;
    MemoryDevice m_Device;
};
} // namespace

TEST_F(MapFileLineReaderTest, LinesComeWithoutTheirLineEnds)
{
    struct Case
    {
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\nthree", {"one", "two", "three"}},
        {"\n\r\n\nlast\n", {"", "", "", "last"}},
        {"tab\there\r\n  blanks  \n", {"tab\there", "  blanks  "}},
        {"a lone \r stays\n", {"a lone \r stays"}},
    };
    for (const Case& c : cases)
        ForEachSource(c.text, [&](MapFileLineReader& reader) { EXPECT_EQ(ReadAll(reader), c.lines) << c.text; });
}

TEST_F(MapFileLineReaderTest, ALongLineIsCutAndItsRestSkipped)
{
    const std::string text = std::string(100, 'x') + "\r\nshort\n" + std::string(9, 'y') + "\n";
    ForEachSource(text,
                  [](MapFileLineReader& reader) {
                      EXPECT_EQ(ReadAll(reader, 10), (Lines{std::string(9, 'x'), "short", std::string(9, 'y')}));
                  });
}

TEST_F(MapFileLineReaderTest, FindTextMovesJustPastThePattern)
{
    const std::string text = "head\n.init section layout\nx\n.text section layout\n  first\nsecond";
    ForEachSource(text,
                  [](MapFileLineReader& reader)
                  {
                      EXPECT_TRUE(reader.FindText(".text section layout"));
                      EXPECT_EQ(ReadAll(reader), (Lines{"", "  first", "second"}));
                  },
                  {20, 24, 29, 64});
    ForEachSource(text,
                  [](MapFileLineReader& reader)
                  {
                      EXPECT_TRUE(reader.FindText("section"));
                      EXPECT_TRUE(reader.FindText("section"));
                      EXPECT_FALSE(reader.FindText("section"));
                      EXPECT_EQ(ReadAll(reader), Lines{});
                  },
                  {7, 9, 64});
}

TEST_F(MapFileLineReaderTest, RewindLineGivesTheLastLineAgainOnce)
{
    ForEachSource("first\nsecond\nthird\n",
                  [](MapFileLineReader& reader)
                  {
                      char line[16];
                      U32 length = 0;
                      EXPECT_FALSE(reader.RewindLine());
                      ASSERT_TRUE(reader.ReadLine(line, sizeof(line), length));
                      ASSERT_TRUE(reader.ReadLine(line, sizeof(line), length));
                      EXPECT_TRUE(reader.RewindLine());
                      EXPECT_FALSE(reader.RewindLine());
                      EXPECT_EQ(ReadAll(reader), (Lines{"second", "third"}));
                  },
                  {7, 8, 13, 64});
    ForEachSource("first\nsecond\n",
                  [](MapFileLineReader& reader)
                  {
                      char line[16];
                      U32 length = 0;
                      ASSERT_TRUE(reader.ReadLine(line, sizeof(line), length));
                      ASSERT_TRUE(reader.FindText("sec"));
                      EXPECT_FALSE(reader.RewindLine());
                      EXPECT_EQ(ReadAll(reader), (Lines{"ond"}));
                  },
                  {3, 5, 64});
}
