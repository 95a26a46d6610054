#include "vimble/asynch/AsynchStream.h"

#include "support/AsynchFiles.h"
#include "support/AsynchSystemScope.h"
#include "support/GatedAsynchDevice.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/asynch/AsynchDeviceManager.h"
#include "vimble/asynch/AsynchFile.h"
#include "vimble/core/Error.h"
#include "vimble/core/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Vimble::AsynchFile;
using Vimble::AsynchStream;
using Vimble::Error;
using Vimble::U32;
using Vimble::U64;

constexpr U32 Infinite = Vimble::Platform::InfiniteWait;

// Equal texts, or where they part.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::size_t index = 0;
    while (index < actual.size() && index < expected.size() && actual[index] == expected[index])
        ++index;
    return ::testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                         << ", first difference at " << index;
}

class AsynchStreamTest : public ::testing::Test
{
protected:
    AsynchStreamTest() { m_Device.PutFile("data", m_Data); }

    // Reads chunk bytes at a time, waiting, until a read brings nothing.
    static std::string ReadAll(AsynchStream& stream, U32 chunk)
    {
        std::string text;
        std::vector<char> buffer(chunk);
        for (;;)
        {
            const U32 count = stream.Read(buffer.data(), chunk, Infinite);
            text.append(buffer.data(), count);
            if (count == 0)
                return text;
        }
    }

    static U64 FilePosition(AsynchStream& stream)
    {
        U64 position = 0;
        EXPECT_TRUE(stream.GetFile()->GetPos(position));
        return position;
    }

    const std::string m_Data = VimbleTest::BytePattern(10000);
    VimbleTest::AsynchSystemScope m_Scope;
    VimbleTest::GatedAsynchDevice m_Device;
};

TEST_F(AsynchStreamTest, AFreshStreamHasNothingBufferedButAWaitingReadGetsTheData)
{
    AsynchStream stream;
    ASSERT_TRUE(stream.Open("gated:data"));
    U32 value = 0;
    EXPECT_EQ(stream.Read32(value), 0u);
    char text[100];
    EXPECT_EQ(stream.Read(text, sizeof text, Infinite), sizeof text);
    EXPECT_EQ(std::string(text, sizeof text), m_Data.substr(0, 100));
    EXPECT_EQ(stream.Read32(value), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&value), 4), m_Data.substr(100, 4));
}

TEST_F(AsynchStreamTest, ReadsTheWholeFileWhateverTheSizes)
{
    for (U32 readAhead : {1u, 7u, 100u, 4096u, 20000u})
    {
        for (U32 chunk : {1u, 33u, 5000u})
        {
            SCOPED_TRACE("read-ahead " + std::to_string(readAhead) + ", chunks of " + std::to_string(chunk));
            AsynchStream stream;
            stream.SetReadAhead(readAhead);
            ASSERT_TRUE(stream.Open("gated:data"));
            EXPECT_TRUE(SameBytes(ReadAll(stream, chunk), m_Data));
            EXPECT_TRUE(stream.IsEof());
            EXPECT_FALSE(stream.HasFailed());
        }
    }
}

TEST_F(AsynchStreamTest, AFileShorterThanTheReadAheadIsAskedForInOneRequest)
{
    m_Device.PutFile("short", VimbleTest::BytePattern(1000));
    AsynchStream stream;
    ASSERT_TRUE(stream.Open("gated:short"));
    char text[10];
    EXPECT_EQ(stream.Read(text, sizeof text, Infinite), 10u);
    EXPECT_EQ(FilePosition(stream), 1000u);
    EXPECT_EQ(stream.GetBufferedCount(), 990u);
    EXPECT_FALSE(stream.IsEof());
}

TEST_F(AsynchStreamTest, SeekingInsideTheBufferedDataSkipsAndElsewhereReadsAgain)
{
    // One request of the whole range, so that nothing else is in flight.
    AsynchStream stream(1000, 0, 1000, false);
    stream.Attach(Vimble::AsynchDeviceManager::GetInstance()->OpenFile("gated:data"), true);
    ASSERT_NE(stream.GetFile(), nullptr);
    char text[50];
    ASSERT_EQ(stream.Read(text, sizeof text, Infinite), 50u);
    ASSERT_EQ(stream.GetBufferedCount(), 950u);
    EXPECT_EQ(FilePosition(stream), 1000u);

    // Forwards inside the buffered data: the same buffers, fewer bytes.
    EXPECT_TRUE(stream.Seek(300));
    EXPECT_EQ(stream.GetBufferedCount(), 700u);
    EXPECT_EQ(FilePosition(stream), 1000u);
    ASSERT_EQ(stream.Read(text, 10, Infinite), 10u);
    EXPECT_EQ(std::string(text, 10), m_Data.substr(300, 10));

    // Backwards before the cursor: the buffers go and the range is asked
    // for again from there.
    EXPECT_TRUE(stream.Seek(20));
    EXPECT_EQ(FilePosition(stream), 1000u);
    EXPECT_TRUE(SameBytes(ReadAll(stream, 64), m_Data.substr(20, 980)));

    Error::Clear();
    EXPECT_FALSE(stream.Seek(10001));
    EXPECT_EQ(Error::Get(), Error::OutOfRange);
    EXPECT_TRUE(stream.Seek(9995));
    EXPECT_EQ(stream.GetBufferedCount(), 0u);
}

TEST_F(AsynchStreamTest, ARangeIsNeverReadPastItsEnd)
{
    AsynchStream stream(64, 100, 300, false);
    AsynchFile* const pFile = Vimble::AsynchDeviceManager::GetInstance()->OpenFile("gated:data");
    ASSERT_NE(pFile, nullptr);
    stream.Attach(pFile, true);
    ASSERT_TRUE(stream.Seek(100));
    EXPECT_TRUE(SameBytes(ReadAll(stream, 7), m_Data.substr(100, 300)));
    EXPECT_EQ(FilePosition(stream), 400u);
    // Nothing more is asked for; the end follows the file.
    EXPECT_FALSE(stream.IsEof());

    stream.SetRange(9990, 100);
    EXPECT_TRUE(SameBytes(ReadAll(stream, 7), m_Data.substr(9990)));
    EXPECT_TRUE(stream.IsEof());
}

TEST_F(AsynchStreamTest, ClosingLeavesAFileItDoesNotOwnOpenAndAttached)
{
    AsynchFile* const pFile = Vimble::AsynchDeviceManager::GetInstance()->OpenFile("gated:data");
    ASSERT_NE(pFile, nullptr);
    {
        AsynchStream stream;
        stream.Attach(pFile, false);
        char text[10];
        EXPECT_EQ(stream.Read(text, sizeof text, Infinite), 10u);
        EXPECT_TRUE(stream.Close());
        EXPECT_EQ(stream.GetFile(), pFile);
    }
    EXPECT_EQ(m_Device.GetOpenFile(0), pFile);
    EXPECT_TRUE(Vimble::AsynchDeviceManager::GetInstance()->CloseFile(pFile));
}

TEST_F(AsynchStreamTest, AFileThatCannotBeReadFailsTheStreamAfterFewAttempts)
{
    AsynchStream stream;
    ASSERT_TRUE(stream.Open("gated:data"));
    m_Device.FailReads(~U32{0}, Error::DeviceNotReady);
    char text[10];
    EXPECT_EQ(stream.Read(text, sizeof text, Infinite), 0u);
    EXPECT_TRUE(stream.HasFailed());
    EXPECT_TRUE(stream.IsEof());
    EXPECT_EQ(m_Device.Reads().size(), AsynchStream::MaxReadAttempts);
    EXPECT_EQ(stream.Read(text, sizeof text, Infinite), 0u);
    EXPECT_EQ(m_Device.Reads().size(), AsynchStream::MaxReadAttempts);
}

TEST_F(AsynchStreamTest, AReadThatFailsOnceIsAskedAgain)
{
    AsynchStream stream;
    ASSERT_TRUE(stream.Open("gated:data"));
    m_Device.FailReads(AsynchStream::MaxReadAttempts - 1, Error::DeviceNotReady);
    EXPECT_TRUE(SameBytes(ReadAll(stream, 1000), m_Data));
    EXPECT_FALSE(stream.HasFailed());
}

TEST_F(AsynchStreamTest, AStreamWithoutAFileReadsNothing)
{
    VimbleTest::RecordingAssertHandler asserts;
    AsynchStream stream;
    char text[4];
    EXPECT_EQ(stream.Read(text, sizeof text, Infinite), 0u);
    EXPECT_TRUE(asserts.Saw("m_pFile"));
    EXPECT_TRUE(stream.Close());
}
} // namespace
