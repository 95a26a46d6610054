#include "vimble/device/DeviceManager.h"

#include "support/ConsoleCapture.h"
#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"
#include "vimble/core/Console.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceAlias.h"
#include "vimble/device/File.h"
#include "vimble/device/Path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Vimble::DeviceManager;
using Vimble::Error;
using Vimble::File;
using Vimble::S32;
using Vimble::U32;
using VimbleTest::MemoryDevice;

struct EventRecord
{
    S32 event;
    void* data;
    bool operator==(const EventRecord&) const = default;
};

U32 RecordEvent(S32 event, void* data, void* userData)
{
    static_cast<std::vector<EventRecord>*>(userData)->push_back({event, data});
    return 0;
}

class DeviceManagerTest : public ::testing::Test
{
protected:
    DeviceManager& Manager() { return m_Scope.Manager(); }

    // Records every event of the manager from now on.
    void RecordEvents()
    {
        for (S32 event = 0; event < DeviceManager::EventCount; ++event)
            Manager().AddSink(event, &RecordEvent, &m_Events);
    }

    // The resolved text of pPath, "" when it does not resolve.
    std::string Resolved(const char* pPath)
    {
        char text[Vimble::StaticString::Capacity];
        return Manager().ResolvePath(pPath, text, sizeof text) ? text : "";
    }

    VimbleTest::DeviceManagerScope m_Scope;
    std::vector<EventRecord> m_Events;
};

TEST_F(DeviceManagerTest, TheManagerIsTheSingleton)
{
    EXPECT_EQ(DeviceManager::GetInstance(), &Manager());
    EXPECT_EQ(DeviceManager::FindInstance(), &Manager());
    EXPECT_EQ(Manager().GetEventCount(), 7u);
}

TEST(DeviceManagerLifetimeTest, AccessAfterShutdownIsReported)
{
    {
        VimbleTest::DeviceManagerScope scope;
    }
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(DeviceManager::FindInstance(), nullptr);
    DeviceManager::GetInstance();
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              std::vector<std::string>{"pRef != (DeviceManager*)-1 / Vimble called after it was shutdown"});
}

TEST_F(DeviceManagerTest, RegistryChangesAreAnnouncedAndAdvanceTheGeneration)
{
    RecordEvents();
    MemoryDevice device("mem:");
    Vimble::DeviceAlias alias;
    U32 generation = Manager().GetGeneration();
    const auto advanced = [&]
    {
        const U32 now = Manager().GetGeneration();
        const bool moved = now != generation;
        generation = now;
        return moved;
    };

    ASSERT_TRUE(Manager().RegisterDevice(&device));
    EXPECT_TRUE(advanced());
    alias.Set("game:=mem:games/");
    EXPECT_TRUE(advanced());
    EXPECT_EQ(Manager().GetDevice(0), &device);
    EXPECT_EQ(Manager().GetDevice(1), nullptr);
    EXPECT_EQ(Manager().GetAlias(0), &alias);
    EXPECT_EQ(Manager().GetAlias(1), nullptr);
    Manager().RemoveAlias(alias);
    EXPECT_TRUE(advanced());
    Manager().UnregisterDevice(&device);
    EXPECT_TRUE(advanced());
    // Taking out what is not in the registry changes nothing.
    Manager().UnregisterDevice(&device);
    Manager().RemoveAlias(alias);
    EXPECT_FALSE(advanced());

    const std::vector<EventRecord> expected = {{DeviceManager::DeviceRegistered, &device},
                                               {DeviceManager::AliasAdded, &alias},
                                               {DeviceManager::AliasRemoved, &alias},
                                               {DeviceManager::DeviceUnregistered, &device}};
    EXPECT_EQ(m_Events, expected);
}

TEST_F(DeviceManagerTest, ASecondDeviceWithTheSameNameNeedsOtherModes)
{
    MemoryDevice first("x:");
    MemoryDevice sameModes("x:");
    MemoryDevice readOnly("x:", File::READ);
    ASSERT_TRUE(Manager().RegisterDevice(&first));
    EXPECT_FALSE(Manager().RegisterDevice(&sameModes));
    EXPECT_EQ(Error::Get(), Error::Conflict);
    EXPECT_EQ(Manager().GetDevice(1), nullptr);
    EXPECT_TRUE(Manager().RegisterDevice(&readOnly));
    EXPECT_FALSE(Manager().RegisterDevice(&readOnly));
    EXPECT_EQ(Error::Get(), Error::AlreadyExist);
}

TEST_F(DeviceManagerTest, OverridingTakesTheNameFromTheOtherDevice)
{
    MemoryDevice disk("disk:");
    disk.SetNames("a:\0b:\0");
    MemoryDevice replacement("a:");
    MemoryDevice lastName("b:");
    ASSERT_TRUE(Manager().RegisterDevice(&disk));
    ASSERT_TRUE(Manager().RegisterDeviceOverriding(&replacement));
    EXPECT_EQ(disk.GetNameCount(), 1u);
    EXPECT_STREQ(disk.GetName(0), "b:");
    EXPECT_EQ(Manager().FindDevice("a:x", File::READ), &replacement);

    // The other device would be left without a name.
    EXPECT_FALSE(Manager().RegisterDeviceOverriding(&lastName));
    EXPECT_EQ(Error::Get(), Error::Conflict);
    EXPECT_STREQ(disk.GetName(0), "b:");
}

TEST_F(DeviceManagerTest, AReadOnlyDeviceServesReadsOnlyWhenRegisteredFirst)
{
    struct Case
    {
        bool readOnlyFirst;
        U32 mode;
        bool readOnlyServes;
    };
    const Case cases[] = {
        {true, File::READ, true},
        {false, File::READ, false},
        {true, File::WRITE, false},
        {true, File::READ | File::RANDOM, false},
    };
    for (const Case& c : cases)
    {
        MemoryDevice readOnly("x:", File::READ);
        MemoryDevice full("x:");
        Manager().RegisterDevice(c.readOnlyFirst ? &readOnly : &full);
        Manager().RegisterDevice(c.readOnlyFirst ? &full : &readOnly);
        U32 nameLength = 0;
        const char* pName = nullptr;
        Vimble::DeviceInterface* const pDevice = Manager().FindDeviceByName("x:f", nameLength, c.mode, &pName);
        EXPECT_EQ(pDevice, c.readOnlyServes ? &readOnly : &full) << c.readOnlyFirst << " " << c.mode;
        EXPECT_EQ(nameLength, 2u);
        EXPECT_STREQ(pName, "x:");
    }
}

TEST_F(DeviceManagerTest, OpenFileNamesAndAnnouncesTheFile)
{
    MemoryDevice device("mem:");
    ASSERT_TRUE(Manager().RegisterDevice(&device));
    Vimble::DeviceAlias alias;
    alias.Set("game:=mem:games/");
    RecordEvents();

    File* const pFile = Manager().OpenFile("GAME:deck.txt", File::WRITE | File::CREATE);
    ASSERT_NE(pFile, nullptr);
    EXPECT_STREQ(pFile->GetName(), "mem:games/deck.txt");
    EXPECT_EQ(pFile->GetDevice(), &device);
    EXPECT_EQ(pFile->GetFileMode(), File::WRITE | File::CREATE);
    EXPECT_TRUE(pFile->Write("cards", 5));
    EXPECT_TRUE(Manager().CloseFile(pFile));
    EXPECT_EQ(device.Contents("games/deck.txt"), "cards");
    EXPECT_EQ(device.GetCloseCount(), 1u);

    const std::vector<EventRecord> expected = {{DeviceManager::FileOpened, pFile}, {DeviceManager::FileClosing, pFile}};
    EXPECT_EQ(m_Events, expected);
    EXPECT_FALSE(Manager().CloseFile(nullptr));
}

TEST_F(DeviceManagerTest, OpenErrorsCarryTheirCodes)
{
    MemoryDevice readOnly("ro:", File::READ | File::RANDOM);
    MemoryDevice device("mem:");
    ASSERT_TRUE(Manager().RegisterDevice(&readOnly));
    ASSERT_TRUE(Manager().RegisterDevice(&device));
    device.PutFile("locked", "x");
    device.SetReadOnly("locked");

    struct Case
    {
        const char* path;
        U32 mode;
        U32 error;
    };
    const Case cases[] = {
        {"nowhere:f", File::READ, Error::DeviceNotFound},  {"ro:f", File::WRITE, Error::Unsupported},
        {"mem:missing", File::READ, Error::FileNotFound},  {"mem:locked", File::WRITE, Error::Unsupported},
        {"relative/f", File::READ, Error::DeviceNotFound},
    };
    for (const Case& c : cases)
    {
        Error::Clear();
        EXPECT_EQ(Manager().OpenFile(c.path, c.mode), nullptr) << c.path;
        EXPECT_EQ(Error::Get(), c.error) << c.path;
    }
    EXPECT_EQ(device.GetOpenFile(0), nullptr);

    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(Manager().OpenFile(static_cast<const char*>(nullptr), File::READ), nullptr);
    EXPECT_EQ(Manager().OpenFile("mem:f", 0x08), nullptr);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"pPath", "Mode & FULL"}));
}

TEST_F(DeviceManagerTest, GetFileModesAsksTheDevice)
{
    MemoryDevice device("mem:");
    ASSERT_TRUE(Manager().RegisterDevice(&device));
    device.PutFile("locked", "x");
    device.SetReadOnly("locked");

    U32 mode = File::READ;
    EXPECT_TRUE(Manager().GetFileModes("mem:locked", mode));
    EXPECT_EQ(mode, 0x65u);
    mode = File::READ;
    EXPECT_TRUE(Manager().GetFileModes("mem:other", mode));
    EXPECT_EQ(mode, File::FULL);
    mode = File::READ;
    EXPECT_FALSE(Manager().GetFileModes("nowhere:x", mode));
    EXPECT_EQ(mode, 0u);
    EXPECT_EQ(Error::Get(), Error::DeviceNotFound);
}

TEST_F(DeviceManagerTest, AliasesExpandWithoutLetterCaseAndThroughOtherAliases)
{
    MemoryDevice disk("disk:");
    disk.SetNames("C:\\\0");
    ASSERT_TRUE(Manager().RegisterDevice(&disk));
    Vimble::DeviceAlias game;
    game.Set("game:=C:\\Games\\");
    Vimble::DeviceAlias gamePath;
    gamePath.Set("gamepath:", "game:skirmane\\");
    Vimble::DeviceAlias shadow;
    shadow.Set("GAME:=C:\\Other\\");

    struct Case
    {
        const char* path;
        const char* resolved;
    };
    const Case cases[] = {
        {"game:data\\x.txt", "C:\\Games\\data\\x.txt"},
        {"GAME:data", "C:\\Games\\data"},
        {"gamepath:decks/a.txt", "C:\\Games\\skirmane\\decks/a.txt"},
        {"C:\\plain", "C:\\plain"},
        {"gam:e", "gam:e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resolved(c.path), c.resolved) << c.path;

    Vimble::DeviceInterface* const pDevice = Manager().FindDevice("Game:data\\x.txt", File::READ);
    EXPECT_EQ(pDevice, &disk);
}

TEST_F(DeviceManagerTest, AnAliasCycleFailsInsteadOfRecursing)
{
    MemoryDevice device("mem:");
    ASSERT_TRUE(Manager().RegisterDevice(&device));
    Vimble::DeviceAlias first;
    first.Set("a:=b:x/");
    Vimble::DeviceAlias second;
    second.Set("b:=c:y/");
    Vimble::DeviceAlias third;
    third.Set("c:=a:z/");
    Vimble::DeviceAlias self;
    self.Set("s:=s:");

    for (const char* path : {"a:f", "b:f", "c:f", "s:f"})
    {
        Error::Clear();
        EXPECT_EQ(Resolved(path), "") << path;
        EXPECT_EQ(Error::Get(), Error::Conflict) << path;
        EXPECT_EQ(Manager().OpenFile(path, File::READ), nullptr) << path;
        EXPECT_EQ(Error::Get(), Error::Conflict) << path;
    }

    // Breaking the cycle makes the paths resolve.
    third.Set("c:=mem:z/");
    EXPECT_EQ(Resolved("a:f"), "mem:z/y/x/f");
}

TEST_F(DeviceManagerTest, AnExpansionThatDoesNotFitFails)
{
    Vimble::DeviceAlias alias;
    alias.Set("long:", std::string(200, 'd').c_str());
    const std::string path = "long:" + std::string(60, 'f');
    char text[255];
    EXPECT_FALSE(Manager().ResolvePath(path.c_str(), text, sizeof text));
    EXPECT_EQ(Error::Get(), Error::BufferTooSmall);
    EXPECT_STREQ(text, "");
    EXPECT_FALSE(Manager().ResolvePath("short", text, 5));
    EXPECT_TRUE(Manager().ResolvePath("short", text, 6));
    EXPECT_STREQ(text, "short");
}

TEST_F(DeviceManagerTest, AnAliasMayNotTakeADevicesName)
{
    MemoryDevice zlib("zlib:");
    ASSERT_TRUE(Manager().RegisterDevice(&zlib));
    Vimble::DeviceAlias alias;
    alias.Set("zlib:=mem:");
    EXPECT_EQ(Error::Get(), Error::Conflict);
    EXPECT_EQ(Manager().GetAlias(0), nullptr);
}

TEST_F(DeviceManagerTest, RelativePathsResolveAgainstTheCurrentDirectory)
{
    MemoryDevice disk("disk:");
    disk.SetNames("/\0");
    ASSERT_TRUE(Manager().RegisterDevice(&disk));
    disk.PutFolder("opt/skirmane");

    // At first the current directory is the executable's folder.
    char directory[255];
    ASSERT_TRUE(Manager().GetCurrentDirectory(directory, sizeof directory));
    EXPECT_EQ(directory[0], '/');
    EXPECT_EQ(Resolved("./deck1.txt"), "./deck1.txt");

    ASSERT_TRUE(Manager().SetCurrentDirectory("/opt/skirmane"));
    File* const pFile = Manager().OpenFile("./deck1.txt", File::WRITE | File::CREATE);
    ASSERT_NE(pFile, nullptr);
    EXPECT_STREQ(pFile->GetName(), "/opt/skirmane/deck1.txt");
    Manager().CloseFile(pFile);
    EXPECT_TRUE(disk.HasFile("opt/skirmane/deck1.txt"));

    // A resolver, when installed, comes first.
    Manager().SetPathResolver(DeviceManager::PathResolver(+[](const char* pPath, char* pOutput, U32 outputLength)
                                                          {
                                                              Vimble::Zar::Concat(pOutput, "/resolved/", pPath,
                                                                                  outputLength);
                                                              return true;
                                                          }));
    EXPECT_EQ(Manager().FindDevice("decks/a.txt", File::READ), &disk);
    Vimble::Path path("decks/a.txt");
    EXPECT_STREQ(path.GetResolvedPath(), "/resolved/decks/a.txt");
    EXPECT_TRUE(path.IsRelative());
}

TEST_F(DeviceManagerTest, TheCurrentDirectoryMustBeAnExistingFolder)
{
    MemoryDevice disk("disk:");
    disk.SetNames("/\0");
    ASSERT_TRUE(Manager().RegisterDevice(&disk));
    disk.PutFile("file", "x");
    disk.PutFolder("dir");
    Vimble::DeviceAlias alias;
    alias.Set("home:=/dir/");

    struct Case
    {
        const char* path;
        bool result;
        U32 error;
    };
    const std::string tooLong = "/" + std::string(254, 'd');
    const Case cases[] = {
        {"/missing", false, Error::PathNotFound},
        {"/file", false, Error::PathNotFound},
        {tooLong.c_str(), false, Error::BadParameter},
        {"home:", true, Error::Ok},
    };
    for (const Case& c : cases)
    {
        Error::Clear();
        EXPECT_EQ(Manager().SetCurrentDirectory(c.path), c.result) << c.path;
        EXPECT_EQ(Error::Get(), c.error) << c.path;
    }
    char directory[8];
    ASSERT_TRUE(Manager().GetCurrentDirectory(directory, sizeof directory));
    EXPECT_STREQ(directory, "/dir/");
    EXPECT_FALSE(Manager().GetCurrentDirectory(directory, 5));
    EXPECT_EQ(Error::Get(), Error::BadParameter);
    EXPECT_FALSE(Manager().GetCurrentDirectory(directory, 0));
}

TEST_F(DeviceManagerTest, PathObjectsResolveAgainAfterTheRegistryChanges)
{
    MemoryDevice device("mem:");
    ASSERT_TRUE(Manager().RegisterDevice(&device));
    Vimble::Path path("game:deck.txt");
    EXPECT_EQ(Error::Get(), Error::DeviceNotFound);

    Vimble::DeviceAlias alias;
    alias.Set("game:=mem:first/");
    File* const pFile = Manager().OpenFile(path, File::WRITE | File::CREATE);
    ASSERT_NE(pFile, nullptr);
    EXPECT_STREQ(pFile->GetName(), "mem:first/deck.txt");
    Manager().CloseFile(pFile);

    alias.Set("game:=mem:second/");
    ASSERT_TRUE(Manager().Resolve(path));
    EXPECT_STREQ(path.GetResolvedPath(), "mem:second/deck.txt");
}

TEST_F(DeviceManagerTest, APathObjectNeedsADeviceWithEveryMode)
{
    MemoryDevice reader("async:", File::READ | File::RANDOM | 0x100);
    ASSERT_TRUE(Manager().RegisterDevice(&reader));
    reader.PutFile("f", "data");

    Vimble::Path path("async:f");
    EXPECT_EQ(Error::Get(), Error::Unsupported);
    EXPECT_EQ(Manager().OpenFile(path, File::READ), nullptr);
    File* const pFile = Manager().OpenFile("async:f", File::READ);
    ASSERT_NE(pFile, nullptr);
    Manager().CloseFile(pFile);
}

TEST_F(DeviceManagerTest, OpeningAFolderThroughAPathObjectFails)
{
    MemoryDevice device("mem:");
    ASSERT_TRUE(Manager().RegisterDevice(&device));
    device.PutFolder("dir");
    Vimble::Path path("mem:dir");
    EXPECT_EQ(Manager().OpenFile(path, File::READ), nullptr);
    EXPECT_EQ(Error::Get(), Error::BadParameter);
}

TEST_F(DeviceManagerTest, DeviceErrorsReachTheSubscribers)
{
    MemoryDevice device("mem:");
    ASSERT_TRUE(Manager().RegisterDevice(&device));
    device.PutFile("f", "data");
    std::vector<DeviceManager::DeviceError> errors;
    Manager().AddSink(
        DeviceManager::DeviceErrorChanged,
        [](S32, void* data, void* userData) -> U32
        {
            static_cast<std::vector<DeviceManager::DeviceError>*>(userData)->push_back(
                *static_cast<DeviceManager::DeviceError*>(data));
            return 0x10;
        },
        &errors);

    File* const pFile = Manager().OpenFile("mem:f", File::READ);
    ASSERT_NE(pFile, nullptr);
    device.FailNextTransfer(Error::InputError);
    char buffer[4];
    EXPECT_FALSE(pFile->Read(buffer, 4));
    EXPECT_TRUE(pFile->Read(buffer, 4));
    device.SetError(Error::DeviceFull, nullptr);
    Manager().CloseFile(pFile);

    ASSERT_EQ(errors.size(), 3u);
    const U32 codes[] = {Error::InputError, Error::Ok, Error::DeviceFull};
    const File* files[] = {pFile, pFile, nullptr};
    for (U32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(errors[i].m_pManager, &Manager());
        EXPECT_EQ(errors[i].m_pDevice, &device);
        EXPECT_EQ(errors[i].m_pFile, files[i]);
        EXPECT_EQ(errors[i].m_ErrorCode, codes[i]);
    }
    EXPECT_EQ(DeviceManager::OnDeviceError(&Manager(), &device, nullptr, Error::Ok), 0x10);

    VimbleTest::RecordingAssertHandler asserts;
    DeviceManager::OnDeviceError(nullptr, &device, nullptr, 0);
    DeviceManager::OnDeviceError(&Manager(), &device, nullptr, 32);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"pCookie", "ErrorNo < Error::nb_err_max"}));
}

TEST(DeviceManagerLifetimeTest, ADeviceThatOutlivesTheManagerNoLongerCallsIt)
{
    MemoryDevice device("mem:");
    {
        VimbleTest::DeviceManagerScope scope;
        ASSERT_TRUE(scope.Manager().RegisterDevice(&device));
    }
    device.SetError(Error::DeviceFull, nullptr);
    EXPECT_EQ(device.GetLastError(), Error::DeviceFull);
}

TEST_F(DeviceManagerTest, DumpDevicesListsModesAndNames)
{
    MemoryDevice disk("disk:");
    disk.SetNames("\\\\\0C:\\\0");
    MemoryDevice reader("asynchgeneric:", File::READ | File::RANDOM | 0x100);
    MemoryDevice nameless("none:");
    nameless.SetNames("");
    Manager().RegisterDevice(&disk);
    Manager().RegisterDevice(&reader);
    Manager().RegisterDevice(&nameless);

    VimbleTest::ConsoleCapture console;
    EXPECT_EQ(Manager().DumpDevices(Vimble::Channel::Info), -1);
    const std::string dashes = "--------------------------------------------------------------------------\n";
    EXPECT_EQ(console.Text(), dashes + "        NAME           CS  SEPARATOR  SPECIALITY        MAPPING\n" + dashes +
                                  "> disk:                No  None       RWCAOSD    (\\\\, C:\\)\n"
                                  "> asynchgeneric:       No  None       RO         (asynchgeneric:)\n"
                                  "> none:                No  None       RWCAOSD   \n" +
                                  dashes + "  CS        : Is the device Case Sensitive\n" +
                                  "  SEPARATOR : The path separator in filenames\n" + dashes);

    // Nothing is printed on a channel that is off.
    VimbleTest::ConsoleCapture quiet;
    EXPECT_EQ(Manager().DumpDevices(Vimble::Channel::MailExchange), -1);
    EXPECT_EQ(quiet.Text(), "");
}

TEST_F(DeviceManagerTest, DumpOpenFilesShowsNamesOrFullPaths)
{
    MemoryDevice first("mem:");
    MemoryDevice second("ram:");
    MemoryDevice idle("idle:");
    Manager().RegisterDevice(&first);
    Manager().RegisterDevice(&idle);
    Manager().RegisterDevice(&second);
    File* const pA = Manager().OpenFile("mem:dir/a.txt", File::WRITE | File::CREATE);
    File* const pB = Manager().OpenFile("mem:b.txt", File::READ | File::WRITE | File::CREATE | File::RANDOM);
    File* const pC = Manager().OpenFile("ram:x\\c.bin", File::WRITE | File::CREATE | File::APPEND);

    const std::string dashes = "--------------------------------------------------------------------------\n";
    const std::string head = dashes + "    MODE      READ      WRITTEN                     FILE NAME\n" + dashes;
    const std::string tail = dashes + "PARAMETERS: path   Will display full file path\n\n";
    // Without "path" a name shows after its last separator (whole when it has none).
    {
        VimbleTest::ConsoleCapture console;
        EXPECT_EQ(Manager().DumpOpenFiles(Vimble::Channel::Info, 0, nullptr), -1);
        EXPECT_EQ(console.Text(), head +
                                      "[ mem: ]\n"
                                      " - WC                0           0  a.txt\n"
                                      " - RWCO              0           0  mem:b.txt\n"
                                      "[ ram: ]\n"
                                      " - WCA               0           0  c.bin\n" +
                                      tail);
    }
    {
        const char* const arguments[] = {"path"};
        VimbleTest::ConsoleCapture console;
        Manager().DumpOpenFiles(Vimble::Channel::Info, 1, arguments);
        EXPECT_EQ(console.Text(), head +
                                      "[ mem: ]\n"
                                      " - WC                0           0  mem:dir/a.txt\n"
                                      " - RWCO              0           0  mem:b.txt\n"
                                      "[ ram: ]\n"
                                      " - WCA               0           0  ram:x\\c.bin\n" +
                                      tail);
    }
    Manager().CloseFile(pA);
    Manager().CloseFile(pB);
    Manager().CloseFile(pC);
}
} // namespace
