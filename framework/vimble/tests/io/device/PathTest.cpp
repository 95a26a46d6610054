#include "vimble/device/Path.h"

#include "support/DeviceManagerScope.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceAlias.h"
#include "vimble/memory/MemDefaultAllocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Vimble::Error;
using Vimble::Path;
using Vimble::U32;
using VimbleTest::MemoryDevice;

// A drive-like device answering to "C:\" and "D:\", and "game:" for C:\Games\.
class PathTest : public ::testing::Test
{
protected:
    PathTest()
    {
        m_Disk.SetNames("C:\\\0D:\\\0");
        m_Scope.Manager().RegisterDevice(&m_Disk);
        m_Scope.Manager().RegisterDevice(&m_Memory);
        m_Game.Set("game:=C:\\Games\\");
    }

    VimbleTest::DeviceManagerScope m_Scope;
    MemoryDevice m_Disk{"disk:"};
    MemoryDevice m_Memory{"mem:"};
    Vimble::DeviceAlias m_Game;
};

std::string Text(const Vimble::VimbleStringA& text)
{
    return text.CZar();
}

TEST(PathRulesTest, IsRelativeLooksAtTheTextAlone)
{
    struct Case
    {
        const char* text;
        bool relative;
    };
    const Case cases[] = {
        {"", false},       {".\\a", true},  {"a\\b", true},    {"C:\\a", false}, {"\\a", false},
        {"game:a", false}, {"/usr", false}, {"..\\x:y", true}, {"a:b", false},   {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Path::IsRelative(c.text), c.relative) << (c.text ? c.text : "(null)");
}

TEST(PathRulesTest, FindLastSeparatorTakesTheLaterOfBoth)
{
    EXPECT_EQ(Path::FindLastSeparator("a/b\\c"), 3);
    EXPECT_EQ(Path::FindLastSeparator("a\\b/c"), 3);
    EXPECT_EQ(Path::FindLastSeparator("abc"), -1);
}

TEST_F(PathTest, SettingAPathResolvesIt)
{
    Path path;
    EXPECT_TRUE(path.SetPath("game:data\\x.txt"));
    EXPECT_STREQ(path.CZar(), "game:data\\x.txt");
    EXPECT_STREQ(path.GetResolvedPath(), "C:\\Games\\data\\x.txt");
    EXPECT_EQ(path.GetDevice(), &m_Disk);
    EXPECT_EQ(path.GetDeviceNameLength(), 3u);
    EXPECT_EQ(static_cast<U32>(path.GetGeneration()), m_Scope.Manager().GetGeneration());
    EXPECT_FALSE(path.IsRelative());

    // A path no device serves stays unresolved, its text set.
    EXPECT_FALSE(path.SetPath("nowhere:x"));
    EXPECT_EQ(Error::Get(), Error::DeviceNotFound);
    EXPECT_STREQ(path.CZar(), "nowhere:x");
    EXPECT_EQ(path.GetGeneration(), Vimble::PathInterface::InvalidGeneration);
}

TEST_F(PathTest, OneTrailingSeparatorGoesUnlessTheTextIsADeviceRoot)
{
    struct Case
    {
        const char* text;
        const char* kept;
        const char* resolved;
    };
    const Case cases[] = {
        {"C:\\dir\\", "C:\\dir", "C:\\dir"}, {"C:\\", "C:\\", "C:\\"},
        {"game:", "game:", "C:\\Games"},     {"game:data/", "game:data", "C:\\Games\\data"},
        {"mem:a//", "mem:a/", "mem:a"},
    };
    for (const Case& c : cases)
    {
        Path path(c.text);
        EXPECT_STREQ(path.CZar(), c.kept) << c.text;
        EXPECT_STREQ(path.GetResolvedPath(), c.resolved) << c.text;
    }
}

TEST_F(PathTest, TextFunctionsCutAtSeparatorsAndColons)
{
    struct Case
    {
        const char* text;
        const char* fileName;
        const char* fileNameOrPath;
        const char* extension;
        const char* fileExtension;
        const char* directory;
        const char* parent;
        const char* deviceName;
        const char* withoutDevice;
    };
    const Case cases[] = {
        {"dir\\f.txt", "f.txt", "f.txt", "txt", "txt", "dir", "dir", "", "dir\\f.txt"},
        {"f.txt", "", "f.txt", "", "txt", "f.txt", "", "", "f.txt"},
        {"game:f.txt", "f.txt", "f.txt", "txt", "txt", "game:f.txt", "game:", "game", "f.txt"},
        {"C:\\a\\b", "b", "b", "", "", "C:\\a", "C:\\a", "C", "\\a\\b"},
        {"mem:a.d/b", "b", "b", "", "", "mem:a.d", "mem:a.d", "mem", "a.d/b"},
    };
    for (const Case& c : cases)
    {
        const Path path(c.text);
        EXPECT_EQ(Text(path.GetFileName()), c.fileName) << c.text;
        EXPECT_EQ(Text(path.GetFileNameOrPath()), c.fileNameOrPath) << c.text;
        EXPECT_EQ(Text(path.GetExtension()), c.extension) << c.text;
        EXPECT_EQ(Text(path.GetFileExtension()), c.fileExtension) << c.text;
        EXPECT_EQ(Text(path.GetDirectory()), c.directory) << c.text;
        EXPECT_EQ(Text(path.GetParent()), c.parent) << c.text;
        EXPECT_EQ(Text(path.GetDeviceName()), c.deviceName) << c.text;
        EXPECT_EQ(Text(path.GetPathWithoutDevice()), c.withoutDevice) << c.text;
    }
    EXPECT_STREQ(Path("game:f.txt").GetParentPath().GetResolvedPath(), "C:\\Games");
}

TEST_F(PathTest, AppendPutsABackslashBetweenComponents)
{
    struct Case
    {
        const char* path;
        const char* appended;
        const char* result;
    };
    const Case cases[] = {
        {"game:", "sub", "game:sub"},
        {"game:dir", "sub", "game:dir\\sub"},
        {"game:dir", "/sub", "game:dir/sub"},
        {"C:\\", "sub", "C:\\sub"},
        {"", "mem:x", "mem:x"},
        {"game:dir", "", "game:dir"},
    };
    for (const Case& c : cases)
    {
        Path path;
        if (*c.path)
            path.SetPath(c.path);
        path.Append(c.appended);
        EXPECT_STREQ(path.CZar(), c.result) << c.path << " + " << c.appended;
    }

    Path path("game:dir");
    path.Append(Path("..\\sub"));
    EXPECT_STREQ(path.CZar(), "game:dir\\..\\sub");
    VimbleTest::RecordingAssertHandler asserts;
    path.Append(Path("mem:x"));
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"path.IsRelative()"});
    EXPECT_STREQ(path.CZar(), "game:dir\\..\\sub");
}

TEST(PathRulesTest, MakeAbsoluteAppliesTheComponentsToTheBase)
{
    VimbleTest::MemorySystemScope memory;
    struct Case
    {
        const char* relative;
        const char* base;
        const char* result;
    };
    const Case cases[] = {
        {"../c", "game:a/b", "game:a/c"},
        {"./x/y", "gamepath:", "gamepath:x/y"},
        {"./a.txt", "C:\\Games\\X", "C:\\Games/X/a.txt"},
        {"../../../x", "game:a", "game:x"},
        {"..", "/usr", "/"},
        {"./deck1.txt", "/opt/skirmane", "/opt/skirmane/deck1.txt"},
        {"a//./b/", "\\\\server\\share", "\\\\server/share/a/b"},
    };
    for (const Case& c : cases)
    {
        const Vimble::VimbleStringA result =
            Path::MakeAbsolute(Vimble::VimbleStringA(c.relative), Vimble::VimbleStringA(c.base));
        EXPECT_EQ(Text(result), c.result) << c.relative << " on " << c.base;
    }
    VimbleTest::RecordingAssertHandler asserts;
    EXPECT_EQ(Text(Path::MakeAbsolute(Vimble::VimbleStringA("x"), Vimble::VimbleStringA())), "x");
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"basePath.Length() > 0"});
}

TEST_F(PathTest, MakeRelativeLeadsFromTheBaseFolderToTheTarget)
{
    struct Case
    {
        const char* base;
        const char* target;
        const char* result;
    };
    const Case cases[] = {
        {"game:a", "game:a/b/c", "b/c"},      {"game:a/b/c", "game:a", "../.."}, {"game:a/b", "game:a/b", "."},
        {"game:a/x", "game:a/y/z", "../y/z"}, {"GAME:A", "game:a\\b", "b"},      {"game:a", "mem:a", ""},
    };
    for (const Case& c : cases)
    {
        const Path result = Path::MakeRelative(Path(c.base), Path(c.target));
        EXPECT_STREQ(result.CZar(), c.result) << c.base << " to " << c.target;
        EXPECT_TRUE(result.IsRelative()) << c.base << " to " << c.target;
    }
}

TEST_F(PathTest, CombineMakesARelativePathAbsolute)
{
    Path relative("../d/e.txt");
    const Path combined = Path::Combine(relative, Path("game:a/b"));
    EXPECT_STREQ(combined.CZar(), "game:a/d/e.txt");
    EXPECT_STREQ(combined.GetResolvedPath(), "C:\\Games\\a/d/e.txt");

    VimbleTest::RecordingAssertHandler asserts;
    Path::Combine(Path("game:x"), Path("game:a"));
    EXPECT_EQ(asserts.Conditions(), std::vector<std::string>{"relativePath.m_Relative"});
}

TEST_F(PathTest, ClonesComeFromTheDefaultAllocatorAndKeepTheResolution)
{
    const Path path("game:deck.txt");
    VimbleTest::RecordingMemoryHook hook;
    Path* const pClone = path.Clone();
    ASSERT_NE(pClone, nullptr);
    EXPECT_TRUE(*pClone == path);
    EXPECT_STREQ(pClone->GetResolvedPath(), "C:\\Games\\deck.txt");
    EXPECT_EQ(pClone->GetGeneration(), path.GetGeneration());
    EXPECT_EQ(pClone->GetDevice(), &m_Disk);
    pClone->Destroy();

    const std::vector<VimbleTest::HookCall>& calls = hook.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().tag, "Vimble::Path::Clone");
    EXPECT_EQ(calls.front().objectType, "Path");
    EXPECT_EQ(calls.front().allocator, Vimble::MemDefaultAllocator::GetInstance());
    EXPECT_EQ(calls.back().slot, "Free");
    EXPECT_EQ(calls.back().pointer, static_cast<const void*>(pClone));
}

TEST_F(PathTest, AResolutionHoldsUntilTheRegistryChanges)
{
    Path path("zip:deck.txt");
    EXPECT_EQ(Error::Get(), Error::DeviceNotFound);
    EXPECT_EQ(path.GetDevice(), nullptr);

    MemoryDevice zip("zip:");
    ASSERT_TRUE(m_Scope.Manager().RegisterDevice(&zip));
    EXPECT_TRUE(m_Scope.Manager().Resolve(path));
    EXPECT_EQ(path.GetDevice(), &zip);
    EXPECT_STREQ(path.GetResolvedPath(), "zip:deck.txt");

    // Once the registry changes, the next use resolves again.
    m_Scope.Manager().UnregisterDevice(&zip);
    EXPECT_NE(static_cast<U32>(path.GetGeneration()), m_Scope.Manager().GetGeneration());
    EXPECT_FALSE(m_Scope.Manager().Resolve(path));
    EXPECT_EQ(Error::Get(), Error::DeviceNotFound);
}
} // namespace
