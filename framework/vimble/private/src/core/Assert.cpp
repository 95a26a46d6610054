#include "vimble/core/Assert.h"

#include "vimble/core/Console.h"
#include "vimble/core/Platform.h"
#include "vimble/string/StrFormat.h"

#include <cstdio>

namespace Vimble
{
namespace
{
bool g_AssertsEnabled = true;
AssertHandler g_AssertHandler = nullptr;

constexpr const char* AssertFormat = "\n\n%s(%u) : ASSERT FAILURE: %s(%s)\n";
constexpr U32 AssertTextSize = 512;
} // namespace

U32 ReportAssert(const char* condition, const char* message, const char* file, U32 line, U32 extra)
{
    if (!g_AssertsEnabled)
        return 0;
    const AssertHandler handler = g_AssertHandler ? g_AssertHandler : DefaultAssertHandler;
    return handler(condition, message, file, line, extra);
}

AssertHandler SetAssertCallback(AssertHandler handler, bool keep)
{
    if (keep && g_AssertHandler && g_AssertHandler != DefaultAssertHandler)
        return g_AssertHandler;
    const AssertHandler previous = g_AssertHandler ? g_AssertHandler : DefaultAssertHandler;
    g_AssertHandler = handler;
    return previous;
}

void EnableAsserts(bool enable)
{
    g_AssertsEnabled = enable;
}

bool AreAssertsEnabled()
{
    return g_AssertsEnabled;
}

U32 DefaultAssertHandler(const char* condition, const char* message, const char* file, U32 line, U32)
{
    if (!g_AssertsEnabled)
        return 0;
    char text[AssertTextSize];
    Zar::FormatBuffer(text, AssertTextSize, AssertFormat, file, line, condition, message);
    std::fputs(text, stdout);
    std::fflush(stdout);
    Platform::DebugOutput(text);
    Platform::DebugBreak();
    return 0;
}

// Prints on the critical channel without testing the channel mask.
U32 StartUpAssertHandler(const char* condition, const char* message, const char* file, U32 line, U32)
{
    ConsolePrintf(Channel::Critical, AssertFormat, file, line, condition, message);
    Platform::DebugBreak();
    return 0;
}
} // namespace Vimble
