#include "vimble/asynch/AsynchDeviceManager.h"

#include "support/AsynchSystemScope.h"
#include "support/GatedAsynchDevice.h"
#include "support/RecordingAssertHandler.h"
#include "support/TemporaryFolder.h"
#include "vimble/asynch/AsynchFile.h"
#include "vimble/core/Error.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Vimble::AsynchDevice;
using Vimble::AsynchDeviceManager;
using Vimble::AsynchFile;
using Vimble::Error;
using Vimble::U32;

class AsynchDeviceManagerTest : public ::testing::Test
{
protected:
    AsynchDeviceManager& Manager() { return m_Scope.Asynch(); }

    VimbleTest::AsynchSystemScope m_Scope;
    VimbleTest::GatedAsynchDevice m_Gated;
    VimbleTest::TemporaryFolder m_Folder;
};

TEST_F(AsynchDeviceManagerTest, TheManagerIsTheSingleton)
{
    EXPECT_EQ(AsynchDeviceManager::GetInstance(), &Manager());
}

TEST_F(AsynchDeviceManagerTest, APathFindsItsAsynchronousDevice)
{
    const std::string disk = m_Folder / "f.txt";
    struct Case
    {
        const char* m_Name;
        std::string m_Path;
        AsynchDevice* m_pDevice;
        std::string m_NewPath;
        U32 m_NameLength;
    };
    const Case cases[] = {
        {"an asynchronous device's own path", "gated:a", &m_Gated, "gated:a", 6},
        {"another device's path goes through the generic device", disk, &m_Scope.Generic(),
         "asynchgeneric:" + disk, 14},
        {"the generic device's own path", "asynchgeneric:" + disk, &m_Scope.Generic(), "asynchgeneric:" + disk, 14},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        char newPath[255] = {};
        U32 nameLength = 0;
        EXPECT_EQ(Manager().FindDevice(c.m_Path.c_str(), newPath, sizeof newPath, nameLength), c.m_pDevice);
        EXPECT_EQ(std::string(newPath), c.m_NewPath);
        EXPECT_EQ(nameLength, c.m_NameLength);
    }
}

TEST_F(AsynchDeviceManagerTest, APathThatWouldBeCutIsRefused)
{
    char newPath[24] = {};
    U32 nameLength = 0;
    Error::Clear();
    EXPECT_EQ(Manager().FindDevice("/tmp/abcde", newPath, sizeof newPath, nameLength), nullptr);
    EXPECT_EQ(Error::Get(), Error::BufferTooSmall);
    EXPECT_NE(Manager().FindDevice("/tmp/abcd", newPath, sizeof newPath, nameLength), nullptr);
    EXPECT_STREQ(newPath, "asynchgeneric:/tmp/abcd");
}

TEST_F(AsynchDeviceManagerTest, DevicesAreFoundByNameWhenAsynchronous)
{
    EXPECT_EQ(Manager().GetDevice("asynchgeneric:"), &m_Scope.Generic());
    EXPECT_EQ(Manager().GetDevice("gated:"), &m_Gated);
    EXPECT_EQ(Manager().GetDevice("unknown:"), nullptr);
}

TEST_F(AsynchDeviceManagerTest, OpenedFilesAreNamedByThePathTheyWereOpenedWith)
{
    m_Folder.Write("f.txt", "text");
    m_Gated.PutFile("a", "gated text");
    for (const std::string& path : {m_Folder / "f.txt", std::string("gated:a")})
    {
        AsynchFile* const pFile = Manager().OpenFile(path.c_str());
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(std::string(pFile->GetName()), path == "gated:a" ? path : "asynchgeneric:" + path);
        EXPECT_TRUE(Manager().CloseFile(pFile));
    }
    EXPECT_EQ(Manager().OpenFile("unknown:a"), nullptr);
}

TEST(AsynchDeviceManagerLifetimeTest, AccessOutsideItsLifetimeIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    {
        AsynchDeviceManager manager;
    }
    AsynchDeviceManager::GetInstance();
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (std::vector<std::string>{"pRef != (AsynchDeviceManager*)-1 / Vimble called after it was shutdown"}));
}
} // namespace
