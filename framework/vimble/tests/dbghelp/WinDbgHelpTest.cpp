#include "vimble/dbghelp/WinDbgHelp.h"

#include "vimble/core/Config.h"
#include "vimble/core/Console.h"

#include "support/ConsoleCapture.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Vimble;
using VimbleTest::ConsoleCapture;
using VimbleTest::RecordingAssertHandler;

namespace
{
// On one line, so that its entry is on that line whatever the optimisation.
// clang-format off
constexpr U32 KnownFunctionLine = __LINE__ + 1;
[[gnu::noipa]] int KnownFunction(int value) { return value * 3 + 1; }
// clang-format on

std::uintptr_t KnownAddress()
{
    return reinterpret_cast<std::uintptr_t>(&KnownFunction);
}

// A function the C library exports (neither intercepted by the sanitizers
// nor chosen at load time).
std::uintptr_t CLibraryAddress()
{
    return reinterpret_cast<std::uintptr_t>(static_cast<int (*)(int)>(&std::abs));
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Points the configuration at another library for the scope.
class LibraryNameScope
{
public:
    explicit LibraryNameScope(const char* pName)
        : m_Previous(GetConfig()->m_DbgHelpLibraryName)
    {
        GetConfig()->m_DbgHelpLibraryName = pName;
    }
    ~LibraryNameScope() { GetConfig()->m_DbgHelpLibraryName = m_Previous; }

private:
    const char* m_Previous;
};

Platform::ModuleInfo ProgramModule()
{
    Platform::ModuleInfo module{};
    EXPECT_TRUE(Platform::FindModule(KnownAddress(), module));
    return module;
}
} // namespace

TEST(WinDbgHelpTest, VersionsCompareComponentByComponent)
{
    struct Case
    {
        const char* version;
        bool expected; // at least 0.158
    };
    const Case cases[] = {
        {"0.158", true},   {"0.157", false},    {"0.188", true}, {"0.99", false}, {"1.0", true},
        {"0.158.1", true}, {"0.158-rc1", true}, {"0", false},    {"", false},     {"0.1580", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinDbgHelp::IsVersionAtLeast(c.version, WinDbgHelp::MinimumVersion), c.expected) << c.version;
}

TEST(WinDbgHelpTest, TheConfiguredLibraryIsBoundForTheSingletonsLifetime)
{
    {
        WinDbgHelp debugHelp;
        EXPECT_TRUE(debugHelp.IsLoaded());
        EXPECT_EQ(WinDbgHelp::GetInstance(), &debugHelp);
    }
    RecordingAssertHandler asserts;
    EXPECT_EQ(WinDbgHelp::FindInstance(), nullptr);
    WinDbgHelp::GetInstance();
    EXPECT_EQ(asserts.ConditionsAndMessages(),
              (std::vector<std::string>{"pRef != (WinDbgHelp*)-1 / Vimble called after it was shutdown"}));
}

TEST(WinDbgHelpTest, ValidationAsksTheLibraryForItsVersion)
{
    WinDbgHelp debugHelp;
    ConsoleCapture console;
    EXPECT_TRUE(debugHelp.ValidateDLL("libdw.so.1"));
    EXPECT_TRUE(console.Lines().empty());

    EXPECT_FALSE(debugHelp.ValidateDLL("libm.so.6"));
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].m_Channel, Channel::ClassTagged | Channel::Warning);
    EXPECT_EQ(console.Lines()[0].m_Text, "[Vimble::WinDbgHelp] WARNING: Cannot read the version info of libm.so.6\n");
}

TEST(WinDbgHelpTest, TheProcessSessionKnowsModulesSymbolsAndLines)
{
    WinDbgHelp debugHelp;
    debugHelp.SymSetOptions(WinDbgHelp::SYMOPT_UNDNAME | WinDbgHelp::SYMOPT_DEFERRED_LOADS);
    ASSERT_TRUE(debugHelp.SymInitialize("", true));

    Platform::ModuleInfo module{};
    ASSERT_TRUE(debugHelp.SymGetModuleInfo(KnownAddress(), module));
    EXPECT_EQ(module.m_Base, ProgramModule().m_Base);
    EXPECT_STREQ(module.m_pPath, ProgramModule().m_pPath);

    char name[128];
    std::uintptr_t start = 0;
    ASSERT_TRUE(debugHelp.SymGetSymFromAddr(KnownAddress() + 2, name, sizeof name, start));
    EXPECT_STREQ(name, "(anonymous namespace)::KnownFunction(int)");
    EXPECT_EQ(start, KnownAddress());

    char file[256];
    U32 line = 0;
    ASSERT_TRUE(debugHelp.SymGetLineFromAddr(KnownAddress(), line, file, sizeof file));
    EXPECT_EQ(line, KnownFunctionLine);
    EXPECT_TRUE(EndsWith(file, "tests/dbghelp/WinDbgHelpTest.cpp")) << file;
}

TEST(WinDbgHelpTest, NamesAreReadableOnlyWithTheOptionAndCutToTheCapacity)
{
    WinDbgHelp debugHelp;
    ASSERT_TRUE(debugHelp.SymInitialize("", true));
    struct Case
    {
        U32 options;
        U32 capacity;
        const char* expected;
    };
    const Case cases[] = {
        {0, 128, "_ZN12_GLOBAL__N_113KnownFunctionEi"},
        {WinDbgHelp::SYMOPT_UNDNAME, 128, "(anonymous namespace)::KnownFunction(int)"},
        {WinDbgHelp::SYMOPT_UNDNAME, 10, "(anonymou"},
        {0, 5, "_ZN1"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(debugHelp.SymSetOptions(c.options), c.options);
        char name[128];
        std::uintptr_t start = 0;
        ASSERT_TRUE(debugHelp.SymGetSymFromAddr(KnownAddress(), name, c.capacity, start));
        EXPECT_STREQ(name, c.expected);
    }
}

TEST(WinDbgHelpTest, ASessionThatDidNotInvadeKnowsTheModulesItIsGiven)
{
    WinDbgHelp debugHelp;
    ASSERT_TRUE(debugHelp.SymInitialize("", false));
    Platform::ModuleInfo module{};
    char name[128];
    std::uintptr_t start = 0;
    EXPECT_FALSE(debugHelp.SymGetModuleInfo(KnownAddress(), module));
    EXPECT_FALSE(debugHelp.SymGetSymFromAddr(KnownAddress(), name, sizeof name, start));

    const Platform::ModuleInfo program = ProgramModule();
    EXPECT_TRUE(debugHelp.SymLoadModule(program.m_pPath, program.m_Base, program.m_Size));
    EXPECT_TRUE(debugHelp.SymLoadModule(program.m_pPath, program.m_Base, program.m_Size)) << "already known";
    EXPECT_TRUE(debugHelp.SymGetModuleInfo(KnownAddress(), module));
    EXPECT_TRUE(debugHelp.SymGetSymFromAddr(KnownAddress(), name, sizeof name, start));

    EXPECT_TRUE(debugHelp.SymUnloadModule(program.m_Base));
    EXPECT_FALSE(debugHelp.SymGetModuleInfo(KnownAddress(), module));
    EXPECT_FALSE(debugHelp.SymUnloadModule(program.m_Base)) << "no longer known";
}

TEST(WinDbgHelpTest, UnloadingOneModuleKeepsTheOthers)
{
    WinDbgHelp debugHelp;
    ASSERT_TRUE(debugHelp.SymInitialize("", true));
    Platform::ModuleInfo cLibrary{};
    ASSERT_TRUE(Platform::FindModule(CLibraryAddress(), cLibrary));

    EXPECT_TRUE(debugHelp.SymUnloadModule(ProgramModule().m_Base));

    Platform::ModuleInfo module{};
    EXPECT_FALSE(debugHelp.SymGetModuleInfo(KnownAddress(), module));
    EXPECT_TRUE(debugHelp.SymGetModuleInfo(cLibrary.m_Base, module));
    EXPECT_TRUE(debugHelp.SymUnloadAllModules());
    EXPECT_FALSE(debugHelp.SymGetModuleInfo(cLibrary.m_Base, module));
}

TEST(WinDbgHelpTest, TheSessionOpensOnceAndClosesOnce)
{
    WinDbgHelp debugHelp;
    EXPECT_FALSE(debugHelp.SymCleanup());
    EXPECT_FALSE(debugHelp.SymSetSearchPath("/tmp"));
    EXPECT_TRUE(debugHelp.SymInitialize("/tmp;/usr/lib/debug", true));
    EXPECT_TRUE(debugHelp.IsInitialized());
    EXPECT_FALSE(debugHelp.SymInitialize("", true));
    EXPECT_TRUE(debugHelp.SymSetSearchPath("/opt/symbols"));
    EXPECT_TRUE(debugHelp.SymCleanup());
    EXPECT_FALSE(debugHelp.IsInitialized());
}

TEST(WinDbgHelpTest, WithoutTheLibraryTheLoaderAnswersForModulesAndExportedSymbols)
{
    LibraryNameScope missing("libvimble-missing.so");
    ConsoleCapture console;
    WinDbgHelp debugHelp;
    EXPECT_FALSE(debugHelp.IsLoaded());
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].m_Text,
              "[Vimble::DllWrapper] ERROR: Unable to load libvimble-missing.so. Calls to this dll will fail\n\n");
    EXPECT_FALSE(debugHelp.SymInitialize("", true));

    Platform::ModuleInfo module{};
    ASSERT_TRUE(debugHelp.SymGetModuleInfo(KnownAddress(), module));
    EXPECT_STREQ(module.m_pPath, ProgramModule().m_pPath);

    const std::uintptr_t exported = CLibraryAddress();
    char name[64];
    std::uintptr_t start = 0;
    ASSERT_TRUE(debugHelp.SymGetSymFromAddr(exported + 1, name, sizeof name, start));
    EXPECT_STREQ(name, "abs");
    EXPECT_EQ(start, exported);
    EXPECT_FALSE(debugHelp.SymGetSymFromAddr(KnownAddress(), name, sizeof name, start)) << "not exported";
    U32 line = 0;
    EXPECT_FALSE(debugHelp.SymGetLineFromAddr(exported, line, name, sizeof name));
    EXPECT_EQ(debugHelp.GetLastError(), 0);
}
