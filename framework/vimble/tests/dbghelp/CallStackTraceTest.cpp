#include "vimble/dbghelp/CallStackTrace.h"

#include "vimble/dbghelp/CallStackTraceIterator.h"
#include "vimble/dbghelp/W32DebugSymbolDataBase.h"

#include "support/DebugHelpScope.h"
#include "support/RecordingAssertHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::RecordingAssertHandler;

namespace
{
// With the functions kept whole (noipa: not inlined, not cloned), keeps each
// call out of tail position, so that every level keeps its frame.
inline void Barrier()
{
    asm volatile("");
}

[[gnu::noipa]] void Level3(CallStackTrace& trace, const void* pContext)
{
    trace.Capture(pContext);
    Barrier();
}

[[gnu::noipa]] void Level2(CallStackTrace& trace, const void* pContext)
{
    Level3(trace, pContext);
    Barrier();
}

[[gnu::noipa]] void Level1(CallStackTrace& trace, const void* pContext = nullptr)
{
    Level2(trace, pContext);
    Barrier();
}

constexpr const char* CaptureName = "Vimble::CallStackTrace::Capture(void const*)";
constexpr const char* Level3Name = "(anonymous namespace)::Level3(Vimble::CallStackTrace&, void const*)";
constexpr const char* Level2Name = "(anonymous namespace)::Level2(Vimble::CallStackTrace&, void const*)";
constexpr const char* Level1Name = "(anonymous namespace)::Level1(Vimble::CallStackTrace&, void const*)";

// The function name of every frame, innermost first.
std::vector<std::string> FunctionNames(const CallStackTrace& trace)
{
    W32DebugSymbolDataBase dataBase;
    std::vector<std::string> names;
    for (CallStackTraceIterator frame(trace.begin(), &dataBase); frame != trace.end(); ++frame)
        names.push_back(frame.GetFunctionName());
    return names;
}

// The first count names.
std::vector<std::string> Innermost(std::vector<std::string> names, size_t count)
{
    names.resize(std::min(names.size(), count));
    return names;
}

// Captures, from a signal handler on this thread, the stack without context
// and the stack from the interrupted context.
struct SignalCapture
{
    CallStackTrace m_Plain;
    CallStackTrace m_FromContext;
};

SignalCapture* g_pSignalCapture = nullptr;

void CaptureInHandler(int, siginfo_t*, void* pContext)
{
    g_pSignalCapture->m_Plain.Capture();
    g_pSignalCapture->m_FromContext.Capture(pContext);
}

[[gnu::noipa]] void RaiseLevel2()
{
    ::raise(SIGUSR2);
    Barrier();
}

[[gnu::noipa]] void RaiseLevel1()
{
    RaiseLevel2();
    Barrier();
}

class SignalHandlerScope
{
public:
    SignalHandlerScope(int signal, void (*handler)(int, siginfo_t*, void*))
        : m_Signal(signal)
    {
        struct sigaction action
        {
        };
        action.sa_sigaction = handler;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &m_Previous);
    }
    ~SignalHandlerScope() { ::sigaction(m_Signal, &m_Previous, nullptr); }

private:
    int m_Signal;
    struct sigaction m_Previous
    {
    };
};

class CallStackTraceTest : public ::testing::Test
{
protected:
    VimbleTest::DebugHelpScope m_DebugHelp;
};
} // namespace

TEST_F(CallStackTraceTest, ACaptureHoldsTheCallingChainInnermostFirst)
{
    CallStackTrace trace;
    Level1(trace);
    ASSERT_GE(trace.Size(), 4u);
    EXPECT_EQ(Innermost(FunctionNames(trace), 4),
              (std::vector<std::string>{CaptureName, Level3Name, Level2Name, Level1Name}));
}

TEST_F(CallStackTraceTest, SkipAndMaximumChooseTheFramesKept)
{
    struct Case
    {
        U32 skip;
        U32 maximum;
        std::vector<std::string> expected; // the innermost names, or all of them when fewer than 3
    };
    const Case cases[] = {
        {0, 32, {CaptureName, Level3Name, Level2Name}},
        {1, 32, {Level3Name, Level2Name, Level1Name}},
        {2, 2, {Level2Name, Level1Name}},
        {0, 1, {CaptureName}},
        {0, 0, {}},
        {1000, 32, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "skip " << c.skip << ", maximum " << c.maximum);
        CallStackTrace trace;
        trace.SetFramesToSkip(c.skip);
        trace.SetMaxStackEntryCount(c.maximum);
        Level1(trace);
        EXPECT_LE(trace.Size(), c.maximum);
        EXPECT_EQ(Innermost(FunctionNames(trace), 3), c.expected);
    }
}

TEST_F(CallStackTraceTest, AContextWalkStartsAtTheInterruptedInstruction)
{
    SignalCapture capture;
    g_pSignalCapture = &capture;
    {
        SignalHandlerScope handler(SIGUSR2, &CaptureInHandler);
        RaiseLevel1();
    }
    g_pSignalCapture = nullptr;

    // The plain walk passes through the handler and the signal frame; from the
    // interrupted frame on, the context walk keeps the first address as it is
    // and every later one minus 1.
    const CallStackTrace& plain = capture.m_Plain;
    const CallStackTrace& fromContext = capture.m_FromContext;
    ASSERT_GE(fromContext.Size(), 3u);
    U32 interrupted = 0;
    while (interrupted < plain.Size() && plain[interrupted] != fromContext[0])
        ++interrupted;
    ASSERT_LT(interrupted, plain.Size()) << "the interrupted instruction is on the plain walk";
    for (U32 i = 1; i < fromContext.Size() && interrupted + i < plain.Size(); ++i)
        EXPECT_EQ(fromContext[i], plain[interrupted + i] - 1) << "frame " << i;

    const std::vector<std::string> names = FunctionNames(fromContext);
    const auto level2 = std::find(names.begin(), names.end(), "(anonymous namespace)::RaiseLevel2()");
    ASSERT_NE(level2, names.end());
    ASSERT_NE(level2 + 1, names.end());
    EXPECT_EQ(*(level2 + 1), "(anonymous namespace)::RaiseLevel1()");
}

TEST_F(CallStackTraceTest, AReadPastTheMaximumIsReported)
{
    CallStackTrace trace;
    Level1(trace);
    RecordingAssertHandler asserts;
    EXPECT_EQ(trace[CallStackTrace::MaxStackEntries], 0u);
    trace.SetMaxStackEntryCount(CallStackTrace::MaxStackEntries + 1);
    EXPECT_EQ(trace.GetMaxStackEntryCount(), CallStackTrace::MaxStackEntries);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"i < m_maxStackEntryCount", "count <= MaxStackEntries"}));
}
