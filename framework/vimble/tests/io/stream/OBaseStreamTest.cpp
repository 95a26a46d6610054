#include "vimble/stream/OBaseStream.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/core/Error.h"
#include "vimble/device/File.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace Vimble;

namespace
{
using Bytes = std::vector<U8>;

// As on the disk, asking for the modes of a missing file fails.
class DiskLikeDevice : public VimbleTest::MemoryDevice
{
public:
    using MemoryDevice::MemoryDevice;

    bool GetModes(const char* pFileName, U32 deviceNameLength, U32& modes) override
    {
        MemoryDevice::GetModes(pFileName, deviceNameLength, modes);
        if (HasFile(KeyOf(pFileName, deviceNameLength)))
            return true;
        SetError(Error::FileNotFound, nullptr);
        return false;
    }
};

class OBaseStreamTest : public testing::Test
{
protected:
    OBaseStreamTest() { m_Devices.Manager().RegisterDevice(&m_Memory); }

    Bytes Stored(const char* name) const
    {
        const std::string contents = m_Memory.Contents(name);
        return Bytes(contents.begin(), contents.end());
    }

    VimbleTest::DeviceManagerScope m_Devices;
    VimbleTest::MemoryDevice m_Memory;
};

TEST_F(OBaseStreamTest, AWriteOfExactlyOneBufferReachesTheFileBeforeClose)
{
    std::array<U8, 8> buffer;
    OBaseStream stream("mem:out", buffer.data(), buffer.size());
    ASSERT_TRUE(stream.IsValid());
    const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(stream.WriteBlock(data.data(), 8), 8u);
    EXPECT_EQ(Stored("out"), data);
}

TEST_F(OBaseStreamTest, ClosingWritesWhatIsBuffered)
{
    std::array<U8, 16> buffer;
    OBaseStream stream("mem:out", buffer.data(), buffer.size());
    const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    stream.WriteBlock(data.data(), 10);
    EXPECT_TRUE(Stored("out").empty());
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(Stored("out"), data);
    EXPECT_FALSE(stream.IsValid());
}

TEST_F(OBaseStreamTest, ValuesTextsAndFillsInMemoryOrder)
{
    std::array<U8, 5> buffer; // every value crosses a write-out somewhere
    {
        OBaseStream stream("mem:out", buffer.data(), buffer.size());
        EXPECT_EQ(stream.Write8(0x01), 1u);
        EXPECT_EQ(stream.Write16(U16{0x0302}), 2u);
        EXPECT_EQ(stream.Write32(0x07060504u), 4u);
        EXPECT_EQ(stream.Write64(0x0F0E0D0C0B0A0908u), 8u);
        EXPECT_EQ(stream.WriteText("ab"), 2u);
        EXPECT_EQ(stream.WriteText(u"c"), 2u);
        EXPECT_EQ(stream.WriteText(""), 0u);
        EXPECT_EQ(stream.Fill(0xEE, 3), 3u);
        EXPECT_EQ(stream.Fill(0xEE, 0), 0u);
        EXPECT_EQ(stream.WriteBlock(nullptr, 0), 0u);
    } // destruction closes
    const Bytes expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 'a', 'b', 'c', 0, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(Stored("out"), expected);
}

TEST_F(OBaseStreamTest, AFillRunsAcrossAsManyBuffersAsItNeeds)
{
    std::array<U8, 5> buffer;
    OBaseStream stream("mem:out", buffer.data(), buffer.size());
    stream.Write8(1);
    EXPECT_EQ(stream.Fill(0xAB, 12), 12u); // 4 in the first buffer, then 5, then 3
    EXPECT_EQ(Stored("out").size(), 10u);  // two full buffers are out already
    EXPECT_TRUE(stream.Close());
    Bytes expected(13, 0xAB);
    expected[0] = 1;
    EXPECT_EQ(Stored("out"), expected);
}

TEST_F(OBaseStreamTest, NullTextsAreReported)
{
    std::array<U8, 8> buffer;
    OBaseStream stream("mem:out", buffer.data(), buffer.size());
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(stream.WriteText(static_cast<const char*>(nullptr)), 0u);
    EXPECT_EQ(stream.WriteText(static_cast<const WChar*>(nullptr)), 0u);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"pString", "pString"}));
}

TEST_F(OBaseStreamTest, OpeningForWritingCreatesOnlyAMissingFile)
{
    DiskLikeDevice disk("disk:");
    m_Devices.Manager().RegisterDevice(&disk);
    disk.PutFile("existing", "\x09\x09\x09");
    std::array<U8, 8> buffer;
    OBaseStream stream(nullptr, buffer.data(), buffer.size());
    struct Case
    {
        const char* path;
        U32 expectedMode;
    };
    // The template's Open adds CREATE for a missing file only; the output
    // stream's own Open always asks for WRITE and CREATE.
    for (const Case& c : {Case{"disk:existing", File::WRITE}, Case{"disk:missing", File::WRITE | File::CREATE}})
    {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(stream.FileBasedStream::Open(c.path, File::WRITE));
        EXPECT_EQ(stream.GetFile()->GetFileMode(), c.expectedMode);
    }
    ASSERT_TRUE(stream.Open("disk:existing", File::APPEND));
    EXPECT_EQ(stream.GetFile()->GetFileMode(), File::WRITE | File::CREATE | File::APPEND);
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(disk.Contents("existing"), "\x09\x09\x09");
}

TEST_F(OBaseStreamTest, AFailedOpenIsReportedAndLeavesTheStreamClosed)
{
    VimbleTest::MemoryDevice readOnly("ro:", Vimble::File::READ);
    m_Devices.Manager().RegisterDevice(&readOnly);
    std::array<U8, 8> buffer;
    VimbleTest::RecordingAssertHandler asserts;
    OBaseStream stream("ro:out", buffer.data(), buffer.size());
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"res"});
    EXPECT_FALSE(stream.IsValid());
    EXPECT_EQ(stream.Write32(1), 4u); // into the buffer; nothing can take it
}

TEST_F(OBaseStreamTest, AFailedWriteStopsTheStreamAndIsReported)
{
    std::array<U8, 8> buffer;
    OBaseStream stream("mem:out", buffer.data(), buffer.size());
    Bytes data(20);
    for (U32 index = 0; index < data.size(); ++index)
        data[index] = static_cast<U8>(index);

    // The second write-out fails: the stream takes nothing more, even once
    // the file works again.
    ASSERT_EQ(stream.WriteBlock(data.data(), 12), 12u);
    m_Memory.FailNextTransfer(Error::DeviceFull);
    EXPECT_EQ(stream.WriteBlock(data.data() + 12, 8), 4u);
    EXPECT_FALSE(stream.IsValid());
    EXPECT_TRUE(stream.HasFailed());
    EXPECT_EQ(stream.Write8(1), 0u);
    EXPECT_EQ(stream.Fill(0, 100), 0u);
    EXPECT_FALSE(stream.Close());
    EXPECT_EQ(Stored("out"), Bytes(data.begin(), data.begin() + 8));

    // A new file starts clean.
    ASSERT_TRUE(stream.Open("mem:second", 0));
    EXPECT_TRUE(stream.IsValid());
    EXPECT_EQ(stream.Write8(7), 1u);
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(Stored("second"), Bytes{7});
}
} // namespace
