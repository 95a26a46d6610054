#include "vimble/core/Assert.h"

#include "vimble/core/Console.h"

#include "support/ConsoleCapture.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace
{
Vimble::U32 OtherHandler(const char*, const char*, const char*, Vimble::U32, Vimble::U32)
{
    return 7;
}

// The handlers break into the debugger; without one that is SIGTRAP, which
// this scope ignores so that the test can go on.
class IgnoreBreakpoints
{
public:
    IgnoreBreakpoints() : m_Previous(std::signal(SIGTRAP, SIG_IGN)) {}
    ~IgnoreBreakpoints() { std::signal(SIGTRAP, m_Previous); }
    IgnoreBreakpoints(const IgnoreBreakpoints&) = delete;
    IgnoreBreakpoints& operator=(const IgnoreBreakpoints&) = delete;

private:
    void (*m_Previous)(int);
};

std::string DefaultHandlerOutput(const char* condition, const char* message, const char* file, Vimble::U32 line)
{
    IgnoreBreakpoints ignore;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Vimble::DefaultAssertHandler(condition, message, file, line, 0), 0u);
    return testing::internal::GetCapturedStdout();
}
} // namespace

TEST(AssertTest, ReportReachesInstalledHandler)
{
    VimbleTest::RecordingAssertHandler recorder;
    Vimble::ReportAssert("a==b", "boom", "x.cpp", 7, 0);
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "a==b");
    EXPECT_EQ(recorder.Records()[0].message, "boom");
    EXPECT_EQ(recorder.Records()[0].file, "x.cpp");
    EXPECT_EQ(recorder.Records()[0].line, 7u);
}

TEST(AssertTest, DisabledAssertsCallNoHandler)
{
    VimbleTest::RecordingAssertHandler recorder;
    Vimble::EnableAsserts(false);
    EXPECT_EQ(Vimble::ReportAssert("x", "", "f", 1, 0), 0u);
    Vimble::EnableAsserts(true);
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST(AssertTest, KeepFlagKeepsAnInstalledHandler)
{
    VimbleTest::RecordingAssertHandler recorder; // restores the test handler afterwards
    Vimble::SetAssertCallback(nullptr, false);

    EXPECT_EQ(Vimble::SetAssertCallback(&OtherHandler, true), &Vimble::DefaultAssertHandler);
    EXPECT_EQ(Vimble::ReportAssert("c", "", "f", 1, 0), 7u);
    EXPECT_EQ(Vimble::SetAssertCallback(nullptr, true), &OtherHandler);
    EXPECT_EQ(Vimble::ReportAssert("c", "", "f", 1, 0), 7u);
    EXPECT_EQ(Vimble::SetAssertCallback(nullptr, false), &OtherHandler);
}

TEST(AssertTest, DefaultHandlerPrintsTheFailureOnStandardOutput)
{
    EXPECT_EQ(DefaultHandlerOutput("a==b", "boom", "x.cpp", 7), "\n\nx.cpp(7) : ASSERT FAILURE: a==b(boom)\n");
    EXPECT_EQ(DefaultHandlerOutput("p", "", "dir/y.cpp", 4294967295u),
              "\n\ndir/y.cpp(4294967295) : ASSERT FAILURE: p()\n");
    EXPECT_EQ(DefaultHandlerOutput("c", nullptr, "z.cpp", 1), "\n\nz.cpp(1) : ASSERT FAILURE: c()\n");
}

TEST(AssertTest, DefaultHandlerCutsItsTextAt511Characters)
{
    const std::string file(600, 'f');
    EXPECT_EQ(DefaultHandlerOutput("c", "m", file.c_str(), 1), ("\n\n" + file).substr(0, 511));
}

TEST(AssertTest, DefaultHandlerIsSilentWhileAssertsAreDisabled)
{
    Vimble::EnableAsserts(false);
    const std::string output = DefaultHandlerOutput("a==b", "boom", "x.cpp", 7);
    Vimble::EnableAsserts(true);
    EXPECT_EQ(output, "");
}

TEST(AssertTest, StartUpHandlerPrintsOnTheCriticalChannel)
{
    VimbleTest::ConsoleCapture capture;
    {
        IgnoreBreakpoints ignore;
        EXPECT_EQ(Vimble::StartUpAssertHandler("a==b", "boom", "x.cpp", 7, 0), 0u);
    }
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].m_Channel, Vimble::Channel::Critical);
    EXPECT_EQ(capture.Lines()[0].m_Text, "\n\nx.cpp(7) : ASSERT FAILURE: a==b(boom)\n");
}

TEST(AssertTest, VerifyYieldsTheConditionAndReportsOnlyFailures)
{
    VimbleTest::RecordingAssertHandler recorder;
    const int size = 4;

    EXPECT_TRUE(VIMBLE_VERIFY(3 < size));
    EXPECT_EQ(recorder.Count(), 0u);

    EXPECT_FALSE(VIMBLE_VERIFY_MSG(5 < size, "index"));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "5 < size");
    EXPECT_EQ(recorder.Records()[0].message, "index");
}

TEST(AssertTest, VerifyYieldsFalseWhileAssertsAreDisabled)
{
    VimbleTest::RecordingAssertHandler recorder;
    Vimble::EnableAsserts(false);
    const bool held = VIMBLE_VERIFY(1 > 2);
    Vimble::EnableAsserts(true);
    EXPECT_FALSE(held);
    EXPECT_EQ(recorder.Count(), 0u);
}

TEST(AssertTest, VerifyConditionReportsTheLineOfItsCaller)
{
    VimbleTest::RecordingAssertHandler recorder;
    const Vimble::U32 line = __LINE__ + 1;
    EXPECT_FALSE(Vimble::VerifyCondition(false, "pName != nullptr", "pName"));
    ASSERT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(recorder.Records()[0].condition, "pName != nullptr");
    EXPECT_EQ(recorder.Records()[0].message, "pName");
    EXPECT_EQ(recorder.Records()[0].file, __FILE__);
    EXPECT_EQ(recorder.Records()[0].line, line);
}
