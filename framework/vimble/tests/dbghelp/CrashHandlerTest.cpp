// The handler takes over the process's fault signals, so every test that
// installs it runs in a child process (a death test) and checks the child's
// output and how it ended.
#include "vimble/dbghelp/CrashHandler.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"
#include "vimble/core/Initializer.h"

#include "support/ConsoleCapture.h"
#include "support/StandardErrorConsole.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using namespace Vimble;
using VimbleTest::ConsoleCapture;

namespace
{
// Not null: the sanitizers would stop a null store themselves.
volatile std::uintptr_t g_BadAddress = 16;

// Each crash in a function of its own (kept whole: noipa), so that the stack
// names it.
[[gnu::noipa]] void WriteToBadAddress()
{
    *reinterpret_cast<volatile int*>(g_BadAddress) = 1;
}

[[gnu::noipa]] void DivideByZero()
{
    // In assembly, where the sanitizers do not check the division.
    asm volatile("xor %%ecx, %%ecx\n\tdiv %%ecx" ::: "eax", "ecx", "edx");
}

[[gnu::noipa]] void FailACheck()
{
    SetAssertCallback(&DefaultAssertHandler, false);
    VIMBLE_ASSERT_MSG(std::getenv("PATH") == nullptr, "a check that fails");
    asm volatile(""); // the report is not a tail call
}

[[gnu::noipa]] void Abort()
{
    std::abort();
}

volatile bool g_RecurseForever = true;

[[gnu::noipa]] int Recurse(int depth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    return g_RecurseForever ? Recurse(depth + 1) + frame[0] : 0;
}

[[gnu::noipa]] void OverflowTheStack()
{
    Recurse(0);
}

// The handler passes a fault on to the handler installed before it when its
// callback asks for it, as the default reporter does; the sanitizers' own
// handler would then end the child. The child starts from the default actions.
void UseDefaultFaultActions()
{
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP})
        ::signal(signal, SIG_DFL);
}

// The child: console texts to the standard error, the framework started
// (the crash handler with it), then the crash.
void CrashAfterStart(void (*crash)())
{
    static VimbleTest::StandardErrorConsole s_console;
    UseDefaultFaultActions();
    Initializer::Start();
    crash();
}

void WriteToStandardError(const char* text)
{
    ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)written;
}

void PreviousHandler(int)
{
    WriteToStandardError("previous handler\n");
    ::_exit(42);
}

// A handler installed before the framework starts; the crash handler keeps it.
void InstallPreviousHandler()
{
    struct sigaction action
    {
    };
    action.sa_handler = &PreviousHandler;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGSEGV, &action, nullptr);
}

void CrashWithCallback(CrashHandler::Callback callback)
{
    InstallPreviousHandler();
    Initializer::Start();
    CrashHandler::GetInstance()->SetCallback(callback);
    WriteToBadAddress();
}

class CrashHandlerTest : public ::testing::Test
{
protected:
    // Each child runs the test program anew, alone.
    CrashHandlerTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The header, then the first frame: the crashing function.
std::string CrashReport(const char* code, const char* function)
{
    return std::string("\\[Vimble::CrashHandler\\] CRITICAL: Vimble trapped an unhandled exception \\(") + code +
           "\\) at 0x[0-9A-F]{16}\n00: [^\n]*!\\(anonymous namespace\\)::" + function +
           "\\(\\) \\+ [0-9]+ \\(Line [0-9]+\\) \n01: ";
}
} // namespace

TEST_F(CrashHandlerTest, AnAccessViolationIsReportedWithItsStackAndEndsTheProcess)
{
    EXPECT_EXIT(CrashAfterStart(&WriteToBadAddress), ::testing::KilledBySignal(SIGSEGV),
                CrashReport("C0000005", "WriteToBadAddress"));
}

TEST_F(CrashHandlerTest, EachFaultSignalIsReportedWithItsExceptionCode)
{
    EXPECT_EXIT(CrashAfterStart(&DivideByZero), ::testing::KilledBySignal(SIGFPE),
                CrashReport("C0000094", "DivideByZero"));
    EXPECT_EXIT(CrashAfterStart(&Abort), ::testing::KilledBySignal(SIGABRT),
                "unhandled exception \\(40000015\\).*!\\(anonymous namespace\\)::Abort\\(\\)");
}

TEST_F(CrashHandlerTest, AFailedCheckBreaksIntoTheCrashHandler)
{
    // The default assertion handler breaks with SIGTRAP when no debugger runs.
    EXPECT_EXIT(CrashAfterStart(&FailACheck), ::testing::KilledBySignal(SIGTRAP),
                "unhandled exception \\(80000003\\).*!Vimble::DefaultAssertHandler\\(.*"
                "!\\(anonymous namespace\\)::FailACheck\\(\\)");
}

TEST_F(CrashHandlerTest, AStackOverflowIsAnnouncedBeforeTheReport)
{
    EXPECT_EXIT(CrashAfterStart(&OverflowTheStack), ::testing::KilledBySignal(SIGSEGV),
                "\\[Vimble::CrashHandler\\] CRITICAL: \\*{40}\n"
                "\\[Vimble::CrashHandler\\] CRITICAL:    EXCEPTION_STACK_OVERFLOW occurred\n"
                "\\[Vimble::CrashHandler\\] CRITICAL: \\*{40}\n"
                "[^\n]*unhandled exception \\(C00000FD\\)[^\n]*\n"
                "00: [^\n]*!\\(anonymous namespace\\)::Recurse\\(int\\)");
}

TEST_F(CrashHandlerTest, ACallbackThatAnswersTruePassesTheFaultToTheFormerHandler)
{
    const auto passOn = [](const ExceptionRecord& exception)
    {
        WriteToStandardError(exception.m_ExceptionCode == ExceptionCode::AccessViolation ? "access violation\n"
                                                                                         : "other\n");
        return true;
    };
    EXPECT_EXIT(CrashWithCallback(passOn), ::testing::ExitedWithCode(42), "^access violation\nprevious handler\n$");
}

TEST_F(CrashHandlerTest, ACallbackThatAnswersFalseOrFaultsEndsTheProcessAtOnce)
{
    const auto keep = [](const ExceptionRecord&)
    {
        WriteToStandardError("callback answered false\n");
        return false;
    };
    EXPECT_EXIT(CrashWithCallback(keep), ::testing::KilledBySignal(SIGSEGV), "^callback answered false\n$");

    const auto fault = [](const ExceptionRecord&)
    {
        WriteToStandardError("callback entered\n");
        WriteToBadAddress();
        return true;
    };
    EXPECT_EXIT(CrashWithCallback(fault), ::testing::KilledBySignal(SIGSEGV), "^callback entered\n$");
    EXPECT_EXIT(CrashWithCallback(nullptr), ::testing::KilledBySignal(SIGSEGV), "^$");
}

TEST_F(CrashHandlerTest, ShutDownPutsTheFormerHandlersBack)
{
    const auto check = []
    {
        InstallPreviousHandler();
        {
            CrashHandler handler;
            if (!handler.IsInstalled())
                ::_exit(1);
            struct sigaction during
            {
            };
            ::sigaction(SIGSEGV, nullptr, &during);
            if (during.sa_handler == &PreviousHandler)
                ::_exit(2);
        }
        struct sigaction after
        {
        };
        ::sigaction(SIGSEGV, nullptr, &after);
        ::_exit(after.sa_handler == &PreviousHandler ? 0 : 3);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "");
}

TEST(CrashHandlerReportTest, TheReportNamesTheCodeAndTheAddressInHexadecimal)
{
    ConsoleCapture console;
    const ExceptionRecord exception{ExceptionCode::AccessViolation, 0xDEADBEEF, 0, SIGSEGV, 0, nullptr};
    EXPECT_TRUE(CrashHandler::ReportException(exception));
    ASSERT_GE(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines()[0].m_Channel, Channel::ClassTagged | Channel::Critical);
    EXPECT_EQ(
        console.Lines()[0].m_Text,
        "[Vimble::CrashHandler] CRITICAL: Vimble trapped an unhandled exception (C0000005) at 0x00000000DEADBEEF\n");
    EXPECT_EQ(console.Lines()[1].m_Text.substr(0, 4), "00: ") << "then the stack";
}
