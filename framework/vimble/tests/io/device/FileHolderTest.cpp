#include "vimble/device/FileHolder.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/core/Error.h"
#include "vimble/device/File.h"

#include <gtest/gtest.h>

namespace
{
using Vimble::Error;
using Vimble::File;
using Vimble::FileHolder;

class FileHolderTest : public ::testing::Test
{
protected:
    FileHolderTest()
    {
        m_Scope.Manager().RegisterDevice(&m_Device);
        m_Device.PutFile("f", "data");
    }

    VimbleTest::DeviceManagerScope m_Scope;
    VimbleTest::MemoryDevice m_Device{"mem:"};
};

TEST_F(FileHolderTest, OpenOwnsTheFileAndCloseClosesIt)
{
    FileHolder holder(File::READ);
    ASSERT_TRUE(holder.Open("mem:f"));
    ASSERT_NE(holder.GetFile(), nullptr);
    EXPECT_TRUE(holder.OwnsFile());
    EXPECT_EQ(holder.GetFile()->GetFileMode(), File::READ);
    EXPECT_TRUE(holder.Close());
    EXPECT_FALSE(holder.IsOpen());
    EXPECT_EQ(m_Device.GetCloseCount(), 1u);

    EXPECT_FALSE(holder.Open("mem:missing"));
    EXPECT_EQ(Error::Get(), Error::FileNotFound);
    EXPECT_FALSE(holder.IsOpen());
}

TEST_F(FileHolderTest, AttachNeedsEveryBitOfTheMode)
{
    File* const pReader = m_Scope.Manager().OpenFile("mem:f", File::READ);
    File* const pWriter = m_Scope.Manager().OpenFile("mem:g", File::WRITE | File::CREATE);
    FileHolder holder(File::READ);
    ASSERT_TRUE(holder.Attach(pWriter, true, File::WRITE));

    EXPECT_FALSE(holder.Attach(pReader, false, File::WRITE));
    EXPECT_EQ(Error::Get(), Error::Unsupported);
    EXPECT_EQ(holder.GetFile(), pWriter);
    EXPECT_TRUE(holder.OwnsFile());

    // Attaching another file closes the owned one; a file not owned is only forgotten.
    ASSERT_TRUE(holder.Attach(pReader, false));
    EXPECT_EQ(m_Device.GetCloseCount(), 1u);
    EXPECT_TRUE(holder.Close());
    EXPECT_EQ(m_Device.GetCloseCount(), 1u);
    m_Scope.Manager().CloseFile(pReader);

    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_FALSE(holder.Attach(nullptr, true));
    EXPECT_FALSE(holder.Open(nullptr));
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"pFile", "pFileName"}));
}

TEST_F(FileHolderTest, AnOwnedFileIsClosedWithTheHolder)
{
    {
        FileHolder holder(File::READ | File::RANDOM);
        ASSERT_TRUE(holder.Open("mem:f"));
        EXPECT_EQ(holder.GetFile()->GetFileMode(), File::READ | File::RANDOM);
    }
    EXPECT_EQ(m_Device.GetCloseCount(), 1u);
    EXPECT_EQ(m_Device.GetOpenFile(0), nullptr);
}
} // namespace
