#include "rulekeep/typesdef/GameplayReport.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"
#include "vimble/string/StrFormat.h"
#include "vimble/string/Zar.h"

#include <cstdarg>

namespace
{
void WriteToDebugOutput(const char* line)
{
    Vimble::Platform::DebugOutput(line);
}

GameplayLogHandler g_pLogHandler = &WriteToDebugOutput;

// prefix + message + "\n" in line; a message too long for the buffer is cut
// so that the line end still fits.
void BuildLine(char (&line)[GameplayLineSize], const char* prefix, const char* format, va_list args)
{
    const Vimble::U32 prefixLength = Vimble::Zar::Copy(line, prefix, GameplayLineSize);
    const Vimble::U32 room = GameplayLineSize - prefixLength - 1;
    const Vimble::U32 full = Vimble::Zar::VFormatBuffer(line + prefixLength, room, format, args);
    const Vimble::U32 end = prefixLength + (full < room ? full : room - 1);
    line[end] = '\n';
    line[end + 1] = '\0';
}
} // namespace

GameplayLogHandler SetGameplayLogHandler(GameplayLogHandler handler)
{
    const GameplayLogHandler previous = g_pLogHandler;
    g_pLogHandler = handler ? handler : &WriteToDebugOutput;
    return previous;
}

void LogGameplayWarning(const char* format, ...)
{
    char line[GameplayLineSize];
    va_list args;
    va_start(args, format);
    BuildLine(line, "GameplayWarning: ", format, args);
    va_end(args);
    g_pLogHandler(line);
}

void ReportGameplayError(const char* sourceFile, Vimble::U32 lineNumber, const char* format, ...)
{
    char line[GameplayLineSize];
    va_list args;
    va_start(args, format);
    BuildLine(line, "GameplayError: ", format, args);
    va_end(args);
    Vimble::ReportAssert("", line, sourceFile, lineNumber, 0);
}

void ReportGameplayAssert(const char* condition, const char* sourceFile, Vimble::U32 lineNumber, const char* format,
                          ...)
{
    char line[GameplayLineSize];
    va_list args;
    va_start(args, format);
    BuildLine(line, "GameplayAssert: ", format, args);
    va_end(args);
    Vimble::ReportAssert(condition, line, sourceFile, lineNumber, 0);
}
