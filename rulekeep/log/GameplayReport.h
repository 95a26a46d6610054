// The report forms of the rules library. Traces, warnings and network lines go
// to the host's LogInterface as one prefixed line. Errors and failed assertions
// never reach the log: each builds a QuillException, thrown when the host set
// QuillException::s_throwExceptionOnAssert, else handed to the framework's
// assertion dispatcher, and the caller goes on with its safe default.
#pragma once

#include "vimble/core/Types.h"

#define QUILL_PRINTF_FORMAT(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))

namespace GameplayReport
{
// Sizes of the line buffers, terminating zero included; a longer line is cut
// and still ends in its line feed.
constexpr Vimble::U32 LineSize = 2048;
constexpr Vimble::U32 NetworkLineSize = 32768;

void Trace(const char* format, ...) QUILL_PRINTF_FORMAT(1, 2);
void Warning(const char* format, ...) QUILL_PRINTF_FORMAT(1, 2);
void NetworkTrace(const char* format, ...) QUILL_PRINTF_FORMAT(1, 2);
void NetworkDetails(const char* format, ...) QUILL_PRINTF_FORMAT(1, 2);

// "GameplayError: " + message + "\n", reported with an empty condition.
void Error(const char* file, Vimble::S32 line, const char* format, ...) QUILL_PRINTF_FORMAT(3, 4);
// "GameplayAssert: " + message + "\n", reported with the condition's text.
void AssertFailed(const char* condition, const char* file, Vimble::S32 line, const char* format, ...)
    QUILL_PRINTF_FORMAT(4, 5);
} // namespace GameplayReport

namespace GameplayReport
{
// The assertion handler that the library's start of the framework installs:
// the report's text "\n\n<file>(<line>) : ASSERT FAILURE: <condition>(<message>)\n"
// on the standard output and the debug output while assertions are enabled,
// then the caller goes on. (The framework's own start-up handler breaks into
// a debugger, which would end a host that runs without one.)
Vimble::U32 ReportAndGoOn(const char* condition, const char* message, const char* file, Vimble::U32 line,
                          Vimble::U32 extra);
} // namespace GameplayReport

// file names the reporting source by folder and file in lower case, such as
// "inputoutput/filereader".
#define QUILL_ERROR(file, ...) ::GameplayReport::Error((file), __LINE__, __VA_ARGS__)

#define QUILL_ASSERT_MSG(cond, file, ...)                                                                              \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(cond))                                                                                                   \
            ::GameplayReport::AssertFailed(#cond, (file), __LINE__, __VA_ARGS__);                                      \
    } while (0)

// The same with the condition's text spelled out, for reports whose text is
// not the expression as written here.
#define QUILL_ASSERT_TEXT(cond, conditionText, file, ...)                                                              \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(cond))                                                                                                   \
            ::GameplayReport::AssertFailed((conditionText), (file), __LINE__, __VA_ARGS__);                            \
    } while (0)
