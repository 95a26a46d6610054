#include "vimble/device/DeviceInterface.h"

#include "support/RecordingAssertHandler.h"
#include "vimble/core/Error.h"
#include "vimble/device/File.h"
#include "vimble/device/PathInterface.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Vimble::Error;
using Vimble::U32;

// A device with the framework's base behaviour for every optional slot, whose
// separator and case sensitivity a test may set.
class PlainDevice : public Vimble::DeviceInterface
{
public:
    explicit PlainDevice(const char* pName)
        : DeviceInterface(pName, "Device", Vimble::File::FULL)
    {
    }
    using DeviceInterface::SetCaseSensitive;
    using DeviceInterface::SetSeparator;

    bool GetModes(const char*, U32, U32& modes) override
    {
        modes = Vimble::File::FULL;
        return true;
    }
    Vimble::File* GetOpenFile(U32) override { return nullptr; }
    U32 GetTypeId() const override { return 0; }
    Vimble::File* OpenFile(const char*, U32, U32) override { return nullptr; }
    void CloseFile(Vimble::File*) override {}
};

// A path object that no device manager has resolved.
class UnresolvedPath : public Vimble::PathInterface
{
public:
    UnresolvedPath* Clone() const override { return nullptr; }
    void Destroy() override {}
    bool GetPath(char*, U32) const override { return false; }
    const char* GetResolvedPath() const override { return ""; }
    UnresolvedPath& Append(const char*) override { return *this; }
    void SetResolvedPath(const char*) override {}
};

// "name|name|..." of a device.
std::string Names(const Vimble::DeviceInterface& device)
{
    std::string names;
    for (U32 i = 0; i < device.GetNameCount(); ++i)
        names += std::string(i ? "|" : "") + device.GetName(i);
    return names;
}

TEST(DeviceInterfaceTest, TheLabelIsTheOnlyNameAfterConstruction)
{
    PlainDevice device("zlib:");
    EXPECT_STREQ(device.GetLabel(), "zlib:");
    EXPECT_STREQ(device.GetTypeName(), "Device");
    EXPECT_EQ(device.GetSupportedModes(), Vimble::File::FULL);
    EXPECT_EQ(Names(device), "zlib:");
    EXPECT_EQ(device.GetName(1), nullptr);
    EXPECT_FALSE(device.IsCaseSensitive());
    EXPECT_EQ(device.GetSeparator(), 0);
    EXPECT_EQ(device.GetLastError(), 0u);
    EXPECT_EQ(device.GetReadLock(), nullptr);
}

TEST(DeviceInterfaceTest, SetNamesReplacesTheNames)
{
    PlainDevice device("disk:");
    EXPECT_TRUE(device.SetNames("\\\\\0C:\\\0D:\\\0"));
    EXPECT_EQ(Names(device), "\\\\|C:\\|D:\\");
    EXPECT_TRUE(device.SetNames("x/\0"));
    EXPECT_EQ(Names(device), "x/");
    EXPECT_TRUE(device.SetNames(""));
    EXPECT_EQ(device.GetNameCount(), 0u);
    EXPECT_EQ(device.GetName(0), nullptr);
}

TEST(DeviceInterfaceTest, SetNamesRefusesAListBeyond128Characters)
{
    PlainDevice device("mem:");
    // 43 names of "ab:" and their zeros take 172 characters.
    std::string list;
    for (int i = 0; i < 43; ++i)
        list += std::string("ab:") + '\0';
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_FALSE(device.SetNames(list.c_str()));
    EXPECT_EQ(asserts.Conditions(),
              std::vector<std::string>{"VIMBLE_DIFF_PTR(pIndex, pNames) <= VIMBLE_CFG_DEVICE_DRIVENAME_LENGTH"});
    EXPECT_EQ(Names(device), "mem:");

    // 32 names of 4 characters fill the field exactly.
    list.clear();
    for (int i = 0; i < 32; ++i)
        list += std::string("ab:") + '\0';
    EXPECT_TRUE(device.SetNames(list.c_str()));
    EXPECT_EQ(device.GetNameCount(), 32u);
    EXPECT_STREQ(device.GetName(31), "ab:");
}

TEST(DeviceInterfaceTest, ANameMustEndWithASeparator)
{
    PlainDevice device("mem:");
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_TRUE(device.SetNames("ok:\0bad\0"));
    EXPECT_EQ(asserts.Conditions(),
              std::vector<std::string>{"(*pIndex == ':') || (*pIndex == '/') || (*pIndex == '\\\\')"});
    EXPECT_EQ(Names(device), "ok:|bad");
}

TEST(DeviceInterfaceTest, MatchNameFindsTheFirstNameThatStartsTheText)
{
    PlainDevice device("disk:");
    device.SetNames("\\\\\0C:\\\0C:\\Games\\\0");
    struct Case
    {
        const char* text;
        bool match;
        U32 index;
    };
    const Case cases[] = {
        {"C:\\Games\\x.txt", true, 1}, {"c:/games", true, 1}, {"//server/share", true, 0},
        {"D:\\x", false, 0},           {"C:", false, 0},      {"", false, 0},
    };
    for (const Case& c : cases)
    {
        U32 index = 77;
        EXPECT_EQ(device.MatchName(c.text, index), c.match) << c.text;
        if (c.match)
        {
            EXPECT_EQ(index, c.index) << c.text;
        }
    }
}

TEST(DeviceInterfaceTest, CompareNameFoldsSeparatorsAndCaseUnlessCaseSensitive)
{
    PlainDevice device("mem:");
    struct Case
    {
        const char* lhs;
        const char* rhs;
        U32 count;
        bool equalFolded;
        bool equalCaseSensitive;
    };
    const Case cases[] = {
        {"Zlib:", "zlib:", 0, true, false},    {"a/b", "a\\b", 0, true, true},      {"mem:file", "mem:", 4, true, true},
        {"mem:file", "mem:", 0, false, false}, {"\xC9:", "\xE9:", 0, false, false}, // only ASCII letters fold
    };
    for (const Case& c : cases)
        EXPECT_EQ(device.CompareName(c.lhs, c.rhs, c.count) == 0, c.equalFolded) << c.lhs << " " << c.rhs;
    device.SetCaseSensitive(true);
    for (const Case& c : cases)
        EXPECT_EQ(device.CompareName(c.lhs, c.rhs, c.count) == 0, c.equalCaseSensitive) << c.lhs << " " << c.rhs;

    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_NE(device.CompareName(nullptr, "a", 0), 0);
    EXPECT_NE(device.CompareName("a", nullptr, 0), 0);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"lhs", "rhs"}));
}

TEST(DeviceInterfaceTest, RemoveNameClosesTheGap)
{
    PlainDevice device("disk:");
    device.SetNames("a:\0bb:\0c:\0");
    EXPECT_TRUE(device.RemoveName("BB:"));
    EXPECT_EQ(Names(device), "a:|c:");
    EXPECT_TRUE(device.RemoveName("c:"));
    EXPECT_EQ(Names(device), "a:");
}

TEST(DeviceInterfaceTest, RemoveNameKeepsTheOnlyNameAndRefusesUnknownNames)
{
    PlainDevice device("zlib:");
    Error::Clear();
    EXPECT_FALSE(device.RemoveName("zlib:"));
    EXPECT_EQ(Error::Get(), Error::Conflict);
    EXPECT_EQ(Names(device), "zlib:");

    device.SetNames("a:\0b:\0");
    Error::Clear();
    EXPECT_FALSE(device.RemoveName("x:"));
    EXPECT_EQ(Error::Get(), Error::NotFound);
    EXPECT_EQ(Names(device), "a:|b:");
}

TEST(DeviceInterfaceTest, SetErrorStoresTheCodeAndTellsTheCallback)
{
    PlainDevice device("mem:");
    std::vector<U32> codes;
    device.SetErrorCallback(
        [](void* pCookie, Vimble::DeviceInterface*, Vimble::File*, U32 code) -> Vimble::S32
        {
            static_cast<std::vector<U32>*>(pCookie)->push_back(code);
            return 0;
        },
        &codes);

    device.SetError(Error::DeviceFull, nullptr);
    EXPECT_EQ(device.GetLastError(), Error::DeviceFull);
    EXPECT_EQ(Error::Get(), Error::DeviceFull);
    // Codes of 32 and more are Unknown for the device, the thread and the callback.
    device.SetError(40, nullptr);
    EXPECT_EQ(device.GetLastError(), Error::Unknown);
    device.ReportSuccess(nullptr);
    device.ReportSuccess(nullptr);
    EXPECT_EQ(device.GetLastError(), Error::Ok);
    EXPECT_EQ(codes, (std::vector<U32>{Error::DeviceFull, Error::Unknown, Error::Ok}));
}

TEST(DeviceInterfaceTest, SystemErrorsMapToFrameworkCodes)
{
    struct Case
    {
        int systemError;
        U32 code;
    };
    const Case cases[] = {
        {0, Error::Ok},
        {ENOENT, Error::FileNotFound},
        {ENOTDIR, Error::PathNotFound},
        {EMFILE, Error::Overflow},
        {ENFILE, Error::Overflow},
        {EACCES, Error::AccessDenied},
        {EPERM, Error::AccessDenied},
        {ENOMEDIUM, Error::DeviceNotReady},
        {ETXTBSY, Error::SharingViolation},
        {ENOSPC, Error::DeviceFull},
        {EEXIST, Error::AlreadyExist},
        {EINVAL, Error::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vimble::DeviceInterface::MapSystemError(c.systemError), c.code) << c.systemError;

    PlainDevice device("mem:");
    device.SetSystemError(ENOSPC);
    EXPECT_EQ(device.GetLastError(), Error::DeviceFull);
    EXPECT_EQ(Error::Get(), Error::DeviceFull);
}

TEST(DeviceInterfaceTest, ConvertSeparatorsTurnsTheOtherSeparatorIntoTheDevicesOwn)
{
    struct Case
    {
        char separator;
        const char* converted;
    };
    const Case cases[] = {{0, "a\\b/c"}, {'/', "a/b/c"}, {'\\', "a\\b\\c"}};
    for (const Case& c : cases)
    {
        PlainDevice device("mem:");
        device.SetSeparator(c.separator);
        char name[] = "a\\b/c";
        device.ConvertSeparators(name);
        EXPECT_STREQ(name, c.converted) << int(c.separator);
    }
}

TEST(DeviceInterfaceTest, PathOperationsAreUnsupportedUnlessTheDeviceOffersThem)
{
    PlainDevice device("mem:");
    const UnresolvedPath path;
    U32 modes = 0;
    struct Case
    {
        const char* what;
        std::function<bool()> call;
    };
    const Case cases[] = {
        {"GetAccess", [&] { return device.GetAccess(path, modes); }},
        {"SetAccess", [&] { return device.SetAccess(path, modes); }},
        {"Exists", [&] { return device.Exists(path); }},
        {"IsDirectory", [&] { return device.IsDirectory(path); }},
        {"IsFile", [&] { return device.IsFile(path); }},
        {"CreateFile", [&] { return device.CreateFile(path); }},
        {"CreateDirectory", [&] { return device.CreateDirectory(path); }},
        {"GetLastAccessTime", [&] { return device.GetLastAccessTime(path) != -1; }},
        {"GetCreationTime", [&] { return device.GetCreationTime(path) != -1; }},
        {"GetLastWriteTime", [&] { return device.GetLastWriteTime(path) != -1; }},
        {"Touch", [&] { return device.Touch(path); }},
        {"Delete", [&] { return device.Delete(path); }},
        {"Copy", [&] { return device.Copy(path, path); }},
        {"Move", [&] { return device.Move(path, path); }},
        {"OpenIterator", [&] { return device.OpenIterator(path, nullptr) != nullptr; }},
    };
    for (const Case& c : cases)
    {
        Error::Clear();
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(Error::Get(), Error::Unsupported) << c.what;
    }
    // Errors of unsupported operations are the caller's, not the device's.
    EXPECT_EQ(device.GetLastError(), Error::Ok);
}
} // namespace
