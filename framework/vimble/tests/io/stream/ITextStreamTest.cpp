#include "vimble/stream/ITextStream.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/core/Error.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace Vimble;

namespace
{
struct Line
{
    U32 taken;
    std::string text;
};

class ITextStreamTest : public testing::Test
{
protected:
    ITextStreamTest() { m_Devices.Manager().RegisterDevice(&m_Memory); }

    void Write(const std::string& text) { m_Memory.PutFile("text", text); }

    // Every ReadLine until it answers 0.
    static std::vector<Line> ReadLines(ITextStream& stream, U32 size)
    {
        std::vector<Line> lines;
        std::vector<char> line(size);
        while (U32 taken = stream.ReadLine(line.data(), size))
            lines.push_back({taken, line.data()});
        return lines;
    }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Memory;
};

bool operator==(const Line& left, const Line& right)
{
    return left.taken == right.taken && left.text == right.text;
}

void PrintTo(const Line& line, std::ostream* out)
{
    *out << "{" << line.taken << ", \"" << line.text << "\"}";
}

TEST_F(ITextStreamTest, ReadLineCountsTheLineEndItConsumed)
{
    struct Case
    {
        std::string file;
        U32 lineSize;
        std::vector<Line> expected;
    };
    const Case cases[] = {
        {"abc\r\n", 16, {{5, "abc"}}},
        {"abc\n", 16, {{4, "abc"}}},
        {"abc", 16, {{3, "abc"}}},
        {"abcdef\n", 4, {{3, "abc"}, {4, "def"}}},
        {"abc\r\nde\nf", 16, {{5, "abc"}, {3, "de"}, {1, "f"}}},
        {"\n\r\n\n", 16, {{1, ""}, {2, ""}, {1, ""}}},
        {"a\rb\n", 16, {{4, "a\rb"}}},
        {"", 16, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.file << "\" in lines of " << c.lineSize);
        Write(c.file);
        std::array<U8, 64> buffer;
        ITextStream stream("mem:text", buffer.data(), buffer.size());
        EXPECT_EQ(ReadLines(stream, c.lineSize), c.expected);
    }
}

TEST_F(ITextStreamTest, LinesAcrossBufferFills)
{
    // A 3-byte buffer: lines, and a carriage return and its line feed, fall
    // into different fills.
    Write("hello world\r\nab\r\nxyz\n");
    std::array<U8, 3> buffer;
    ITextStream stream("mem:text", buffer.data(), buffer.size());
    EXPECT_EQ(ReadLines(stream, 64), (std::vector<Line>{{13, "hello world"}, {4, "ab"}, {4, "xyz"}}));
}

TEST_F(ITextStreamTest, AtTheEndTheCallersBufferIsLeftAlone)
{
    Write("x\n");
    std::array<U8, 16> buffer;
    ITextStream stream("mem:text", buffer.data(), buffer.size());
    char line[8];
    ASSERT_EQ(stream.ReadLine(line, sizeof line), 2u);
    std::memcpy(line, "unused", 7);
    EXPECT_EQ(stream.ReadLine(line, sizeof line), 0u);
    EXPECT_STREQ(line, "unused");
}

TEST_F(ITextStreamTest, AnEmptyLineBufferIsReported)
{
    Write("x\n");
    std::array<U8, 16> buffer;
    ITextStream stream("mem:text", buffer.data(), buffer.size());
    VimbleTest::RecordingAssertHandler asserts;
    char line[1];
    EXPECT_EQ(stream.ReadLine(line, 0), 0u);
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"BufferSize"});
}

TEST_F(ITextStreamTest, AFailedReadEndsTheLines)
{
    Write("first line\nsecond line\nthird line\n");
    std::array<U8, 8> buffer;
    ITextStream stream("mem:text", buffer.data(), buffer.size());
    char line[64];
    ASSERT_EQ(stream.ReadLine(line, sizeof line), 11u); // "secon" stays buffered
    m_Memory.FailNextTransfer(Error::InputError);
    EXPECT_EQ(ReadLines(stream, 64), (std::vector<Line>{{5, "secon"}}));
    EXPECT_TRUE(stream.IsEof());
    EXPECT_FALSE(stream.IsValid());
}

TEST_F(ITextStreamTest, FindPatternStopsOnThePattern)
{
    Write("header\nSTART here\n");
    std::array<U8, 64> buffer;
    ITextStream stream("mem:text", buffer.data(), buffer.size());
    EXPECT_EQ(stream.FindPattern("START", 5), 7);
    char line[32];
    EXPECT_EQ(stream.ReadLine(line, sizeof line), 11u);
    EXPECT_STREQ(line, "START here");
}

TEST_F(ITextStreamTest, FindPatternSearchesLaterFills)
{
    Write("aaaaaaaaaaaaXYZbbb");
    std::array<U8, 6> buffer; // fills: "aaaaaa", "aaaaaa", "XYZbbb"
    ITextStream stream("mem:text", buffer.data(), buffer.size());
    EXPECT_EQ(stream.FindPattern("XYZ", 0), 0);
    U8 byte = 0;
    stream.Read8(byte);
    EXPECT_EQ(byte, 'X');
}

TEST_F(ITextStreamTest, FindPatternFindsAPatternThatStraddlesTwoFills)
{
    struct Case
    {
        std::string file;
        const char* pattern;
        S32 distance; // from the start of the last fill
        std::string rest;
    };
    // Buffers of 5 bytes: the first fill is "abcde".
    const Case cases[] = {
        {"abcdefgh", "efg", 1, "efgh"},        // kept "de", filled "fgh"
        {"abcdefgh", "ef", 0, "efgh"},         // kept "e", filled "fgh"
        {"abcdefghij", "cdefg", 0, "cdefghij"}, // as long as the buffer: one new byte per fill
        {"abcdeabcdXab", "dXa", 2, "dXab"},    // windows "abcde", "deabc", "bcdXa"
        {"xxxxxxxxxxxxxxxxxxxxxyz", "yz", 1, "yz"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pattern);
        Write(c.file);
        std::array<U8, 5> buffer;
        ITextStream stream("mem:text", buffer.data(), buffer.size());
        EXPECT_EQ(stream.FindPattern(c.pattern, 0), c.distance);
        std::string rest;
        U8 byte = 0;
        while (stream.Read8(byte) == 1)
            rest += static_cast<char>(byte);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST_F(ITextStreamTest, AnAbsentPatternLeavesTheStreamAtItsEnd)
{
    struct Case
    {
        std::string file;
        const char* pattern;
    };
    for (const Case& c : {Case{"", "x"}, Case{"abcdefgh", "x"}, Case{"abcdefgh", "hx"}, Case{"abcdefgh", "abcdf"}})
    {
        SCOPED_TRACE(c.file);
        Write(c.file);
        std::array<U8, 5> buffer;
        ITextStream stream("mem:text", buffer.data(), buffer.size());
        EXPECT_EQ(stream.FindPattern(c.pattern, 0), -1);
        EXPECT_TRUE(stream.IsEof());
    }
}

TEST_F(ITextStreamTest, APatternLongerThanTheBufferIsReportedAndNotSearched)
{
    Write("abcdefgh");
    std::array<U8, 5> buffer;
    ITextStream stream("mem:text", buffer.data(), buffer.size());
    VimbleTest::RecordingAssertHandler recorder;
    EXPECT_EQ(stream.FindPattern("abcdef", 6), -1);
    EXPECT_EQ(recorder.ConditionsAndMessages(),
              (std::vector<std::string>{
                  "patternLength <= m_BufferSize / The pattern is longer than the stream's buffer"}));
    char line[16];
    EXPECT_EQ(stream.ReadLine(line, sizeof line), 8u);
    EXPECT_STREQ(line, "abcdefgh");
}
} // namespace
