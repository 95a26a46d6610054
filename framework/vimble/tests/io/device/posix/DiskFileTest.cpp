#include "vimble/device/DiskFile.h"

#include "support/DeviceManagerScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/TemporaryFolder.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/DiskDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Vimble::Error;
using Vimble::File;
using Vimble::U32;
using Vimble::U64;

class DiskFileTest : public ::testing::Test
{
protected:
    File* Open(const std::string& relative, U32 mode)
    {
        return m_Scope.Manager().OpenFile((m_Folder / relative).c_str(), mode);
    }
    void Close(File* pFile) { EXPECT_TRUE(m_Scope.Manager().CloseFile(pFile)); }

    VimbleTest::DeviceManagerScope m_Scope;
    Vimble::DiskDevice m_Disk;
    VimbleTest::TemporaryFolder m_Folder;
};

constexpr U32 ReadWrite = File::READ | File::WRITE | File::CREATE | File::RANDOM;

TEST_F(DiskFileTest, ReadsWritesAndSeeks)
{
    File* const pFile = Open("f.txt", ReadWrite);
    ASSERT_NE(pFile, nullptr);
    EXPECT_TRUE(pFile->Write("hello world", 11));
    U64 position = 0;
    EXPECT_TRUE(pFile->GetPos(position));
    EXPECT_EQ(position, 11u);
    EXPECT_TRUE(pFile->IsEof());

    EXPECT_TRUE(pFile->Seek(0));
    char text[6] = {};
    U32 bytesRead = 0;
    EXPECT_TRUE(pFile->Read(text, 5, &bytesRead));
    EXPECT_EQ(bytesRead, 5u);
    EXPECT_STREQ(text, "hello");
    U64 remaining = 0;
    EXPECT_TRUE(pFile->GetRemainingSize(remaining));
    EXPECT_EQ(remaining, 6u);
    EXPECT_FALSE(pFile->IsEof());

    EXPECT_TRUE(pFile->Seek(File::EndPosition));
    EXPECT_TRUE(pFile->GetPos(position));
    EXPECT_EQ(position, 11u);
    EXPECT_EQ(pFile->GetSize(), 11u);
    Close(pFile);
    EXPECT_EQ(m_Folder.Read("f.txt"), "hello world");
}

TEST_F(DiskFileTest, AReadAtTheEndFailsWithoutAnError)
{
    m_Folder.Write("f.txt", "ab");
    File* const pFile = Open("f.txt", File::READ);
    ASSERT_NE(pFile, nullptr);
    char text[4] = {};
    U32 bytesRead = 0;
    EXPECT_TRUE(pFile->Read(text, sizeof text, &bytesRead));
    EXPECT_EQ(bytesRead, 2u);
    EXPECT_FALSE(pFile->Read(text, sizeof text, &bytesRead));
    EXPECT_EQ(bytesRead, 0u);
    EXPECT_EQ(Error::Get(), Error::Ok);
    EXPECT_EQ(m_Disk.GetLastError(), Error::Ok);
    Close(pFile);
}

TEST_F(DiskFileTest, SetSizeTruncatesOrExtendsAndMovesThePosition)
{
    struct Case
    {
        U64 size;
        std::string contents;
    };
    const Case cases[] = {
        {3, "abc"},
        {6, "abcdef"},
        {8, std::string("abcdef\0\0", 8)},
        {0, ""},
    };
    for (const Case& c : cases)
    {
        m_Folder.Write("f.txt", "abcdef");
        File* const pFile = Open("f.txt", File::WRITE | File::RANDOM);
        ASSERT_NE(pFile, nullptr);
        EXPECT_TRUE(pFile->SetSize(c.size)) << c.size;
        EXPECT_EQ(pFile->GetSize(), c.size);
        U64 position = ~U64{0};
        EXPECT_TRUE(pFile->GetPos(position));
        EXPECT_EQ(position, c.size == 6 ? 0 : c.size) << c.size;
        EXPECT_EQ(pFile->IsEof(), c.size != 6) << c.size;
        Close(pFile);
        EXPECT_EQ(m_Folder.Read("f.txt"), c.contents) << c.size;
    }
}

TEST_F(DiskFileTest, OffsetsAndSizesPass4Gigabytes)
{
    constexpr U64 Size = U64{5} << 30;
    File* const pFile = Open("big.bin", ReadWrite);
    ASSERT_NE(pFile, nullptr);
    ASSERT_TRUE(pFile->SetSize(Size));
    EXPECT_EQ(pFile->GetSize(), Size);
    EXPECT_TRUE(pFile->Seek(Size - 1));
    EXPECT_TRUE(pFile->Write("z", 1));
    U64 position = 0;
    EXPECT_TRUE(pFile->GetPos(position));
    EXPECT_EQ(position, Size);
    EXPECT_TRUE(pFile->Seek(Size - 1));
    char byte = 0;
    EXPECT_TRUE(pFile->Read(&byte, 1));
    EXPECT_EQ(byte, 'z');
    Close(pFile);
}

TEST_F(DiskFileTest, FailuresSetTheFileError)
{
    File* const pFile = Open("f.txt", ReadWrite);
    ASSERT_NE(pFile, nullptr);
    EXPECT_FALSE(pFile->Seek(~U64{0} - 1));
    EXPECT_EQ(Error::Get(), Error::OutOfRange);
    EXPECT_EQ(m_Disk.GetLastError(), Error::OutOfRange);
    EXPECT_TRUE(pFile->Write("x", 1));
    EXPECT_EQ(m_Disk.GetLastError(), Error::Ok);
    Close(pFile);

    // A device without room.
    File* const pFull = m_Scope.Manager().OpenFile("/dev/full", File::WRITE);
    ASSERT_NE(pFull, nullptr);
    U32 bytesWritten = 1;
    EXPECT_FALSE(pFull->Write("x", 1, &bytesWritten));
    EXPECT_EQ(bytesWritten, 0u);
    EXPECT_EQ(Error::Get(), Error::DeviceFull);
    EXPECT_EQ(m_Disk.GetLastError(), Error::DeviceFull);
    Close(pFull);
}

TEST_F(DiskFileTest, AFileWithoutHandleIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    {
        Vimble::DiskFile file(&m_Disk, -1, File::READ);
    }
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"handle"});
}
} // namespace
