#include "vimble/device/DeviceManager.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "vimble/core/Error.h"
#include "vimble/core/System.h"
#include "vimble/device/File.h"
#include "vimble/device/Path.h"
#include "vimble/device/PathIteratorInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using Vimble::DeviceManager;
using Vimble::Error;
using Vimble::File;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::MemoryDevice;

// Two in-memory devices, "mem:" and "ram:".
class DeviceManagerPathOperationsTest : public ::testing::Test
{
protected:
    DeviceManagerPathOperationsTest()
    {
        Manager().RegisterDevice(&m_Mem);
        Manager().RegisterDevice(&m_Ram);
    }

    DeviceManager& Manager() { return m_Scope.Manager(); }

    // The entries an iterator visits, "text|text|...".
    std::string List(const char* pFolder, const char* pPattern)
    {
        Vimble::PathIteratorInterface* const pIterator = Manager().OpenIterator(pFolder, pPattern);
        if (!pIterator)
            return "(none)";
        std::string entries;
        for (; pIterator->IsValid(); pIterator->Next())
            entries += (entries.empty() ? "" : "|") + std::string(pIterator->GetPath()->CZar());
        Manager().CloseIterator(pIterator);
        return entries;
    }

    VimbleTest::DeviceManagerScope m_Scope;
    MemoryDevice m_Mem{"mem:"};
    MemoryDevice m_Ram{"ram:"};
};

TEST_F(DeviceManagerPathOperationsTest, QueriesAskTheDeviceOfTheResolvedPath)
{
    m_Mem.PutFile("dir/f.txt", "x");
    struct Case
    {
        const char* path;
        bool exists;
        bool isDirectory;
        bool isFile;
    };
    const Case cases[] = {
        {"mem:dir/f.txt", true, false, true}, {"mem:dir", true, true, false},       {"mem:", true, true, false},
        {"mem:missing", false, false, false}, {"nowhere:dir", false, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Manager().Exists(c.path), c.exists) << c.path;
        EXPECT_EQ(Manager().IsDirectory(c.path), c.isDirectory) << c.path;
        EXPECT_EQ(Manager().IsFile(c.path), c.isFile) << c.path;
        Vimble::Path path(c.path);
        EXPECT_EQ(Manager().Exists(path), c.exists) << c.path;
    }
    Manager().IsFile("nowhere:x");
    EXPECT_EQ(Error::Get(), Error::DeviceNotFound);
    Manager().IsFile("mem:missing");
    EXPECT_EQ(Error::Get(), Error::NotFound);
}

TEST_F(DeviceManagerPathOperationsTest, CreatingAnExistingPathFails)
{
    m_Mem.PutFile("f", "x");
    m_Mem.PutFolder("dir");
    struct Case
    {
        std::function<bool(const char*)> create;
        const char* path;
        bool result;
        U32 error;
    };
    const auto createFile = [this](const char* p) { return Manager().CreateFile(p); };
    const auto createDirectory = [this](const char* p) { return Manager().CreateDirectory(p); };
    const Case cases[] = {
        {createFile, "mem:f", false, Error::AlreadyExist},
        {createFile, "mem:dir", false, Error::AlreadyExist},
        {createDirectory, "mem:dir", false, Error::AlreadyExist},
        {createFile, "mem:new/file", true, Error::Ok},
        {createDirectory, "mem:a/b/c", true, Error::Ok},
        {createDirectory, "nowhere:a", false, Error::DeviceNotFound},
    };
    for (const Case& c : cases)
    {
        Error::Clear();
        EXPECT_EQ(c.create(c.path), c.result) << c.path;
        EXPECT_EQ(Error::Get(), c.error) << c.path;
    }
    EXPECT_EQ(m_Mem.Listing(), "a/|a/b/|a/b/c/|dir/|f|new/|new/file");
}

TEST_F(DeviceManagerPathOperationsTest, TouchCreatesMissingFilesAndRefusesFolders)
{
    m_Mem.PutFolder("dir");
    m_Mem.SetClock(100);
    EXPECT_TRUE(Manager().Touch("mem:new"));
    EXPECT_TRUE(m_Mem.HasFile("new"));
    EXPECT_EQ(m_Mem.Contents("new"), "");
    EXPECT_EQ(Manager().GetLastWriteTime("mem:new"), 100);

    m_Mem.SetClock(200);
    EXPECT_TRUE(Manager().Touch("mem:new"));
    EXPECT_EQ(Manager().GetLastWriteTime("mem:new"), 200);
    EXPECT_FALSE(Manager().Touch("mem:dir"));

    EXPECT_EQ(Manager().GetLastWriteTime("nowhere:x"), -1);
    EXPECT_EQ(Manager().GetCreationTime("mem:new"), -1);
    EXPECT_EQ(Error::Get(), Error::Unsupported);
    EXPECT_EQ(Manager().GetLastAccessTime("mem:new"), -1);
}

TEST_F(DeviceManagerPathOperationsTest, AccessOfAReadOnlyFileLacksWriteAndDelete)
{
    m_Mem.PutFile("ro", "x");
    m_Mem.SetReadOnly("ro");
    m_Mem.PutFile("rw", "x");
    U32 modes = 0;
    EXPECT_TRUE(Manager().GetAccess("mem:ro", modes));
    EXPECT_EQ(modes, 0x65u);
    EXPECT_TRUE(Manager().GetAccess("mem:rw", modes));
    EXPECT_EQ(modes, File::FULL);
    EXPECT_FALSE(Manager().GetAccess("mem:missing", modes));
    EXPECT_FALSE(Manager().SetAccess("mem:rw", File::READ));
    EXPECT_EQ(Error::Get(), Error::Unsupported);
}

TEST(DeviceManagerCopyTest, CopyPutsAFileIntoAFolderOrReplacesAFile)
{
    // Both devices hold "old"; "mem:" also the folders "in" (with f.txt) and
    // "out", "ram:" the folder "box". copy: where "cards" ends up.
    struct Case
    {
        const char* destination;
        const char* memListing;
        const char* ramListing;
        const char* copy;
    };
    const Case cases[] = {
        {"mem:out", "in/|in/f.txt|old|out/|out/f.txt", "box/|old", "mem:out/f.txt"},
        {"ram:box", "in/|in/f.txt|old|out/", "box/|box/f.txt|old", "ram:box/f.txt"},
        {"mem:old", "in/|in/f.txt|old|out/", "box/|old", "mem:old"},
        {"ram:old", "in/|in/f.txt|old|out/", "box/|old", "ram:old"},
        {"ram:", "in/|in/f.txt|old|out/", "box/|f.txt|old", "ram:f.txt"},
        {"ram:new.txt", "in/|in/f.txt|old|out/", "box/|new.txt|old", "ram:new.txt"},
    };
    for (const Case& c : cases)
    {
        VimbleTest::DeviceManagerScope scope;
        MemoryDevice mem("mem:");
        MemoryDevice ram("ram:");
        scope.Manager().RegisterDevice(&mem);
        scope.Manager().RegisterDevice(&ram);
        mem.PutFile("old", "old contents");
        ram.PutFile("old", "old contents");
        mem.PutFile("in/f.txt", "cards");
        mem.PutFolder("out");
        ram.PutFolder("box");

        EXPECT_TRUE(scope.Manager().Copy("mem:in/f.txt", c.destination)) << c.destination;
        EXPECT_EQ(mem.Listing(), c.memListing) << c.destination;
        EXPECT_EQ(ram.Listing(), c.ramListing) << c.destination;
        const MemoryDevice& target = c.copy[0] == 'm' ? mem : ram;
        EXPECT_EQ(target.Contents(c.copy + 4), "cards") << c.destination;
    }
}

TEST_F(DeviceManagerPathOperationsTest, CopyOfAFolderMergesItsContents)
{
    m_Mem.PutFile("deck/a.txt", "a");
    m_Mem.PutFile("deck/sub/b.txt", "b");
    m_Mem.PutFile("file", "x");

    EXPECT_FALSE(Manager().Copy("mem:deck", "mem:file"));
    EXPECT_EQ(Error::Get(), Error::BadParameter);

    EXPECT_TRUE(Manager().Copy("mem:deck", "ram:new/copy"));
    EXPECT_EQ(m_Ram.Listing(), "new/|new/copy/|new/copy/a.txt|new/copy/sub/|new/copy/sub/b.txt");
    EXPECT_EQ(m_Ram.Contents("new/copy/sub/b.txt"), "b");

    m_Ram.PutFile("merged/c.txt", "c");
    EXPECT_TRUE(Manager().Copy("mem:deck", "ram:merged"));
    EXPECT_EQ(m_Ram.Contents("merged/a.txt"), "a");
    EXPECT_EQ(m_Ram.Contents("merged/c.txt"), "c");

    EXPECT_FALSE(Manager().Copy("mem:missing", "ram:x"));
    EXPECT_EQ(Error::Get(), Error::NotFound);
}

TEST_F(DeviceManagerPathOperationsTest, MoveAcrossDevicesDeletesTheSourceOnlyWhenEverythingWasCopied)
{
    m_Mem.PutFile("deck/a.txt", "a");
    m_Mem.PutFile("deck/b.txt", "b");
    m_Ram.FailNextTransfer(Error::DeviceFull);
    EXPECT_FALSE(Manager().Move("mem:deck", "ram:deck"));
    EXPECT_EQ(m_Mem.Listing(), "deck/|deck/a.txt|deck/b.txt");
    EXPECT_EQ(m_Ram.Contents("deck/b.txt"), "b");

    EXPECT_TRUE(Manager().Move("mem:deck", "ram:deck"));
    EXPECT_EQ(m_Mem.Listing(), "");
    EXPECT_EQ(m_Ram.Listing(), "deck/|deck/a.txt|deck/b.txt");

    // On one device the device moves.
    EXPECT_TRUE(Manager().Move("ram:deck/a.txt", "ram:a.txt"));
    EXPECT_EQ(m_Ram.Listing(), "a.txt|deck/|deck/b.txt");
}

TEST_F(DeviceManagerPathOperationsTest, IteratorsListFoldersOnly)
{
    m_Mem.PutFile("decks/a.xml", "a");
    m_Mem.PutFile("decks/b.txt", "b");
    m_Mem.PutFile("decks/sub/c.xml", "c");
    EXPECT_EQ(List("mem:decks", nullptr), "mem:decks/a.xml|mem:decks/b.txt|mem:decks/sub");
    EXPECT_EQ(List("mem:decks", "*.xml"), "mem:decks/a.xml");
    EXPECT_EQ(List("mem:decks", "*.XML"), "");
    EXPECT_EQ(List("mem:decks/a.xml", nullptr), "(none)");
    EXPECT_EQ(Error::Get(), Error::BadParameter);
    Manager().CloseIterator(nullptr);
}

TEST_F(DeviceManagerPathOperationsTest, CopyFileContentsCopiesUntilTheEnd)
{
    const std::string big(10000, 'z');
    m_Mem.PutFile("big", big);
    m_Mem.PutFile("empty", "");
    struct Case
    {
        const char* source;
        bool failRead;
        bool result;
        std::string copied;
    };
    const Case cases[] = {
        {"mem:big", false, true, big},
        {"mem:empty", false, true, ""},
        {"mem:big", true, false, ""},
    };
    for (const Case& c : cases)
    {
        File* const pSource = Manager().OpenFile(c.source, File::READ);
        File* const pDestination = Manager().OpenFile("ram:copy", File::WRITE | File::CREATE);
        ASSERT_NE(pSource, nullptr);
        ASSERT_NE(pDestination, nullptr);
        if (c.failRead)
            m_Mem.FailNextTransfer(Error::InputError);
        EXPECT_EQ(Manager().CopyFileContents(pSource, pDestination), c.result) << c.source;
        Manager().CloseFile(pSource);
        Manager().CloseFile(pDestination);
        EXPECT_EQ(m_Ram.Contents("copy"), c.copied) << c.source;
        EXPECT_EQ(m_Ram.GetOpenCount() - m_Ram.GetCloseCount(), 0u);
    }
    EXPECT_FALSE(Manager().CopyFileContents(nullptr, nullptr));
}

TEST_F(DeviceManagerPathOperationsTest, WholeFilesCopyIntoAndOutOfOpenFiles)
{
    m_Mem.PutFile("deck.txt", "cards");
    m_Mem.PutFolder("dir");
    File* const pTarget = Manager().OpenFile("ram:target", File::WRITE | File::CREATE);
    ASSERT_NE(pTarget, nullptr);
    EXPECT_TRUE(Manager().ReadFileInto("mem:deck.txt", pTarget));
    EXPECT_FALSE(Manager().ReadFileInto("mem:dir", pTarget));
    EXPECT_FALSE(Manager().ReadFileInto("mem:missing", pTarget));
    EXPECT_FALSE(Manager().ReadFileInto("mem:deck.txt", nullptr));
    Manager().CloseFile(pTarget);
    EXPECT_EQ(m_Ram.Contents("target"), "cards");

    File* const pSource = Manager().OpenFile("mem:deck.txt", File::READ);
    ASSERT_NE(pSource, nullptr);
    EXPECT_TRUE(Manager().WriteFileFrom(pSource, "ram:out/deck.txt"));
    EXPECT_FALSE(Manager().WriteFileFrom(pSource, "mem:dir"));
    Manager().CloseFile(pSource);
    EXPECT_EQ(m_Ram.Contents("out/deck.txt"), "cards");

    EXPECT_TRUE(Manager().CopyFile("mem:deck.txt", "ram:copy.txt"));
    EXPECT_EQ(m_Ram.Contents("copy.txt"), "cards");
    EXPECT_FALSE(Manager().CopyFile("mem:missing", "ram:never.txt"));
    EXPECT_FALSE(Manager().CopyFile("mem:deck.txt", "nowhere:x"));
    EXPECT_EQ(m_Mem.GetOpenCount(), m_Mem.GetCloseCount());
    EXPECT_EQ(m_Ram.GetOpenCount(), m_Ram.GetCloseCount());
}

TEST(DeviceManagerPathMacrosTest, MacrosNameTheProgramAndThePlatform)
{
    char name[256];
    Vimble::GetExecutableName(name, sizeof name);
    std::string program = name;
    program = program.substr(0, program.find('.'));

    struct Case
    {
        const char* source;
        U32 size;
        const char* expanded; // "$N" stands for the program's name
    };
    const Case cases[] = {
        {"$N.log", 64, "$N.log"},  {"game:$n_$P.txt", 64, "game:$N_win32.txt"},
        {"$p$x$", 64, "win32$x$"}, {"abc", 4, "abc"},
        {"abc", 3, nullptr},       {"$P", 5, nullptr},
    };
    for (const Case& c : cases)
    {
        char output[64];
        const char* const pResult = DeviceManager::ExpandPathMacros(c.source, output, c.size);
        if (!c.expanded)
        {
            EXPECT_EQ(pResult, nullptr) << c.source;
            continue;
        }
        std::string expected = c.expanded;
        if (const std::size_t macro = expected.find("$N"); macro != std::string::npos)
            expected.replace(macro, 2, program);
        ASSERT_EQ(pResult, output) << c.source;
        EXPECT_EQ(std::string(pResult), expected) << c.source;
    }
    EXPECT_EQ(DeviceManager::ExpandPathMacros(nullptr, name, sizeof name), nullptr);
}
} // namespace
