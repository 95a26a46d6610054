#include "vimble/compression/DeflateFile.h"

#include "support/CompressedFiles.h"
#include "vimble/core/Error.h"
#include "vimble/device/File.h"
#include "vimble/stream/OutputStream.h"

#include <gtest/gtest.h>

using namespace Vimble;
using VimbleTest::Bytes;

namespace
{
class DeflateFileTest : public testing::Test
{
protected:
    Bytes Stored(const char* name) const { return m_Files.Stored(name); }

    VimbleTest::CompressedFiles m_Files;
};

TEST_F(DeflateFileTest, ChunkedFileHoldsTheHeaderAndChunksEachInflatableAlone)
{
    const Bytes text = VimbleTest::SampleText(100000);
    ASSERT_TRUE(m_Files.WriteFile("zlib:<CHUNK>mem:packed", text, 10000));

    const Bytes file = Stored("packed");
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{'1', 'F', 'C', 'V'}));
    const VimbleTest::CompressedLayout layout = VimbleTest::SplitHeader(file);
    ASSERT_TRUE(layout.hasHeader);
    EXPECT_EQ(layout.totalSize, 100000u);

    const std::optional<std::vector<Bytes>> chunks = VimbleTest::SplitChunks(layout.body);
    ASSERT_TRUE(chunks);
    const std::vector<std::size_t> expectedSizes = {30777, 30777, 30777, 7669};
    ASSERT_EQ(chunks->size(), expectedSizes.size());
    Bytes joined;
    for (std::size_t index = 0; index < chunks->size(); ++index)
    {
        SCOPED_TRACE(index);
        const std::optional<Bytes> content = VimbleTest::PlainInflate((*chunks)[index]);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->size(), expectedSizes[index]);
        joined.insert(joined.end(), content->begin(), content->end());
    }
    EXPECT_EQ(joined, text);
}

TEST_F(DeflateFileTest, DefaultFileHoldsOneStreamAtTheParametersLevel)
{
    const Bytes text = VimbleTest::SampleText(70000);
    struct Case
    {
        const char* path;
        U8 levelByte; // the second byte of the zlib header
    };
    const Case cases[] = {
        {"zlib:mem:packed", 0x9C},
        {"zlib:<SPEED>mem:packed", 0x01},
        {"zlib:<SIZE>mem:packed", 0xDA},
        {"zlib:<SIZE,SPEED>mem:packed", 0x01},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(m_Files.WriteFile(c.path, text, 3000));
        const VimbleTest::CompressedLayout layout = VimbleTest::SplitHeader(Stored("packed"));
        ASSERT_TRUE(layout.hasHeader);
        EXPECT_EQ(layout.totalSize, 70000u);
        ASSERT_GE(layout.body.size(), 2u);
        EXPECT_EQ(layout.body[0], 0x78);
        EXPECT_EQ(layout.body[1], c.levelByte);
        EXPECT_EQ(VimbleTest::PlainInflate(layout.body), text);
    }
}

TEST_F(DeflateFileTest, EmptyFiles)
{
    // Where the inner file cannot seek back there is no header.
    VimbleTest::MemoryDevice sequential("seq:", File::FULL & ~File::RANDOM);
    m_Files.Manager().RegisterDevice(&sequential);
    struct Case
    {
        const char* path;
        VimbleTest::MemoryDevice* inner;
        Bytes expected;
    };
    const Case cases[] = {
        {"zlib:mem:empty",
         &m_Files.Memory(),
         {'1', 'F', 'C', 'V', 0, 0, 0, 0, 0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}},
        {"zlib:<CHUNK>mem:empty", &m_Files.Memory(), {'1', 'F', 'C', 'V', 0, 0, 0, 0}},
        {"zlib:seq:empty", &sequential, {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}},
        {"zlib:<CHUNK>seq:empty", &sequential, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(m_Files.WriteFile(c.path, {}));
        EXPECT_EQ(VimbleTest::StoredBytes(*c.inner, "empty"), c.expected);
        EXPECT_EQ(m_Files.ReadFile(c.path), Bytes{});
    }
}

TEST_F(DeflateFileTest, AFailedInnerWriteFailsThisAndEveryLaterWrite)
{
    // Noise does not compress: the codec sends a block out within 40000 bytes.
    const Bytes text = VimbleTest::NoiseBytes(100000);
    for (const char* path : {"zlib:mem:packed", "zlib:<CHUNK>mem:packed"})
    {
        SCOPED_TRACE(path);
        File* const pFile = m_Files.Manager().OpenFile(path, File::WRITE | File::CREATE);
        ASSERT_NE(pFile, nullptr);
        m_Files.Memory().FailNextTransfer(Error::DeviceFull);
        bool written = true;
        std::size_t offset = 0;
        for (; written && offset < text.size(); offset += 5000)
            written = pFile->Write(text.data() + offset, 5000);
        EXPECT_FALSE(written);
        EXPECT_LT(offset, 40000u);
        EXPECT_EQ(Error::Get(), Error::DeviceFull);
        EXPECT_EQ(static_cast<CompressionFile*>(pFile)->GetFailure(), Error::DeviceFull);

        // The inner file works again; the compressed file does not, and
        // neither writes nor finishing reach the inner file any more.
        const std::size_t stored = Stored("packed").size();
        EXPECT_FALSE(pFile->Write(text.data(), 10));
        EXPECT_EQ(Error::Get(), Error::DeviceFull);
        EXPECT_FALSE(static_cast<DeflateFile*>(pFile)->Finish());
        m_Files.Manager().CloseFile(pFile);
        EXPECT_EQ(Stored("packed").size(), stored);
    }
}

TEST_F(DeflateFileTest, AFailureWhileFinishingIsReportedByFinishAndTheDevice)
{
    const Bytes text = VimbleTest::SampleText(1000);
    File* const pFile = m_Files.Manager().OpenFile("zlib:mem:packed", File::WRITE | File::CREATE);
    ASSERT_NE(pFile, nullptr);
    EXPECT_TRUE(pFile->Write(text.data(), 1000)); // held by the codec
    m_Files.Memory().FailNextTransfer(Error::DeviceFull);
    EXPECT_FALSE(static_cast<DeflateFile*>(pFile)->Finish());
    EXPECT_EQ(m_Files.ZLib().GetLastError(), Error::DeviceFull);
    m_Files.Manager().CloseFile(pFile);
}

TEST_F(DeflateFileTest, AFailedLastWriteFailsTheCloseOfTheStream)
{
    const Bytes text = VimbleTest::SampleText(1000);
    OutputStream stream("zlib:mem:packed", 2);
    ASSERT_TRUE(stream.IsValid());
    ASSERT_EQ(stream.WriteBlock(text.data(), 1000), 1000u); // held by the codec until the close
    Error::Set(Error::NotFound);
    m_Files.Memory().FailNextTransfer(Error::DeviceFull);
    EXPECT_FALSE(stream.Close());
    EXPECT_EQ(Error::Get(), Error::DeviceFull);
}

TEST_F(DeflateFileTest, AnOutputStreamOverAFailingFileBecomesInvalid)
{
    const Bytes text = VimbleTest::NoiseBytes(200000);
    OutputStream stream("zlib:<CHUNK>mem:packed", 2);
    ASSERT_TRUE(stream.IsValid());
    ASSERT_EQ(stream.WriteBlock(text.data(), 10000), 10000u);
    m_Files.Memory().FailNextTransfer(Error::DeviceFull); // the first chunk
    const U32 accepted = stream.WriteBlock(text.data() + 10000, 190000);
    EXPECT_LT(accepted, 190000u);
    EXPECT_FALSE(stream.IsValid());
    EXPECT_FALSE(stream.Close());
}
} // namespace
