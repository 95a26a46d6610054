#include "vimble/compression/InflateFile.h"

#include "support/CompressedFiles.h"
#include "vimble/core/Error.h"
#include "vimble/device/Device.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"
#include "vimble/stream/InputStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>

using namespace Vimble;
using VimbleTest::Bytes;

namespace
{
// Serves the files of another device, "trickle:name" being "<inner>name", in
// reads of at most 3 bytes, as a slow or asynchronous device may.
class TrickleFile : public File
{
public:
    TrickleFile(DeviceInterface* pDevice, File* pInner, U32 mode)
        : File(pDevice, mode)
        , m_pInner(pInner)
    {
    }
    ~TrickleFile() override { DeviceManager::GetInstance()->CloseFile(m_pInner); }

    bool IsEof() override { return m_pInner->IsEof(); }

protected:
    bool DoRead(void* pBuffer, U32 size, U32& bytesRead) override
    {
        return m_pInner->Read(pBuffer, std::min(size, 3u), &bytesRead);
    }

private:
    File* m_pInner;
};

class TrickleDevice : public Device
{
public:
    explicit TrickleDevice(const char* pInnerDevice)
        : Device("trickle:", File::READ)
        , m_InnerDevice(pInnerDevice)
    {
        DeviceManager::GetInstance()->RegisterDevice(this);
    }
    ~TrickleDevice() override { DeviceManager::GetInstance()->UnregisterDevice(this); }

    bool GetModes(const char*, U32, U32& modes) override
    {
        modes = File::READ;
        return true;
    }
    U32 GetTypeId() const override { return 0; }
    File* OpenFile(const char* pFileName, U32 deviceNameLength, U32 mode) override
    {
        const std::string inner = m_InnerDevice + (pFileName + deviceNameLength);
        File* const pInner = DeviceManager::GetInstance()->OpenFile(inner.c_str(), mode);
        if (!pInner)
            return nullptr;
        File* const pFile = new TrickleFile(this, pInner, mode);
        AddFile(pFile);
        return pFile;
    }
    void CloseFile(File* pFile) override
    {
        RemoveFile(pFile);
        delete pFile;
    }

private:
    std::string m_InnerDevice;
};

class InflateFileTest : public testing::Test
{
protected:
    // A chunked file: the header, then the chunks, each after its length, then tail.
    void StoreChunks(const std::vector<Bytes>& chunks, U32 totalSize, const Bytes& tail = {})
    {
        Bytes file = {'1', 'F', 'C', 'V'};
        for (U32 index = 0; index < 4; ++index)
            file.push_back(static_cast<U8>(totalSize >> (8 * index)));
        const Bytes body = VimbleTest::JoinChunks(chunks);
        file.insert(file.end(), body.begin(), body.end());
        file.insert(file.end(), tail.begin(), tail.end());
        m_Files.Store("packed", file);
    }

    VimbleTest::CompressedFiles m_Files;
};

TEST_F(InflateFileTest, ReadsBackWhatWasWrittenWhateverTheReadSize)
{
    const Bytes text = VimbleTest::SampleText(100000);
    for (const char* path : {"zlib:<CHUNK>mem:packed", "zlib:mem:packed"})
    {
        ASSERT_TRUE(m_Files.WriteFile(path, text));
        // Reads smaller than one decompression step leave the rest pending;
        // larger ones run several steps.
        for (std::size_t readSize : {1u, 7u, 4096u, 40000u, 100000u, 200000u})
        {
            SCOPED_TRACE(testing::Message() << path << " in reads of " << readSize);
            EXPECT_EQ(m_Files.ReadFile(path, readSize), text);
        }
    }
}

TEST_F(InflateFileTest, SizeComesFromTheHeader)
{
    VimbleTest::MemoryDevice sequential("seq:", File::FULL & ~File::RANDOM);
    m_Files.Manager().RegisterDevice(&sequential);
    const Bytes text = VimbleTest::SampleText(100000);
    struct Case
    {
        const char* path;
        U64 size;
    };
    for (const Case& c : {Case{"zlib:<CHUNK>mem:packed", 100000}, Case{"zlib:seq:packed", 0}})
    {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(m_Files.WriteFile(c.path, text));
        File* const pFile = m_Files.Manager().OpenFile(c.path, File::READ);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(pFile->GetSize(), c.size);
        EXPECT_EQ(static_cast<InflateFile*>(pFile)->HasHeader(), c.size != 0);
        m_Files.Manager().CloseFile(pFile);
    }
}

TEST_F(InflateFileTest, ShortInnerReadsAndThePushBackBytes)
{
    // Files with and without header, read through a device that answers 3
    // bytes at a time: the header, the chunk lengths and the chunks are read
    // whole, and without header the first 8 bytes are data, delivered first.
    VimbleTest::MemoryDevice sequential("seq:", File::FULL & ~File::RANDOM);
    m_Files.Manager().RegisterDevice(&sequential);
    const Bytes text = VimbleTest::SampleText(50000);
    struct Case
    {
        const char* writePath;
        const char* innerDevice;
        const char* readPath;
        bool header;
    };
    const Case cases[] = {
        {"zlib:<CHUNK>mem:packed", "mem:", "zlib:<CHUNK>trickle:packed", true},
        {"zlib:mem:packed", "mem:", "zlib:trickle:packed", true},
        {"zlib:<CHUNK>seq:packed", "seq:", "zlib:<CHUNK>trickle:packed", false},
        {"zlib:seq:packed", "seq:", "zlib:trickle:packed", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.writePath);
        ASSERT_TRUE(m_Files.WriteFile(c.writePath, text));
        TrickleDevice trickle(c.innerDevice);
        File* const pFile = m_Files.Manager().OpenFile(c.readPath, File::READ);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(static_cast<InflateFile*>(pFile)->HasHeader(), c.header);
        m_Files.Manager().CloseFile(pFile);
        EXPECT_EQ(m_Files.ReadFile(c.readPath, 1000), text);
    }
}

TEST_F(InflateFileTest, TheChunkedEndIsKnownOnlyOnceNoChunkFollows)
{
    const Bytes text = VimbleTest::SampleText(1000);
    ASSERT_TRUE(m_Files.WriteFile("zlib:<CHUNK>mem:packed", text));
    File* const pFile = m_Files.Manager().OpenFile("zlib:<CHUNK>mem:packed", File::READ);
    ASSERT_NE(pFile, nullptr);
    Bytes data(1000);
    U32 bytesRead = 0;
    EXPECT_TRUE(pFile->Read(data.data(), 1000, &bytesRead));
    EXPECT_EQ(bytesRead, 1000u);
    EXPECT_FALSE(pFile->IsEof());
    EXPECT_FALSE(pFile->Read(data.data(), 1000, &bytesRead)); // the end, as on a disk
    EXPECT_EQ(bytesRead, 0u);
    EXPECT_TRUE(pFile->IsEof());
    EXPECT_EQ(static_cast<CompressionFile*>(pFile)->GetFailure(), Error::Ok);
    m_Files.Manager().CloseFile(pFile);
}

TEST_F(InflateFileTest, BadDataIsRefusedAsCorrupted)
{
    const Bytes text = VimbleTest::SampleText(20000);
    const Bytes stream = VimbleTest::PlainDeflate(text, Z_DEFAULT_COMPRESSION);
    Bytes streamWithTail = stream;
    streamWithTail.push_back(0);
    Bytes garbage = stream;
    garbage[10] ^= 0xFF;
    // 40000 bytes decompress to more than the 32768 bytes of the buffer.
    const Bytes oversized = VimbleTest::PlainDeflate(VimbleTest::SampleText(40000), 9);
    const Bytes chunk = VimbleTest::JoinChunks({stream});

    struct Case
    {
        const char* name;
        Bytes body;
    };
    const Case chunkedCases[] = {
        {"a length larger than the buffer", {0x01, 0x00, 0x01, 0x00, 1, 2, 3, 4}},
        {"a length of 0", {0, 0, 0, 0}},
        {"a length cut short", {0x10, 0x00}},
        {"a chunk cut short", Bytes(chunk.begin(), chunk.end() - 1)},
        {"a chunk that is no zlib stream", VimbleTest::JoinChunks({garbage})},
        {"bytes after the chunk's stream", VimbleTest::JoinChunks({streamWithTail})},
        {"a chunk larger than the buffer once inflated", VimbleTest::JoinChunks({oversized})},
        {"a good chunk, then a bad one", VimbleTest::JoinChunks({stream, garbage})},
    };
    for (const Case& c : chunkedCases)
    {
        SCOPED_TRACE(c.name);
        StoreChunks({}, 20000, c.body);
        EXPECT_EQ(m_Files.ReadFile("zlib:<CHUNK>mem:packed"), std::nullopt);
        EXPECT_EQ(m_Files.ZLib().GetLastError(), Error::Corrupted);
    }

    const Case defaultCases[] = {
        {"a corrupt stream", garbage},
        {"a stream cut short", Bytes(stream.begin(), stream.end() - 10)},
        {"bytes after the stream", streamWithTail},
        {"a chunked file", chunk},
    };
    for (const Case& c : defaultCases)
    {
        SCOPED_TRACE(c.name);
        m_Files.Store("packed", c.body);
        EXPECT_EQ(m_Files.ReadFile("zlib:mem:packed"), std::nullopt);
        EXPECT_EQ(m_Files.ZLib().GetLastError(), Error::Corrupted);
    }
}

TEST_F(InflateFileTest, AFailedReadFailsThisAndEveryLaterRead)
{
    const Bytes text = VimbleTest::NoiseBytes(100000);
    for (const char* path : {"zlib:<CHUNK>mem:packed", "zlib:mem:packed"})
    {
        SCOPED_TRACE(path);
        ASSERT_TRUE(m_Files.WriteFile(path, text));
        File* const pFile = m_Files.Manager().OpenFile(path, File::READ);
        ASSERT_NE(pFile, nullptr);
        Bytes data(10000);
        U32 bytesRead = 0;
        ASSERT_TRUE(pFile->Read(data.data(), 10000, &bytesRead));
        m_Files.Memory().FailNextTransfer(Error::InputError);
        U32 total = bytesRead;
        while (pFile->Read(data.data(), 10000, &bytesRead))
            total += bytesRead;
        EXPECT_LT(total, 100000u);
        EXPECT_EQ(Error::Get(), Error::InputError);

        // The inner file works again; the compressed file does not.
        EXPECT_FALSE(pFile->Read(data.data(), 10000, &bytesRead));
        EXPECT_EQ(bytesRead, 0u);
        EXPECT_EQ(Error::Get(), Error::InputError);
        EXPECT_FALSE(pFile->IsEof()); // a failure is not the end
        m_Files.Manager().CloseFile(pFile);
    }
}

TEST_F(InflateFileTest, AnInputStreamOverAFailingFileStops)
{
    ASSERT_TRUE(m_Files.WriteFile("zlib:<CHUNK>mem:packed", VimbleTest::NoiseBytes(100000)));
    InputStream stream;
    ASSERT_TRUE(stream.Open("zlib:<CHUNK>mem:packed"));
    Bytes data(40000);
    ASSERT_EQ(stream.ReadBlock(data.data(), 40000), 40000u); // into the second chunk
    m_Files.Memory().FailNextTransfer(Error::InputError);
    U32 total = 40000;
    U64 value = 0;
    while (!stream.IsEof())
        total += stream.Read64(value);
    EXPECT_EQ(total, 2 * 30777u); // whole chunks only
    EXPECT_FALSE(stream.IsValid());
    EXPECT_FALSE(stream.Close());
}
} // namespace
