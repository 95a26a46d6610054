#include "vimble/dbghelp/CallStackTraceIterator.h"

#include "vimble/core/Platform.h"
#include "vimble/dbghelp/W32DebugSymbolDataBase.h"

#include "support/DebugHelpScope.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vimble;

namespace
{
U32 g_CaptureLine = 0;

// The return address of the capture is on the capture's line: the size is
// read after it.
[[gnu::noipa]] U32 CaptureHere(CallStackTrace& trace)
{
    g_CaptureLine = __LINE__ + 1;
    return (trace.Capture(), trace.Size());
}

// The trace's frame in CaptureHere: skip Capture itself.
CallStackTrace CaptureOneFrame()
{
    CallStackTrace trace;
    trace.SetFramesToSkip(1);
    trace.SetMaxStackEntryCount(2);
    CaptureHere(trace);
    return trace;
}

std::string ProgramFileName()
{
    char path[4096];
    Platform::GetProgramPath(path, sizeof path);
    const std::string text(path);
    return text.substr(text.rfind('/') + 1);
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void ExpectCleared(const CallStackTraceIterator& frame)
{
    EXPECT_STREQ(frame.GetFileName(), "");
    EXPECT_STREQ(frame.GetFunctionName(), "");
    EXPECT_STREQ(frame.GetModuleName(), "");
    EXPECT_EQ(frame.GetLine(), 0u);
    EXPECT_EQ(frame.GetAddress(), 0u);
    EXPECT_EQ(frame.GetDisplacement(), 0u);
}

class CallStackTraceIteratorTest : public ::testing::Test
{
protected:
    VimbleTest::DebugHelpScope m_DebugHelp;
};
} // namespace

TEST_F(CallStackTraceIteratorTest, AFrameResolvesToItsModuleFunctionAndLine)
{
    const CallStackTrace trace = CaptureOneFrame();
    W32DebugSymbolDataBase dataBase;
    CallStackTraceIterator frame(trace.begin(), &dataBase);

    const auto function = reinterpret_cast<std::uintptr_t>(&CaptureHere);
    EXPECT_EQ(frame.GetAddress(), trace[0]);
    EXPECT_STREQ(frame.GetFunctionName(), "(anonymous namespace)::CaptureHere(Vimble::CallStackTrace&)");
    EXPECT_EQ(frame.GetDisplacement(), trace[0] - function);
    EXPECT_EQ(frame.GetModuleName(), ProgramFileName());
    EXPECT_EQ(frame.GetLine(), g_CaptureLine);
    EXPECT_TRUE(EndsWith(frame.GetFileName(), "tests/dbghelp/CallStackTraceIteratorTest.cpp")) << frame.GetFileName();
}

TEST_F(CallStackTraceIteratorTest, TheEndAndAMissingDataBaseGiveEmptyFrames)
{
    const CallStackTrace trace = CaptureOneFrame();
    W32DebugSymbolDataBase dataBase;

    CallStackTraceIterator withoutDataBase(trace.begin(), nullptr);
    ExpectCleared(withoutDataBase);
    withoutDataBase.SetDataBase(&dataBase);
    EXPECT_EQ(withoutDataBase.GetAddress(), trace[0]);

    CallStackTraceIterator frame(trace.begin(), &dataBase);
    ASSERT_EQ(trace.Size(), 2u);
    EXPECT_FALSE(frame == trace.end());
    ++frame;
    EXPECT_EQ(frame.GetAddress(), trace[1]);
    ++frame;
    EXPECT_TRUE(frame == trace.end());
    EXPECT_EQ(frame.GetPosition(), 2u);
    ExpectCleared(frame);
}
