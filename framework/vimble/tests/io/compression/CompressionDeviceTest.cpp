#include "vimble/compression/CompressionDevice.h"

#include "support/CompressedFiles.h"
#include "support/RecordingMemoryHook.h"
#include "vimble/compression/DeflateFile.h"
#include "vimble/compression/InflateFile.h"
#include "vimble/core/Error.h"
#include "vimble/device/File.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;

namespace
{
class CompressionDeviceTest : public testing::Test
{
protected:
    CompressionDeviceTest() { m_Files.Memory().PutFile("packed", ""); }

    VimbleTest::CompressedFiles m_Files;
};

TEST_F(CompressionDeviceTest, ACompressedFileIsNeverRandomAccess)
{
    U32 modes = File::READ;
    EXPECT_TRUE(m_Files.Manager().GetFileModes("zlib:<CHUNK>mem:packed", modes));
    EXPECT_EQ(modes, File::READ | File::WRITE | File::CREATE | File::APPEND);
}

TEST_F(CompressionDeviceTest, TheModeChoosesTheFile)
{
    enum class Made
    {
        Nothing,
        Inflate,
        Deflate
    };
    struct Case
    {
        U32 mode;
        Made made;
    };
    const Case cases[] = {
        {File::READ, Made::Inflate},
        {File::WRITE, Made::Deflate},
        {File::CREATE, Made::Nothing}, // the header cannot be written without WRITE
        {File::WRITE | File::CREATE | File::APPEND, Made::Deflate},
        {File::READ | File::WRITE | File::CREATE, Made::Deflate},
        {File::READ | File::WRITE, Made::Nothing},
        {File::READ | File::RANDOM, Made::Nothing},
        {File::READ | File::SHARED, Made::Nothing},
        {File::APPEND, Made::Nothing},
    };
    for (const Case& c : cases)
    {
        char letters[File::ModeStringSize];
        File::ModeToString(c.mode, letters);
        SCOPED_TRACE(letters);
        File* const pFile = m_Files.Manager().OpenFile("zlib:mem:packed", c.mode);
        EXPECT_EQ(dynamic_cast<InflateFile*>(pFile) != nullptr, c.made == Made::Inflate);
        EXPECT_EQ(dynamic_cast<DeflateFile*>(pFile) != nullptr, c.made == Made::Deflate);
        if (pFile)
            EXPECT_EQ(pFile->GetFileMode(), c.mode);
        else
            EXPECT_EQ(Error::Get(), Error::Unsupported);
        m_Files.Manager().CloseFile(pFile);
    }
}

TEST_F(CompressionDeviceTest, AMissingInnerFileMakesNoFile)
{
    EXPECT_EQ(m_Files.Manager().OpenFile("zlib:mem:missing", File::READ), nullptr);
    EXPECT_EQ(m_Files.ZLib().GetOpenFile(0), nullptr);
}

TEST_F(CompressionDeviceTest, OpenFilesAreListedOnTheDevice)
{
    File* const pFile = m_Files.Manager().OpenFile("zlib:<CHUNK>mem:packed", File::WRITE | File::CREATE);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(m_Files.ZLib().GetOpenFile(0), pFile);
    EXPECT_STREQ(pFile->GetName(), "zlib:<CHUNK>mem:packed");
    m_Files.Manager().CloseFile(pFile);
    EXPECT_EQ(m_Files.ZLib().GetOpenFile(0), nullptr);
}

TEST_F(CompressionDeviceTest, FilesAndBuffersComeFromTheDevicesAllocatorWithTheirTags)
{
    struct Case
    {
        U32 mode;
        std::vector<std::string> allocations; // tag, type name and size, zlib's own state left out
    };
    const Case cases[] = {
        {File::READ,
         {"Vimble::ZLibInflate ZLibInflate", "Vimble::ZLibObject z_stream", "Vimble::InflateFile InflateFile",
          "Vimble::CompressionFile::Buffer U8 32768", "Vimble::CompressionFile::StoreBuffer U8 32768",
          "Vimble::CircularBufferItem"}},
        {File::WRITE | File::CREATE,
         {"Vimble::ZLibDeflate ZLibDeflate", "Vimble::ZLibObject z_stream", "Vimble::DeflateFile DeflateFile",
          "Vimble::CompressionFile::Buffer U8 32768", "Vimble::CompressionFile::StoreBuffer U8 32768"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.allocations[0]);
        VimbleTest::RecordingMemoryHook hook;
        File* const pFile = m_Files.Manager().OpenFile("zlib:mem:packed", c.mode);
        ASSERT_NE(pFile, nullptr);
        std::vector<std::string> allocations;
        for (const VimbleTest::HookCall& call : hook.Calls())
        {
            EXPECT_EQ(call.allocator, m_Files.ZLib().GetAllocator());
            if (call.slot == "Free" || call.tag == "Vimble::Opaque" || call.tag == "Vimble::VimbleBasicString")
                continue;                                 // zlib's own state, the parameter parser's texts
            if (call.tag == "Vimble::CircularBufferItem") // the read-ahead of a file without header
                allocations.push_back(call.tag);
            else if (call.objectType == "U8")
                allocations.push_back(call.tag + " U8 " + std::to_string(call.size));
            else
                allocations.push_back(call.tag + " " + call.objectType);
        }
        EXPECT_EQ(allocations, c.allocations);
        m_Files.Manager().CloseFile(pFile);
    }
}

TEST_F(CompressionDeviceTest, TheInnerPathFollowsTheParameters)
{
    struct Case
    {
        const char* afterDeviceName;
        const char* innerPath;
    };
    const Case cases[] = {
        {"<CHUNK>mem:packed", "mem:packed"},
        {"<CHUNK,SIZE>mem:a>b", "mem:a>b"},
        {"mem:packed", "mem:packed"},
        {"mem:a>b", "mem:a>b"},
        {"<CHUNK>", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CompressionDevice::FindInnerPath(c.afterDeviceName), c.innerPath) << c.afterDeviceName;
}
} // namespace
