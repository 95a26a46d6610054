#include "vimble/device/Device.h"

#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/core/Error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Vimble::Error;
using Vimble::File;
using Vimble::U32;
using VimbleTest::MemoryDevice;

TEST(DeviceTest, OpenFilesAreListedInOpeningOrder)
{
    MemoryDevice device;
    File* const pFirst = device.OpenFile("mem:a", 4, File::WRITE | File::CREATE);
    File* const pSecond = device.OpenFile("mem:b", 4, File::WRITE | File::CREATE);
    File* const pThird = device.OpenFile("mem:c", 4, File::WRITE | File::CREATE);
    EXPECT_EQ(device.GetOpenFile(0), pFirst);
    EXPECT_EQ(device.GetOpenFile(1), pSecond);
    EXPECT_EQ(device.GetOpenFile(2), pThird);
    EXPECT_EQ(device.GetOpenFile(3), nullptr);

    device.CloseFile(pSecond);
    EXPECT_EQ(device.GetOpenFile(0), pFirst);
    EXPECT_EQ(device.GetOpenFile(1), pThird);
    EXPECT_EQ(device.GetOpenFile(2), nullptr);
    device.CloseFile(pFirst);
    device.CloseFile(pThird);
    EXPECT_EQ(device.GetOpenFile(0), nullptr);
}

TEST(DeviceTest, ModeChecksSetTheDeviceError)
{
    struct Case
    {
        U32 allowed;
        U32 requested;
        bool allowedResult;
    };
    const Case cases[] = {
        {File::FULL, File::READ | File::WRITE, true},
        {0x65, File::READ | File::RANDOM, true},
        {0x65, File::WRITE, false},
        {File::READ, File::READ | 0x100, false},
        {File::FULL, 0, true},
    };
    for (const Case& c : cases)
    {
        MemoryDevice device;
        EXPECT_EQ(device.CheckModeAllowed(c.allowed, c.requested), c.allowedResult) << std::hex << c.requested;
        EXPECT_EQ(device.GetLastError(), c.allowedResult ? Error::Ok : Error::Unsupported) << std::hex << c.requested;
    }

    struct AccessCase
    {
        U32 mode;
        bool result;
    };
    const AccessCase accessCases[] = {
        {File::READ, true},
        {File::WRITE, true},
        {File::CREATE, true},
        {File::APPEND, false},
        {File::RANDOM | File::SHARED | File::DELETE, false},
    };
    for (const AccessCase& c : accessCases)
    {
        MemoryDevice device;
        EXPECT_EQ(device.CheckAccessBits(c.mode), c.result) << std::hex << c.mode;
        EXPECT_EQ(device.GetLastError(), c.result ? Error::Ok : Error::Unsupported) << std::hex << c.mode;
    }
}

TEST(DeviceTest, OpeningAReadOnlyFileForWritingIsUnsupported)
{
    MemoryDevice device;
    device.PutFile("ro", "x");
    device.SetReadOnly("ro");
    EXPECT_EQ(device.OpenFile("mem:ro", 4, File::WRITE), nullptr);
    EXPECT_EQ(Error::Get(), Error::Unsupported);
    File* const pFile = device.OpenFile("mem:ro", 4, File::READ | File::RANDOM);
    ASSERT_NE(pFile, nullptr);
    device.CloseFile(pFile);
}

TEST(DeviceTest, DestroyingADeviceWithOpenFilesIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    File* pFile = nullptr;
    {
        MemoryDevice device;
        pFile = device.OpenFile("mem:a", 4, File::WRITE | File::CREATE);
    }
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{
                  "m_FileList.Empty() / [Vimble::DeviceInterface] Device deleted while file(s) are still opened"});
    // The file was taken off the gone device's list, so it can go on its own.
    delete pFile;
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST(DeviceTest, EachDeviceClassHasItsOwnTypeId)
{
    MemoryDevice first;
    MemoryDevice second("other:");
    EXPECT_EQ(first.GetTypeId(), second.GetTypeId());
}
} // namespace
