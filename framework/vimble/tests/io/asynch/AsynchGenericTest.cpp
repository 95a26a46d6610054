#include "vimble/asynch/AsynchGeneric.h"

#include "support/AsynchFiles.h"
#include "support/AsynchSystemScope.h"
#include "support/TemporaryFolder.h"
#include "vimble/asynch/AsynchDeviceManager.h"
#include "vimble/asynch/AsynchFile.h"
#include "vimble/container/MBuf.h"
#include "vimble/core/Error.h"
#include "vimble/core/Platform.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

namespace
{
using Vimble::DeviceManager;
using Vimble::Error;
using Vimble::File;
using Vimble::MBuf;
using Vimble::U32;
using Vimble::U64;
using VimbleTest::AsynchFileHandle;
using VimbleTest::OpenAsynchFile;
using VimbleTest::TakeChain;

constexpr U32 Infinite = Vimble::Platform::InfiniteWait;

U32 CountEvent(Vimble::S32, void*, void* pCount)
{
    ++*static_cast<U32*>(pCount);
    return 0;
}

class AsynchGenericTest : public ::testing::Test
{
protected:
    VimbleTest::AsynchSystemScope m_Scope;
    VimbleTest::TemporaryFolder m_Folder;
};

TEST_F(AsynchGenericTest, RandomReadsOfAMegabyteFileEqualTheSystemsReads)
{
    const std::size_t size = 1 << 20;
    m_Folder.Write("big.bin", VimbleTest::BytePattern(size));
    const std::string path = m_Folder / "big.bin";
    const int descriptor = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    AsynchFileHandle file = OpenAsynchFile(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(file->GetName()), "asynchgeneric:" + path);
    EXPECT_EQ(file->GetSize(), size);

    std::mt19937 random(20240611);
    std::vector<char> expected(200000);
    alignas(16) static char buffer[200000 + 16];
    for (int i = 0; i < 300; ++i)
    {
        const U32 length = 1 + random() % (i % 10 == 0 ? 200000 : 3000);
        const U64 position = random() % size;
        const ssize_t available = ::pread(descriptor, expected.data(), length, static_cast<off_t>(position));
        ASSERT_GT(available, 0);
        const std::string wanted(expected.data(), static_cast<std::size_t>(available));
        SCOPED_TRACE("read " + std::to_string(length) + " at " + std::to_string(position));
        switch (i % 3)
        {
        case 0:
            EXPECT_EQ(TakeChain(file->ReadSyncAt(static_cast<U32>(available), position)), wanted);
            break;
        case 1:
        {
            MBuf* pChain = nullptr;
            ASSERT_TRUE(file->GetResult(file->ReadAt(length, position), &pChain, Infinite));
            EXPECT_EQ(TakeChain(pChain), wanted);
            break;
        }
        default:
        {
            // Aligned and misaligned buffers, sector-sized or not.
            char* const pTarget = buffer + (i % 2 == 0 ? 0 : 3);
            MBuf* pChain = nullptr;
            ASSERT_TRUE(file->GetResult(file->ReadAt(pTarget, length, position, nullptr, nullptr, 0), &pChain,
                                        Infinite));
            ASSERT_NE(pChain, nullptr);
            MBuf::FreeChain(pChain);
            EXPECT_EQ(std::string(pTarget, static_cast<std::size_t>(available)), wanted);
        }
        }
    }
    ::close(descriptor);
}

TEST_F(AsynchGenericTest, AFileThatShrankAfterOpeningGivesAnErrorNotStaleData)
{
    m_Folder.Write("shrinking.bin", VimbleTest::BytePattern(100000));
    const std::string path = m_Folder / "shrinking.bin";
    AsynchFileHandle file = OpenAsynchFile(path);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(::truncate(path.c_str(), 10000), 0);

    for (U64 position : {U64{0}, U64{70000}})
    {
        Error::Clear();
        EXPECT_EQ(file->ReadSyncAt(100, position), nullptr);
        EXPECT_EQ(Error::Get(), Error::LowLevelError);
    }
    EXPECT_EQ(m_Scope.Generic().GetLastError(), Error::LowLevelError);
}

TEST_F(AsynchGenericTest, FilesOfOnePathShareOneInnerFile)
{
    m_Folder.Write("shared.txt", "shared contents");
    const std::string path = m_Folder / "shared.txt";
    U32 opened = 0;
    U32 closing = 0;
    m_Scope.Devices().AddSink(DeviceManager::FileOpened, &CountEvent, &opened);
    m_Scope.Devices().AddSink(DeviceManager::FileClosing, &CountEvent, &closing);
    {
        AsynchFileHandle first = OpenAsynchFile(path);
        AsynchFileHandle second = OpenAsynchFile(path);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(opened, 1u);
        EXPECT_EQ(TakeChain(second->ReadSyncAt(8, 7)), "contents");
        first.reset();
        EXPECT_EQ(closing, 1u);
    }
    // The second file and then its inner file.
    EXPECT_EQ(closing, 3u);
    m_Scope.Devices().RemoveSink(DeviceManager::FileOpened, &CountEvent);
    m_Scope.Devices().RemoveSink(DeviceManager::FileClosing, &CountEvent);
}

TEST_F(AsynchGenericTest, PathsThatDoNotOpenGiveNoFile)
{
    m_Folder.Write("present.txt", "x");
    struct Case
    {
        const char* m_Name;
        std::string m_Path;
        U32 m_Error;
    };
    const Case cases[] = {
        {"missing file", m_Folder / "missing.txt", Error::FileNotFound},
        {"another asynchronous device inside", "asynchgeneric:asynchgeneric:" + (m_Folder / "present.txt"),
         Error::Unsupported},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Error::Clear();
        EXPECT_EQ(OpenAsynchFile(c.m_Path), nullptr);
        EXPECT_EQ(Error::Get(), c.m_Error);
    }
}

TEST_F(AsynchGenericTest, ModesAreThoseOfAReadableInnerFile)
{
    m_Folder.Write("present.txt", "x");
    const std::string present = "asynchgeneric:" + (m_Folder / "present.txt");
    const std::string missing = "asynchgeneric:" + (m_Folder / "missing.txt");
    U32 modes = 0;
    EXPECT_TRUE(m_Scope.Generic().GetModes(present.c_str(), 14, modes));
    EXPECT_EQ(modes, static_cast<U32>(File::READ | File::RANDOM));
    EXPECT_FALSE(m_Scope.Generic().GetModes(missing.c_str(), 14, modes));
}

TEST_F(AsynchGenericTest, TheDeviceManagerOpensItsFilesForSynchronousReading)
{
    m_Folder.Write("plain.txt", "read through the device manager");
    const std::string path = "asynchgeneric:" + (m_Folder / "plain.txt");
    File* const pFile = m_Scope.Devices().OpenFile(path.c_str(), File::READ);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(pFile->GetFileMode(), static_cast<U32>(File::READ | File::RANDOM));
    char text[64] = {};
    U32 bytesRead = 0;
    EXPECT_TRUE(pFile->Read(text, sizeof text, &bytesRead));
    EXPECT_EQ(std::string(text, bytesRead), "read through the device manager");
    EXPECT_FALSE(pFile->Read(text, sizeof text, &bytesRead));
    EXPECT_EQ(bytesRead, 0u);
    EXPECT_TRUE(pFile->IsEof());
    EXPECT_FALSE(pFile->Write("x", 1));
    EXPECT_TRUE(m_Scope.Devices().CloseFile(pFile));
}
} // namespace
