#include "vimble/dbghelp/W32DebugSymbolDataBase.h"

#include "vimble/core/Console.h"
#include "vimble/core/Platform.h"
#include "vimble/dbghelp/CallStackTrace.h"
#include "vimble/string/StrFormat.h"

#include "support/ConsoleCapture.h"
#include "support/DebugHelpScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <ucontext.h>

using namespace Vimble;
using VimbleTest::ConsoleCapture;
using VimbleTest::RecordingAssertHandler;

namespace
{
[[gnu::noipa]] U32 Inner(CallStackTrace& trace)
{
    return (trace.Capture(), trace.Size());
}

[[gnu::noipa]] U32 Outer(CallStackTrace& trace)
{
    return Inner(trace) + 1;
}

// Inner's and Outer's frames.
CallStackTrace CaptureTwoFrames()
{
    CallStackTrace trace;
    trace.SetFramesToSkip(1);
    trace.SetMaxStackEntryCount(2);
    Outer(trace);
    return trace;
}

std::uintptr_t FunctionAddress(U32 (*function)(CallStackTrace&))
{
    return reinterpret_cast<std::uintptr_t>(function);
}

Platform::ModuleInfo ProgramModule()
{
    Platform::ModuleInfo module{};
    EXPECT_TRUE(Platform::FindModule(FunctionAddress(&Inner), module));
    return module;
}

// The line PrintCallStack prints for a resolved frame.
std::string ExpectedFrameLine(W32DebugSymbolDataBase& dataBase, U32 index, std::uintptr_t address)
{
    char name[W32DebugSymbolDataBase::PrintedNameCapacity];
    std::uintptr_t displacement = 0;
    dataBase.GetSymbol(address, name, sizeof name, nullptr, &displacement);
    U32 line = 0;
    EXPECT_TRUE(dataBase.GetLine(address, line, nullptr, 0));
    char text[1024];
    Zar::FormatBuffer(text, sizeof text, "%02u: %s!%s + %u (Line %d) \n", index, ProgramModule().m_pPath, name,
                      static_cast<U32>(displacement), static_cast<S32>(line));
    return text;
}

class W32DebugSymbolDataBaseTest : public ::testing::Test
{
protected:
    VimbleTest::DebugHelpScope m_DebugHelp;
};
} // namespace

TEST_F(W32DebugSymbolDataBaseTest, PrintCallStackPrintsOneLinePerFrame)
{
    const CallStackTrace trace = CaptureTwoFrames();
    W32DebugSymbolDataBase dataBase;
    ConsoleCapture console;
    dataBase.PrintCallStack(&trace);

    ASSERT_EQ(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines()[0].m_Channel, Channel::Info);
    EXPECT_EQ(console.Lines()[0].m_Text, ExpectedFrameLine(dataBase, 0, trace[0]));
    EXPECT_EQ(console.Lines()[1].m_Text, ExpectedFrameLine(dataBase, 1, trace[1]));
    EXPECT_NE(console.Lines()[0].m_Text.find("!(anonymous namespace)::Inner(Vimble::CallStackTrace&) + "),
              std::string::npos);
}

TEST_F(W32DebugSymbolDataBaseTest, AnUnknownAddressIsPrintedAsItIs)
{
    // A fault at a bad address: the walk has nothing but the instruction.
    ucontext_t context{};
    context.uc_mcontext.gregs[REG_RIP] = 0x10;
    CallStackTrace trace;
    trace.Capture(&context);
    ASSERT_EQ(trace.Size(), 1u);

    W32DebugSymbolDataBase dataBase;
    ConsoleCapture console;
    dataBase.PrintCallStack(&trace);
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_TRUE(
        std::regex_match(console.Lines()[0].m_Text, std::regex("00: <unknown module>!10\\(\\), err=-?[0-9]+\n")))
        << console.Lines()[0].m_Text;
}

TEST_F(W32DebugSymbolDataBaseTest, WithoutATracePrintCallStackPrintsTheCallersStack)
{
    W32DebugSymbolDataBase dataBase;
    ConsoleCapture console;
    dataBase.PrintCallStack(nullptr);
    ASSERT_GE(console.Lines().size(), 2u);
    EXPECT_NE(console.Lines()[0].m_Text.find("!Vimble::CallStackTrace::Capture(void const*) + "), std::string::npos)
        << console.Lines()[0].m_Text;
    EXPECT_NE(console.Lines()[1].m_Text.find("!Vimble::W32DebugSymbolDataBase::PrintCallStack("), std::string::npos)
        << console.Lines()[1].m_Text;
}

TEST_F(W32DebugSymbolDataBaseTest, AddressesResolveToModuleSymbolAndLine)
{
    W32DebugSymbolDataBase dataBase;
    const std::uintptr_t inner = FunctionAddress(&Inner);

    char name[128];
    const U32 length = dataBase.GetModuleName(inner, name, sizeof name);
    EXPECT_EQ(length, std::strlen(name));
    const std::string path = ProgramModule().m_pPath;
    EXPECT_EQ(name, path.substr(path.rfind('/') + 1));

    std::uintptr_t start = 0;
    std::uintptr_t displacement = 0;
    dataBase.GetSymbol(inner + 3, name, sizeof name, &start, &displacement);
    EXPECT_STREQ(name, "(anonymous namespace)::Inner(Vimble::CallStackTrace&)");
    EXPECT_EQ(start, inner);
    EXPECT_EQ(displacement, 3u);

    U32 line = 0;
    char file[256];
    EXPECT_TRUE(dataBase.GetLine(inner, line, file, sizeof file));
    EXPECT_GT(line, 0u);
    EXPECT_NE(std::string(file).find("W32DebugSymbolDataBaseTest.cpp"), std::string::npos);
}

TEST_F(W32DebugSymbolDataBaseTest, AnUnknownAddressGivesEmptyAnswers)
{
    W32DebugSymbolDataBase dataBase;
    char name[64] = "stale";
    EXPECT_EQ(dataBase.GetModuleName(0x10, name, sizeof name), 0u);
    EXPECT_STREQ(name, "");

    std::strcpy(name, "stale");
    std::uintptr_t start = 1;
    std::uintptr_t displacement = 1;
    dataBase.GetSymbol(0x10, name, sizeof name, &start, &displacement);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(displacement, 0u);

    U32 line = 7;
    std::strcpy(name, "stale");
    EXPECT_FALSE(dataBase.GetLine(0x10, line, name, sizeof name));
    EXPECT_EQ(line, 0u);
    EXPECT_STREQ(name, "");
}

TEST_F(W32DebugSymbolDataBaseTest, ModulesCanBeUnloadedAndLoadedAgain)
{
    W32DebugSymbolDataBase dataBase;
    const std::uintptr_t inner = FunctionAddress(&Inner);
    const Platform::ModuleInfo program = ProgramModule();
    char name[128];

    EXPECT_EQ(dataBase.UnloadModule(program.m_Base), Error::Ok);
    EXPECT_EQ(dataBase.UnloadModule(program.m_Base), Error::NotFound);
    dataBase.GetSymbol(inner, name, sizeof name, nullptr, nullptr);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(dataBase.LoadModule(program.m_pPath, program.m_Base, program.m_Size), Error::Ok);
    dataBase.GetSymbol(inner, name, sizeof name, nullptr, nullptr);
    EXPECT_STREQ(name, "(anonymous namespace)::Inner(Vimble::CallStackTrace&)");

    EXPECT_EQ(dataBase.UnloadModule(W32DebugSymbolDataBase::AllModules), Error::Ok);
    EXPECT_EQ(dataBase.GetModuleName(inner, name, sizeof name), 0u);
    EXPECT_EQ(dataBase.LoadAllModules(), Error::Ok);
    EXPECT_GT(dataBase.GetModuleName(inner, name, sizeof name), 0u);
    EXPECT_EQ(dataBase.LoadModule("/no/such/image", 0x1000, 0x1000), Error::NotFound);
}

TEST_F(W32DebugSymbolDataBaseTest, EnumerateModulesListsTheProgramFirst)
{
    W32DebugSymbolDataBase dataBase;
    struct Listing
    {
        std::vector<Platform::ModuleInfo> m_Modules;
    } listing;
    const auto collect = [](const Platform::ModuleInfo& module, void* userData)
    {
        static_cast<Listing*>(userData)->m_Modules.push_back(module);
        return true;
    };
    ASSERT_TRUE(dataBase.EnumerateModules(collect, &listing));
    ASSERT_GE(listing.m_Modules.size(), 2u);
    EXPECT_EQ(listing.m_Modules[0].m_Base, ProgramModule().m_Base);
    EXPECT_EQ(listing.m_Modules[0].m_Size, ProgramModule().m_Size);
    EXPECT_STREQ(listing.m_Modules[0].m_pPath, ProgramModule().m_pPath);
}

TEST_F(W32DebugSymbolDataBaseTest, TheSearchPathEndsEachAdditionWithOneSeparator)
{
    W32DebugSymbolDataBase dataBase;
    EXPECT_STREQ(dataBase.GetSearchPath().CZar(), SymbolHandler::GetInstance()->GetSearchPath());
    struct Case
    {
        bool replace;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {true, "/symbols", "/symbols;"}, {false, "/more;", "/symbols;/more;"},
        {false, "", "/symbols;/more;"},  {true, "", ""},
        {true, "/a;/b", "/a;/b;"},
    };
    for (const Case& c : cases)
    {
        if (c.replace)
            dataBase.SetSearchPath(c.text);
        else
            dataBase.AddSearchPath(c.text);
        EXPECT_STREQ(dataBase.GetSearchPath().CZar(), c.expected) << c.text;
    }
    RecordingAssertHandler asserts;
    dataBase.AddSearchPath(nullptr);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"SymbolPath"}));
    EXPECT_STREQ(dataBase.GetSearchPath().CZar(), "/a;/b;");
}
