#include "vimble/dbghelp/SymbolHandler.h"

#include "vimble/core/Console.h"
#include "vimble/core/Platform.h"
#include "vimble/dbghelp/WinDbgHelp.h"

#include "support/ConsoleCapture.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Vimble;
using VimbleTest::ConsoleCapture;

namespace
{
// Sets an environment variable for the scope, or removes it (null value).
class EnvironmentScope
{
public:
    EnvironmentScope(const char* pName, const char* pValue)
        : m_Name(pName)
    {
        if (const char* previous = std::getenv(pName))
            m_Previous = previous;
        m_HadValue = std::getenv(pName) != nullptr;
        if (pValue)
            ::setenv(pName, pValue, 1);
        else
            ::unsetenv(pName);
    }
    ~EnvironmentScope()
    {
        if (m_HadValue)
            ::setenv(m_Name.c_str(), m_Previous.c_str(), 1);
        else
            ::unsetenv(m_Name.c_str());
    }

private:
    std::string m_Name;
    std::string m_Previous;
    bool m_HadValue = false;
};

std::string WorkingDirectory()
{
    char text[4096];
    Platform::GetWorkingDirectory(text, sizeof text);
    return text;
}

std::string ProgramFolder()
{
    char text[4096];
    Platform::GetProgramPath(text, sizeof text);
    return std::string(text, SymbolHandler::ProgramFolderLength(text));
}
} // namespace

TEST(SymbolHandlerTest, TheProgramFolderEndsBeforeTheLastSeparator)
{
    struct Case
    {
        const char* path;
        U32 expected;
    };
    const Case cases[] = {
        {"/usr/bin/game", 8},   {"game", 0}, {"/game", 0}, {"C:game.exe", 2}, {"C:\\games\\game.exe", 8},
        {"bin/tools:game", 10}, {"dir/", 3}, {"", 0},      {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SymbolHandler::ProgramFolderLength(c.path), c.expected) << (c.path ? c.path : "null");
}

TEST(SymbolHandlerTest, TheSearchPathJoinsTheFoldersAndTheSymbolVariables)
{
    struct Case
    {
        const char* symbolPath;
        const char* alternatePath;
        std::string expected;
    };
    const std::string folders = WorkingDirectory() + ";" + ProgramFolder();
    const Case cases[] = {
        {nullptr, nullptr, folders},
        {"/symbols", nullptr, folders + ";/symbols"},
        {nullptr, "/alternate", folders + ";/alternate"},
        {"/symbols", "/alternate", folders + ";/symbols;/alternate"},
        {"", "", folders},
    };
    for (const Case& c : cases)
    {
        EnvironmentScope symbols("_NT_SYMBOL_PATH", c.symbolPath);
        EnvironmentScope alternate("_NT_ALTERNATE_SYMBOL_PATH", c.alternatePath);
        WinDbgHelp debugHelp;
        SymbolHandler handler;
        EXPECT_EQ(handler.GetSearchPath(), c.expected);
    }
}

TEST(SymbolHandlerTest, ItOpensTheSymbolSessionForItsLifetime)
{
    WinDbgHelp debugHelp;
    {
        SymbolHandler handler;
        EXPECT_EQ(SymbolHandler::GetInstance(), &handler);
        EXPECT_TRUE(debugHelp.IsInitialized());
        EXPECT_EQ(debugHelp.SymGetOptions(), WinDbgHelp::SYMOPT_UNDNAME | WinDbgHelp::SYMOPT_DEFERRED_LOADS);
    }
    EXPECT_FALSE(debugHelp.IsInitialized());
    EXPECT_EQ(SymbolHandler::FindInstance(), nullptr);
}

TEST(SymbolHandlerTest, WithoutTheBindingItReportsThatTheSessionIsMissing)
{
    ConsoleCapture console;
    SymbolHandler handler;
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].m_Channel, Channel::ClassTagged | Channel::Error);
    EXPECT_EQ(console.Lines()[0].m_Text,
              "[Vimble::W32DebugSymbolDataBase] ERROR: Could not initialize the Symbol Manager\n");
}
