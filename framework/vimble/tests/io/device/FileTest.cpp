#include "vimble/device/File.h"

#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/core/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Vimble::Error;
using Vimble::File;
using Vimble::U32;
using Vimble::U64;
using VimbleTest::MemoryDevice;

// A file whose device offers none of the operations.
class BareFile : public File
{
public:
    using File::File;
};

struct ErrorReport
{
    Vimble::DeviceInterface* device;
    File* file;
    U32 code;
    bool operator==(const ErrorReport&) const = default;
};

Vimble::S32 RecordError(void* pCookie, Vimble::DeviceInterface* pDevice, File* pFile, U32 code)
{
    static_cast<std::vector<ErrorReport>*>(pCookie)->push_back({pDevice, pFile, code});
    return 0;
}

class FileTest : public ::testing::Test
{
protected:
    File* Open(const char* name, U32 mode)
    {
        File* const pFile = m_Device.OpenFile(name, 4, mode);
        EXPECT_NE(pFile, nullptr) << name;
        return pFile;
    }

    MemoryDevice m_Device;
};

TEST(FileModeTest, ModeTextListsTheLettersOfTheSetBitsInOrder)
{
    struct Case
    {
        U32 mode;
        const char* text;
    };
    const Case cases[] = {
        {File::FULL, "RWCAOSD"},
        {0x121, "RO"},
        {0x65, "RCOS"},
        {0, ""},
        {0x08, ""},
        {0x1FF, "RWCAOSD"},
        {File::WRITE | File::APPEND, "WA"},
    };
    for (const Case& c : cases)
    {
        char text[File::ModeStringSize] = "xxxxxxx";
        EXPECT_EQ(File::ModeToString(c.mode, text), std::string(c.text).size()) << std::hex << c.mode;
        EXPECT_STREQ(text, c.text) << std::hex << c.mode;
    }
}

TEST(FileModeTest, ModeTextNeedsABuffer)
{
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(File::ModeToString(File::FULL, nullptr), 0u);
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"pOutString"});
}

TEST_F(FileTest, ReadAndWriteCheckModeBufferAndSize)
{
    // error: the thread's error after a failure; contents: the file's afterwards.
    struct Case
    {
        const char* what;
        U32 mode;
        bool write;
        bool nullBuffer;
        U32 size;
        bool result;
        U32 error;
        U32 bytes;
        const char* contents;
    };
    const Case cases[] = {
        {"read", File::READ, false, false, 4, true, Error::Ok, 4, "abcdef"},
        {"read without READ", File::WRITE, false, false, 4, false, Error::Unsupported, 0, "abcdef"},
        {"read into null", File::READ, false, true, 4, false, Error::BadParameter, 0, "abcdef"},
        {"read nothing into null", File::READ, false, true, 0, true, Error::Ok, 0, "abcdef"},
        {"write", File::WRITE, true, false, 4, true, Error::Ok, 4, "0123ef"},
        {"write without WRITE", File::READ, true, false, 4, false, Error::Unsupported, 0, "abcdef"},
        {"write from null", File::WRITE, true, true, 4, false, Error::BadParameter, 0, "abcdef"},
        {"write nothing from null", File::WRITE, true, true, 0, false, Error::BadParameter, 0, "abcdef"},
        {"write nothing", File::WRITE, true, false, 0, true, Error::Ok, 0, "abcdef"},
    };
    for (const Case& c : cases)
    {
        m_Device.PutFile("f", "abcdef");
        File* const pFile = Open("mem:f", c.mode);
        char buffer[8] = "0123456";
        U32 bytes = 99;
        Error::Clear();
        const bool result = c.write ? pFile->Write(c.nullBuffer ? nullptr : buffer, c.size, &bytes)
                                    : pFile->Read(c.nullBuffer ? nullptr : buffer, c.size, &bytes);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(Error::Get(), c.error) << c.what;
        EXPECT_EQ(bytes, c.bytes) << c.what;
        m_Device.CloseFile(pFile);
        EXPECT_EQ(m_Device.Contents("f"), c.contents) << c.what;
    }
}

TEST_F(FileTest, ReadCountsTheBytesOfAShortRead)
{
    m_Device.PutFile("f", "abc");
    File* const pFile = Open("mem:f", File::READ);
    char buffer[8] = {};
    U32 bytes = 0;
    EXPECT_TRUE(pFile->Read(buffer, sizeof buffer, &bytes));
    EXPECT_EQ(bytes, 3u);
    EXPECT_STREQ(buffer, "abc");
    // At the end a read fails without an error code.
    EXPECT_FALSE(pFile->Read(buffer, sizeof buffer, &bytes));
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(Error::Get(), Error::Ok);
    m_Device.CloseFile(pFile);
}

TEST_F(FileTest, SeekAndPositionNeedRandomAccessEvenWithAppend)
{
    m_Device.PutFile("f", "abcdef");
    File* const pFile = Open("mem:f", File::WRITE | File::APPEND);
    U64 position = 7;
    EXPECT_FALSE(pFile->Seek(0));
    EXPECT_EQ(Error::Get(), Error::Unsupported);
    Error::Clear();
    EXPECT_FALSE(pFile->GetPos(position));
    EXPECT_EQ(Error::Get(), Error::Unsupported);
    EXPECT_EQ(position, 0u);
    m_Device.CloseFile(pFile);

    File* const pRandom = Open("mem:f", File::READ | File::RANDOM);
    EXPECT_TRUE(pRandom->Seek(File::EndPosition));
    EXPECT_TRUE(pRandom->GetPos(position));
    EXPECT_EQ(position, 6u);
    EXPECT_TRUE(pRandom->Seek(2));
    EXPECT_TRUE(pRandom->GetRemainingSize(position));
    EXPECT_EQ(position, 4u);
    m_Device.CloseFile(pRandom);
}

TEST_F(FileTest, RemainingSizeNeedsRead)
{
    m_Device.PutFile("f", "abcdef");
    File* const pFile = Open("mem:f", File::WRITE);
    U64 remaining = 7;
    EXPECT_FALSE(pFile->GetRemainingSize(remaining));
    EXPECT_EQ(Error::Get(), Error::Unsupported);
    EXPECT_EQ(remaining, 0u);
    m_Device.CloseFile(pFile);
}

TEST_F(FileTest, TheFirstSuccessAfterAnErrorIsReportedOnce)
{
    std::vector<ErrorReport> reports;
    m_Device.SetErrorCallback(&RecordError, &reports);
    m_Device.PutFile("f", "abcdef");
    File* const pFile = Open("mem:f", File::READ);
    char buffer[2];

    m_Device.FailNextTransfer(Error::InputError);
    EXPECT_FALSE(pFile->Read(buffer, 2));
    EXPECT_EQ(Error::Get(), Error::InputError);
    EXPECT_TRUE(pFile->Read(buffer, 2));
    EXPECT_EQ(Error::Get(), Error::Ok);
    EXPECT_TRUE(pFile->Read(buffer, 2));

    const std::vector<ErrorReport> expected = {{&m_Device, pFile, Error::InputError}, {&m_Device, pFile, Error::Ok}};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(m_Device.GetLastError(), Error::Ok);
    m_Device.CloseFile(pFile);
}

TEST_F(FileTest, ANewFileTellsItsDeviceThatItWorks)
{
    std::vector<ErrorReport> reports;
    m_Device.SetErrorCallback(&RecordError, &reports);
    m_Device.SetError(Error::DeviceFull, nullptr);

    BareFile file(&m_Device, File::READ);
    const std::vector<ErrorReport> expected = {{&m_Device, nullptr, Error::DeviceFull}, {&m_Device, &file, Error::Ok}};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(file.GetDevice(), &m_Device);
    EXPECT_EQ(file.GetFileMode(), File::READ);
    EXPECT_STREQ(file.GetName(), "");
}

TEST_F(FileTest, TheBaseFileOffersNoOperation)
{
    BareFile file(&m_Device, File::FULL);
    char buffer[4];
    U32 bytes = 9;
    U64 value = 9;
    // Operations with an output store 0 in it (bytes, value); the others leave 9.
    struct Case
    {
        const char* what;
        std::function<bool()> call;
        U32 bytes;
        U64 value;
    };
    const Case cases[] = {
        {"Read", [&] { return file.Read(buffer, 4, &bytes); }, 0, 9},
        {"Write", [&] { return file.Write(buffer, 4, &bytes); }, 0, 9},
        {"GetRemainingSize", [&] { return file.GetRemainingSize(value); }, 9, 0},
        {"Seek", [&] { return file.Seek(0); }, 9, 9},
        {"GetPos", [&] { return file.GetPos(value); }, 9, 0},
        {"GetSize", [&] { return file.GetSize() != 0; }, 9, 9},
        {"SetSize", [&] { return file.SetSize(0); }, 9, 9},
        {"IsEof", [&] { return file.IsEof(); }, 9, 9},
        {"Flush", [&] { return file.Flush(), false; }, 9, 9},
    };
    for (const Case& c : cases)
    {
        Error::Clear();
        bytes = 9;
        value = 9;
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(Error::Get(), Error::Unsupported) << c.what;
        EXPECT_EQ(bytes, c.bytes) << c.what;
        EXPECT_EQ(value, c.value) << c.what;
    }
}

TEST_F(FileTest, NameKeepsAtMost254Characters)
{
    BareFile file(&m_Device);
    const std::string longName(300, 'n');
    file.SetName(longName.c_str());
    EXPECT_EQ(std::string(file.GetName()), longName.substr(0, 254));
}
} // namespace
