#include "rulekeep/log/GameplayReport.h"

#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/log/QuillException.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"
#include "vimble/string/StrFormat.h"
#include "vimble/string/Zar.h"

#include <cstdarg>
#include <cstdio>

using Vimble::S32;
using Vimble::U32;

namespace
{
// Writes prefix, the formatted message and a line feed into buffer (size
// bytes); a message too long for the rest is cut before the line feed.
void ComposeLine(char* buffer, U32 size, const char* prefix, const char* format, va_list args)
{
    const U32 prefixLength = Vimble::Zar::StringLength(prefix);
    Vimble::Zar::Copy(buffer, prefix, size);
    const U32 room = size - prefixLength - 1; // keeps one byte for the line feed
    const U32 messageLength = Vimble::Zar::VFormatBuffer(buffer + prefixLength, room, format, args);
    const U32 end = prefixLength + (messageLength < room ? messageLength : room - 1);
    buffer[end] = '\n';
    buffer[end + 1] = '\0';
}

template <U32 Size> void LogLine(const char* prefix, const char* format, va_list args)
{
    char line[Size];
    ComposeLine(line, Size, prefix, format, args);
    if (GameplayLogger* const logger = GameplayLogger::Instance())
        logger->Log(line);
}

// Builds the exception of a failure report; throws it when the host asked
// for it, otherwise hands the report to the framework's dispatcher.
void RaiseFailure(const char* condition, const char* text, const char* file, S32 line)
{
    const QuillException exception(text, file, line);
    if (QuillException::s_throwExceptionOnAssert)
        throw exception;
    Vimble::ReportAssert(condition, text, file, static_cast<U32>(line), 0);
}
} // namespace

namespace GameplayReport
{
void Trace(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogLine<LineSize>("GameplayTrace: ", format, args);
    va_end(args);
}

void Warning(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogLine<LineSize>("GameplayWarning: ", format, args);
    va_end(args);
}

void NetworkTrace(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogLine<NetworkLineSize>("NetworkTrace: ", format, args);
    va_end(args);
}

void NetworkDetails(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogLine<NetworkLineSize>("NetworkDetails: ", format, args);
    va_end(args);
}

void Error(const char* file, S32 line, const char* format, ...)
{
    char text[LineSize];
    va_list args;
    va_start(args, format);
    ComposeLine(text, LineSize, "GameplayError: ", format, args);
    va_end(args);
    RaiseFailure("", text, file, line);
}

void AssertFailed(const char* condition, const char* file, S32 line, const char* format, ...)
{
    char text[LineSize];
    va_list args;
    va_start(args, format);
    ComposeLine(text, LineSize, "GameplayAssert: ", format, args);
    va_end(args);
    RaiseFailure(condition, text, file, line);
}
} // namespace GameplayReport

U32 GameplayReport::ReportAndGoOn(const char* condition, const char* message, const char* file, U32 line, U32)
{
    if (!Vimble::AreAssertsEnabled())
        return 0;
    char text[LineSize];
    Vimble::Zar::FormatBuffer(text, LineSize, "\n\n%s(%u) : ASSERT FAILURE: %s(%s)\n", file ? file : "", line,
                              condition ? condition : "", message ? message : "");
    std::fputs(text, stdout);
    std::fflush(stdout);
    Vimble::Platform::DebugOutput(text);
    return 0;
}
