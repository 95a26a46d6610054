#include "vimble/device/DiskDevice.h"

#include "support/DeviceManagerScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/TemporaryFolder.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"
#include "vimble/device/Path.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
using Vimble::DeviceManager;
using Vimble::DiskDevice;
using Vimble::Error;
using Vimble::File;
using Vimble::S32;
using Vimble::U32;
using Vimble::U64;
using Tree = std::map<std::string, std::string>;

class DiskDeviceTest : public ::testing::Test
{
protected:
    DeviceManager& Manager() { return m_Scope.Manager(); }
    std::string At(const std::string& relative) const { return m_Folder / relative; }
    Vimble::Path PathAt(const std::string& relative) const { return Vimble::Path(At(relative).c_str()); }

    // Writes every file of tree below the folder relative.
    void Plant(const std::string& relative, const Tree& tree) const
    {
        for (const auto& [name, contents] : tree)
            m_Folder.Write(relative + "/" + name, contents);
    }

    // The write permission bits of the entry relative.
    mode_t WriteBits(const std::string& relative) const
    {
        struct stat status = {};
        stat(At(relative).c_str(), &status);
        return status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH);
    }

    VimbleTest::DeviceManagerScope m_Scope;
    DiskDevice m_Disk;
    VimbleTest::TemporaryFolder m_Folder;
};

TEST_F(DiskDeviceTest, ServesThePathsUnderTheFileSystemRoots)
{
    EXPECT_STREQ(m_Disk.GetLabel(), "disk:");
    EXPECT_EQ(m_Disk.GetSupportedModes(), File::FULL);
    ASSERT_EQ(m_Disk.GetNameCount(), 1u);
    EXPECT_STREQ(m_Disk.GetName(0), "/");
    EXPECT_EQ(Manager().GetDevice(0), &m_Disk);
    EXPECT_EQ(Manager().FindDevice(At("file.txt").c_str(), File::FULL), &m_Disk);

    {
        DiskDevice named(nullptr, "x:\\\0y:\\\0");
        EXPECT_EQ(named.GetNameCount(), 2u);
        EXPECT_STREQ(named.GetName(1), "y:\\");
        EXPECT_EQ(Manager().GetDevice(1), &named);
    }
    EXPECT_EQ(Manager().GetDevice(1), nullptr);
}

TEST_F(DiskDeviceTest, FailedOpensCarryTheirErrorAndLeaveNoFile)
{
    m_Folder.Write("file.txt", "abc");
    m_Folder.Write("readonly.txt", "keep");
    chmod(At("readonly.txt").c_str(), 0444);
    std::filesystem::create_directory(At("folder"));

    struct Case
    {
        const char* pPath;
        U32 mode;
        U32 error;
    };
    const Case cases[] = {
        {"missing.txt", File::READ, Error::FileNotFound},
        {"nofolder/missing.txt", File::READ, Error::PathNotFound},
        {"file.txt/inner.txt", File::READ, Error::PathNotFound},
        {"readonly.txt", File::WRITE, Error::Unsupported},
        {"readonly.txt", File::READ | File::DELETE, Error::Unsupported},
        {"readonly.txt", File::READ | File::CREATE | File::APPEND, Error::Unsupported},
        {"readonly.txt", File::CREATE, Error::AccessDenied},
        {"folder", File::READ, Error::AccessDenied},
        {"folder", File::WRITE | File::CREATE, Error::AccessDenied},
        {"file.txt", File::APPEND | File::RANDOM, Error::Unsupported},
    };
    for (const Case& c : cases)
    {
        Error::Clear();
        EXPECT_EQ(Manager().OpenFile(At(c.pPath).c_str(), c.mode), nullptr) << c.pPath;
        EXPECT_EQ(Error::Get(), c.error) << c.pPath;
        EXPECT_EQ(m_Disk.GetLastError(), c.error) << c.pPath;
        EXPECT_EQ(m_Disk.GetOpenFile(0), nullptr) << c.pPath;
    }
    EXPECT_EQ(m_Folder.Read("readonly.txt"), "keep");
}

TEST_F(DiskDeviceTest, ReadOnlyFilesOpenForReading)
{
    m_Folder.Write("readonly.txt", "keep");
    chmod(At("readonly.txt").c_str(), 0444);
    for (const U32 mode : {U32{File::READ}, U32{File::READ | File::RANDOM | File::SHARED}})
    {
        File* const pFile = Manager().OpenFile(At("readonly.txt").c_str(), mode);
        ASSERT_NE(pFile, nullptr) << mode;
        char text[8] = {};
        U32 bytesRead = 0;
        EXPECT_TRUE(pFile->Read(text, sizeof text, &bytesRead)) << mode;
        EXPECT_EQ(std::string(text, bytesRead), "keep") << mode;
        EXPECT_TRUE(Manager().CloseFile(pFile));
    }
}

TEST_F(DiskDeviceTest, CreateMakesMissingFoldersAndAppendKeepsTheContents)
{
    struct Case
    {
        const char* pPath;
        U32 mode;
        const char* pBefore; // null: no file yet
        U64 position;        // after opening
        const char* pAfter;  // after writing "de"
    };
    const Case cases[] = {
        {"append.txt", File::WRITE | File::CREATE | File::APPEND | File::RANDOM, "abc", 3, "abcde"},
        {"replace.txt", File::WRITE | File::CREATE | File::RANDOM, "abc", 0, "de"},
        {"overwrite.txt", File::WRITE | File::RANDOM, "abc", 0, "dec"},
        {"new/deep/append.txt", File::WRITE | File::CREATE | File::APPEND | File::RANDOM, nullptr, 0, "de"},
        {"new/deeper/still/create.txt", File::WRITE | File::CREATE | File::RANDOM, nullptr, 0, "de"},
        {"gone/../dotdot.txt", File::WRITE | File::CREATE | File::RANDOM, nullptr, 0, "de"},
    };
    for (const Case& c : cases)
    {
        if (c.pBefore)
            m_Folder.Write(c.pPath, c.pBefore);
        File* const pFile = Manager().OpenFile(At(c.pPath).c_str(), c.mode);
        ASSERT_NE(pFile, nullptr) << c.pPath;
        U64 position = ~U64{0};
        EXPECT_TRUE(pFile->GetPos(position)) << c.pPath;
        EXPECT_EQ(position, c.position) << c.pPath;
        EXPECT_TRUE(pFile->Write("de", 2)) << c.pPath;
        EXPECT_TRUE(Manager().CloseFile(pFile));
        EXPECT_EQ(m_Folder.Read(c.pPath), c.pAfter) << c.pPath;
    }
    // ".." is the system's to follow: the file lies beside "gone", not in it.
    EXPECT_TRUE(m_Folder.Exists("dotdot.txt"));
}

TEST_F(DiskDeviceTest, RelativePathsOpenAgainstTheCurrentDirectory)
{
    ASSERT_TRUE(Manager().SetCurrentDirectory(m_Folder.Get().c_str()));
    const std::string folderName = std::filesystem::path(m_Folder.Get()).filename();
    struct Case
    {
        std::string path;
        const char* pExpected;
    };
    const Case cases[] = {
        {"./f.txt", "f.txt"},
        {"sub/g.txt", "sub/g.txt"},
        {"sub/../h.txt", "h.txt"},
        {"../" + folderName + "/i.txt", "i.txt"},
    };
    for (const Case& c : cases)
    {
        File* const pFile = Manager().OpenFile(c.path.c_str(), File::WRITE | File::CREATE);
        ASSERT_NE(pFile, nullptr) << c.path;
        EXPECT_STREQ(pFile->GetName(), At(c.pExpected).c_str());
        EXPECT_TRUE(Manager().CloseFile(pFile));
        EXPECT_TRUE(m_Folder.Exists(c.pExpected)) << c.path;
    }
}

TEST_F(DiskDeviceTest, AccessFollowsTheWritePermission)
{
    m_Folder.Write("file.txt", "x");
    U32 modes = 0;
    ASSERT_TRUE(Manager().GetAccess(At("file.txt").c_str(), modes));
    EXPECT_EQ(modes, File::FULL);

    struct Case
    {
        U32 set;
        U32 expected;
        bool writable;
    };
    const Case cases[] = {
        {File::READ, DiskDevice::ReadOnlyModes, false},
        {File::READ | File::WRITE, File::FULL, true},
        {0, DiskDevice::ReadOnlyModes, false},
        {File::READ | File::DELETE, File::FULL, true},
        {File::FULL, File::FULL, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Manager().SetAccess(At("file.txt").c_str(), c.set)) << c.set;
        EXPECT_TRUE(Manager().GetAccess(At("file.txt").c_str(), modes)) << c.set;
        EXPECT_EQ(modes, c.expected) << c.set;
        EXPECT_EQ(WriteBits("file.txt") != 0, c.writable) << c.set;
        EXPECT_TRUE(m_Disk.GetModes(At("file.txt").c_str(), 1, modes));
        EXPECT_EQ(modes, c.expected) << c.set;
    }

    EXPECT_FALSE(Manager().GetAccess(At("missing.txt").c_str(), modes));
    EXPECT_EQ(Error::Get(), Error::NotFound);
    EXPECT_FALSE(Manager().SetAccess(At("missing.txt").c_str(), File::FULL));
    EXPECT_EQ(Error::Get(), Error::NotFound);
}

TEST_F(DiskDeviceTest, ExistenceAndKindOfEntries)
{
    m_Folder.Write("file.txt", "x");
    std::filesystem::create_directory(At("folder"));
    std::filesystem::create_symlink(At("nowhere"), At("dangling"));
    std::filesystem::create_directory_symlink(At("folder"), At("folderlink"));

    struct Case
    {
        const char* pPath;
        bool exists;
        bool isDirectory;
        bool isFile;
    };
    const Case cases[] = {
        {"file.txt", true, false, true},   {"folder", true, true, false},    {"dangling", true, false, true},
        {"folderlink", true, true, false}, {"missing", false, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Manager().Exists(At(c.pPath).c_str()), c.exists) << c.pPath;
        EXPECT_EQ(Manager().IsDirectory(At(c.pPath).c_str()), c.isDirectory) << c.pPath;
        EXPECT_EQ(Manager().IsFile(At(c.pPath).c_str()), c.isFile) << c.pPath;
    }
    EXPECT_EQ(Error::Get(), Error::NotFound);
    EXPECT_EQ(m_Disk.GetLastError(), Error::FileNotFound);
    EXPECT_FALSE(Manager().Exists(At("nofolder/missing").c_str()));
    EXPECT_EQ(Error::Get(), Error::PathNotFound);

    // A drive text stands for its root without a look at the disk.
    Vimble::Path drive;
    drive.SetResolvedPath("C:");
    EXPECT_TRUE(m_Disk.Exists(drive));
    EXPECT_TRUE(m_Disk.IsDirectory(drive));
}

TEST_F(DiskDeviceTest, CreatesFilesAndFolders)
{
    EXPECT_TRUE(Manager().CreateFile(At("a/b/new.txt").c_str()));
    EXPECT_TRUE(m_Folder.Exists("a/b/new.txt"));
    EXPECT_FALSE(Manager().CreateFile(At("a/b/new.txt").c_str()));
    EXPECT_EQ(Error::Get(), Error::AlreadyExist);

    // The device's own slot replaces a file, unless it is read-only.
    m_Folder.Write("full.txt", "data");
    EXPECT_TRUE(m_Disk.CreateFile(PathAt("full.txt")));
    EXPECT_EQ(m_Folder.Read("full.txt"), "");
    m_Folder.Write("readonly.txt", "keep");
    chmod(At("readonly.txt").c_str(), 0444);
    EXPECT_FALSE(m_Disk.CreateFile(PathAt("readonly.txt")));
    EXPECT_EQ(Error::Get(), Error::AccessDenied);
    EXPECT_EQ(m_Folder.Read("readonly.txt"), "keep");

    EXPECT_TRUE(Manager().CreateDirectory(At("x/y/z").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(At("x/y/z")));
    EXPECT_FALSE(Manager().CreateDirectory(At("x/y/z").c_str()));
    EXPECT_EQ(Error::Get(), Error::AlreadyExist);
    EXPECT_FALSE(m_Disk.CreateDirectory(PathAt("x/y")));
    EXPECT_EQ(Error::Get(), Error::AlreadyExist);
    EXPECT_FALSE(Manager().CreateDirectory(At("full.txt/sub").c_str()));
    EXPECT_EQ(Error::Get(), Error::PathNotFound);
}

TEST_F(DiskDeviceTest, TimesAreSecondsSince1970)
{
    const S32 before = static_cast<S32>(std::time(nullptr));
    m_Folder.Write("t.txt", "x");
    const S32 after = static_cast<S32>(std::time(nullptr));
    const timespec times[2] = {{1000000000, 0}, {1200000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, At("t.txt").c_str(), times, 0), 0);

    EXPECT_EQ(Manager().GetLastAccessTime(At("t.txt").c_str()), 1000000000);
    EXPECT_EQ(Manager().GetLastWriteTime(At("t.txt").c_str()), 1200000000);
    const S32 created = Manager().GetCreationTime(At("t.txt").c_str());
    EXPECT_GE(created, before);
    EXPECT_LE(created, after + 1);

    using TimeQuery = S32 (DeviceManager::*)(const char*);
    const TimeQuery queries[] = {&DeviceManager::GetLastAccessTime, &DeviceManager::GetCreationTime,
                                 &DeviceManager::GetLastWriteTime};
    for (const TimeQuery pTime : queries)
    {
        Error::Clear();
        EXPECT_EQ((Manager().*pTime)(At("missing.txt").c_str()), -1);
        EXPECT_EQ(Error::Get(), Error::NotFound);
    }
}

TEST_F(DiskDeviceTest, TouchSetsTheTimesToNowOrMakesTheFile)
{
    m_Folder.Write("t.txt", "x");
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, At("t.txt").c_str(), times, 0), 0);
    const S32 before = static_cast<S32>(std::time(nullptr));
    EXPECT_TRUE(Manager().Touch(At("t.txt").c_str()));
    EXPECT_GE(Manager().GetLastWriteTime(At("t.txt").c_str()), before);
    EXPECT_GE(Manager().GetLastAccessTime(At("t.txt").c_str()), before);
    EXPECT_EQ(m_Folder.Read("t.txt"), "x");

    EXPECT_TRUE(Manager().Touch(At("new.txt").c_str()));
    EXPECT_TRUE(m_Folder.Exists("new.txt"));
    std::filesystem::create_directory(At("folder"));
    EXPECT_FALSE(Manager().Touch(At("folder").c_str()));
}

TEST_F(DiskDeviceTest, DeleteRemovesAFolderWithEverythingInIt)
{
    Plant("f", {{".hidden", "h"}, {".git/config", "c"}, {"sub/.x", "x"}, {"sub/y.txt", "y"}, {"a.txt", "a"}});
    std::filesystem::create_directories(At("f/empty/.also-empty"));
    m_Folder.Write("outside/keep.txt", "k");
    std::filesystem::create_directory_symlink(At("outside"), At("f/link"));
    chmod(At("f/sub/y.txt").c_str(), 0444);

    EXPECT_TRUE(Manager().Delete(At("f").c_str()));
    EXPECT_FALSE(m_Folder.Exists("f"));
    EXPECT_EQ(m_Folder.Read("outside/keep.txt"), "k");
}

TEST_F(DiskDeviceTest, DeleteOfSingleEntries)
{
    m_Folder.Write("plain.txt", "p");
    m_Folder.Write("readonly.txt", "r");
    chmod(At("readonly.txt").c_str(), 0444);
    m_Folder.Write("target/keep.txt", "k");
    std::filesystem::create_directory_symlink(At("target"), At("link"));

    struct Case
    {
        const char* pPath;
        bool deleted;
        U32 error;
    };
    const Case cases[] = {
        {"plain.txt", true, Error::Ok},
        {"readonly.txt", false, Error::AccessDenied},
        {"link", true, Error::Ok},
        {"missing.txt", false, Error::NotFound},
    };
    for (const Case& c : cases)
    {
        Error::Clear();
        EXPECT_EQ(Manager().Delete(At(c.pPath).c_str()), c.deleted) << c.pPath;
        EXPECT_EQ(Error::Get(), c.error) << c.pPath;
        EXPECT_EQ(m_Folder.Exists(c.pPath), c.error == Error::AccessDenied) << c.pPath;
    }
    EXPECT_EQ(m_Folder.Read("target/keep.txt"), "k");
}

// A tree with entries whose names start with '.', a link and an empty folder.
const Tree g_Source = {
    {"a.txt", "A"}, {".hidden", "H"}, {".config/settings.ini", "S"}, {"sub/b.txt", "B"}, {"sub/.x", "X"}};
const Tree g_SourceSnapshot = {{"a.txt", "A"},     {".hidden", "H"},   {".config/", ""}, {".config/settings.ini", "S"},
                               {"sub/", ""},       {"sub/b.txt", "B"}, {"sub/.x", "X"},  {"sub/.empty/", ""},
                               {"link", "->a.txt"}};

TEST_F(DiskDeviceTest, CopyAndMoveFolderTrees)
{
    enum class Operation
    {
        Copy,
        Move
    };
    struct Case
    {
        const char* pName;
        Operation operation;
        const char* pDestination; // below the case's folder
        Tree existing;            // planted in the destination first
        bool result;
        U32 error;        // of a failure
        Tree destination; // afterwards
        bool sourceKept;
    };
    Tree merged = g_SourceSnapshot;
    merged["other.txt"] = "O";
    Tree clash = {{"sub/", ""}, {"sub/b.txt", "old"}};
    const Case cases[] = {
        {"copy", Operation::Copy, "dst", {}, true, Error::Ok, g_SourceSnapshot, true},
        {"move", Operation::Move, "dst", {}, true, Error::Ok, g_SourceSnapshot, false},
        {"copy-merge", Operation::Copy, "dst", {{"other.txt", "O"}}, true, Error::Ok, merged, true},
        {"move-merge", Operation::Move, "dst", {{"other.txt", "O"}}, true, Error::Ok, merged, false},
        {"copy-clash", Operation::Copy, "dst", {{"sub/b.txt", "old"}}, false, Error::AlreadyExist, {}, true},
        {"copy-into-itself", Operation::Copy, "src/inside", {}, false, Error::BadParameter, {}, true},
        {"move-onto-itself", Operation::Move, "src", {}, false, Error::BadParameter, {}, true},
    };
    for (const Case& c : cases)
    {
        const std::string root = c.pName;
        Plant(root + "/src", g_Source);
        std::filesystem::create_directory(At(root + "/src/sub/.empty"));
        std::filesystem::create_symlink("a.txt", At(root + "/src/link"));
        Plant(root + "/" + c.pDestination, c.existing);
        const std::string source = At(root + "/src");
        const std::string destination = At(root + "/" + c.pDestination);

        Error::Clear();
        const bool result = c.operation == Operation::Copy ? Manager().Copy(source.c_str(), destination.c_str())
                                                           : Manager().Move(source.c_str(), destination.c_str());
        EXPECT_EQ(result, c.result) << c.pName;
        if (c.result)
        {
            EXPECT_EQ(m_Folder.Snapshot(root + "/" + c.pDestination), c.destination) << c.pName;
        }
        else
        {
            EXPECT_EQ(Error::Get(), c.error) << c.pName;
        }
        EXPECT_EQ(m_Folder.Exists(root + "/src"), c.sourceKept) << c.pName;
        if (c.sourceKept && c.pDestination != std::string("src/inside"))
        {
            EXPECT_EQ(m_Folder.Snapshot(root + "/src"), g_SourceSnapshot) << c.pName;
        }
    }
    // The clash stopped the copy and left the file that was in the way.
    EXPECT_EQ(m_Folder.Read("copy-clash/dst/sub/b.txt"), "old");
}

TEST_F(DiskDeviceTest, MovesAcrossFileSystemsByCopying)
{
    VimbleTest::TemporaryFolder other("/dev/shm");
    struct stat here = {};
    struct stat there = {};
    stat(m_Folder.Get().c_str(), &here);
    stat(other.Get().c_str(), &there);
    if (here.st_dev == there.st_dev)
        GTEST_SKIP() << "/dev/shm and /tmp share a file system";

    other.Write("src/file.txt", "F");
    other.Write("src/.hidden/inner.txt", "I");
    std::filesystem::create_symlink("file.txt", other / "src/link");
    EXPECT_TRUE(Manager().Move((other / "src").c_str(), At("dst").c_str()));
    EXPECT_EQ(m_Folder.Snapshot("dst"),
              (Tree{{"file.txt", "F"}, {".hidden/", ""}, {".hidden/inner.txt", "I"}, {"link", "->file.txt"}}));
    EXPECT_FALSE(other.Exists("src"));
}

TEST_F(DiskDeviceTest, CopyAndMoveFiles)
{
    m_Folder.Write("source.txt", "contents");
    chmod(At("source.txt").c_str(), 0640);
    const timespec times[2] = {{1000000000, 0}, {1100000000, 0}};
    utimensat(AT_FDCWD, At("source.txt").c_str(), times, 0);

    // A copy keeps the permissions and the last-write time.
    EXPECT_TRUE(Manager().Copy(At("source.txt").c_str(), At("copy.txt").c_str()));
    EXPECT_EQ(m_Folder.Read("copy.txt"), "contents");
    struct stat status = {};
    stat(At("copy.txt").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(Manager().GetLastWriteTime(At("copy.txt").c_str()), 1100000000);

    // Through the manager a file in the way is replaced and a folder takes
    // the file under its own name.
    m_Folder.Write("existing.txt", "old");
    EXPECT_TRUE(Manager().Copy(At("source.txt").c_str(), At("existing.txt").c_str()));
    EXPECT_EQ(m_Folder.Read("existing.txt"), "contents");
    std::filesystem::create_directory(At("folder"));
    EXPECT_TRUE(Manager().Copy(At("source.txt").c_str(), At("folder").c_str()));
    EXPECT_EQ(m_Folder.Read("folder/source.txt"), "contents");

    // The device itself never replaces.
    m_Folder.Write("taken.txt", "taken");
    EXPECT_FALSE(m_Disk.Copy(PathAt("source.txt"), PathAt("taken.txt")));
    EXPECT_EQ(Error::Get(), Error::AlreadyExist);
    EXPECT_FALSE(m_Disk.Move(PathAt("source.txt"), PathAt("taken.txt")));
    EXPECT_EQ(Error::Get(), Error::AlreadyExist);
    EXPECT_EQ(m_Folder.Read("taken.txt"), "taken");
    EXPECT_EQ(m_Folder.Read("source.txt"), "contents");

    EXPECT_TRUE(Manager().Move(At("source.txt").c_str(), At("moved.txt").c_str()));
    EXPECT_FALSE(m_Folder.Exists("source.txt"));
    EXPECT_EQ(m_Folder.Read("moved.txt"), "contents");

    // A link moves as a link.
    std::filesystem::create_symlink("moved.txt", At("link"));
    EXPECT_TRUE(m_Disk.Move(PathAt("link"), PathAt("folder/link")));
    EXPECT_EQ(std::filesystem::read_symlink(At("folder/link")), "moved.txt");
    EXPECT_EQ(m_Folder.Read("moved.txt"), "contents");
}

TEST_F(DiskDeviceTest, AFailedReadStopsACopyAndLeavesNoDestination)
{
    // Reading a process's memory at address 0 fails with an input error.
    Vimble::Path source("/proc/self/mem");
    ASSERT_TRUE(m_Disk.Exists(source));
    EXPECT_FALSE(m_Disk.Copy(source, PathAt("mem.bin")));
    EXPECT_EQ(Error::Get(), Error::Unknown);
    EXPECT_EQ(m_Disk.GetLastError(), Error::Unknown);
    EXPECT_FALSE(m_Folder.Exists("mem.bin"));

    // What cannot be read to an end is refused before a byte is copied.
    EXPECT_FALSE(m_Disk.Copy(Vimble::Path("/dev/zero"), PathAt("zero.bin")));
    EXPECT_FALSE(m_Folder.Exists("zero.bin"));
}

TEST_F(DiskDeviceTest, PipeNamesOpenThePipesOfThePipeFolder)
{
    const std::string name = "vimble-test-pipe-" + std::to_string(getpid());
    const std::string fifo = std::string(DiskDevice::PipeFolder) + name;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string pipeName = std::string(DiskDevice::PipePrefix) + name;

    U32 modes = 0;
    EXPECT_TRUE(m_Disk.GetModes((std::string(DiskDevice::PipePrefix) + "not-there").c_str(), 1, modes));
    EXPECT_EQ(modes, File::FULL);

    File* const pPipe = Manager().OpenFile(pipeName.c_str(), File::READ | File::WRITE | File::CREATE);
    ASSERT_NE(pPipe, nullptr);
    EXPECT_TRUE(pPipe->Write("ping", 4));
    char text[5] = {};
    U32 bytesRead = 0;
    EXPECT_TRUE(pPipe->Read(text, 4, &bytesRead));
    EXPECT_STREQ(text, "ping");
    EXPECT_TRUE(Manager().CloseFile(pPipe));
    unlink(fifo.c_str());

    // A plain file of the pipe folder is no pipe.
    const std::string plain = fifo + "-plain";
    ASSERT_EQ(close(creat(plain.c_str(), 0600)), 0);
    const std::string cases[] = {
        pipeName,
        std::string(DiskDevice::PipePrefix) + name + "-plain",
        std::string(DiskDevice::PipePrefix) + "..\\" + name,
        std::string(DiskDevice::PipePrefix),
    };
    for (const std::string& c : cases)
    {
        EXPECT_EQ(Manager().OpenFile(c.c_str(), File::READ), nullptr) << c;
        EXPECT_EQ(Error::Get(), Error::FileNotFound) << c;
    }
    unlink(plain.c_str());
}

TEST_F(DiskDeviceTest, NameMacrosNameDiskFiles)
{
    const std::string cases[] = {m_Folder / "$N.log", m_Folder / "$n.log"};
    for (const std::string& c : cases)
    {
        char expanded[Vimble::StaticString::Capacity];
        ASSERT_NE(DeviceManager::ExpandPathMacros(c.c_str(), expanded, sizeof expanded), nullptr);
        EXPECT_EQ(std::string(expanded), m_Folder / "VimbleIoTests.log");
        File* const pFile = Manager().OpenFile(expanded, File::WRITE | File::CREATE | File::APPEND);
        ASSERT_NE(pFile, nullptr);
        EXPECT_TRUE(pFile->Write("line\n", 5));
        EXPECT_TRUE(Manager().CloseFile(pFile));
    }
    EXPECT_EQ(m_Folder.Read("VimbleIoTests.log"), "line\nline\n");
}

TEST_F(DiskDeviceTest, OpenWithoutANameIsReported)
{
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(m_Disk.OpenFile(nullptr, 1, File::READ), nullptr);
    m_Disk.CloseFile(nullptr);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"pParameters", "pFile"}));
}
} // namespace
