// Assertions: every failed check of the program ends in Vimble::ReportAssert,
// which calls the installed handler (or the default one) and lets the caller go
// on with a safe default. Works before framework start-up; handlers are
// installed during start-up, so the state is plain data without a lock.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
// Where a call was written, for checks reported on behalf of their caller: as
// a default argument, Current() takes the file and line of the call that uses
// the default. Made of the builtins g++ and clang share, since clang 14 cannot
// build libstdc++'s std::source_location.
struct SourceLocation
{
    static constexpr SourceLocation Current(const char* file = __builtin_FILE(), U32 line = __builtin_LINE())
    {
        return SourceLocation{file, line};
    }

    const char* m_File;
    U32 m_Line;
};

using AssertHandler = U32 (*)(const char* condition, const char* message, const char* file, U32 line, U32 extra);

U32 ReportAssert(const char* condition, const char* message, const char* file, U32 line, U32 extra);

// Installs handler and returns the previous one (the default handler when none
// was installed). With keep set, an installed handler other than the default
// stays and is returned.
AssertHandler SetAssertCallback(AssertHandler handler, bool keep);

void EnableAsserts(bool enable);
bool AreAssertsEnabled();

// Writes "\n\n<file>(<line>) : ASSERT FAILURE: <condition>(<message>)\n" (cut at
// 511 characters) to the standard output and breaks into the debugger.
U32 DefaultAssertHandler(const char* condition, const char* message, const char* file, U32 line, U32 extra);
// Framework start-up's handler: the same text on console channel 16, then the break.
U32 StartUpAssertHandler(const char* condition, const char* message, const char* file, U32 line, U32 extra);

// For checks reported under a fixed condition text rather than the code's own
// spelling: reports condition when held is false, and answers held.
inline bool VerifyCondition(bool held, const char* condition, const char* message = "",
                            SourceLocation where = SourceLocation::Current())
{
    if (!held)
        ReportAssert(condition, message, where.m_File, where.m_Line, 0);
    return held;
}
} // namespace Vimble

#define VIMBLE_ASSERT_MSG(cond, msg)                                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(cond))                                                                                                   \
            ::Vimble::ReportAssert(#cond, (msg), __FILE__, static_cast<::Vimble::U32>(__LINE__), 0);                   \
    } while (0)

#define VIMBLE_ASSERT(cond) VIMBLE_ASSERT_MSG(cond, "")

// Checks like VIMBLE_ASSERT_MSG and yields whether the condition held, so the
// caller can go on with its safe default: if (!VIMBLE_VERIFY(i < size)) return 0;
#define VIMBLE_VERIFY_MSG(cond, msg)                                                                                   \
    (static_cast<bool>(cond)                                                                                           \
         ? true                                                                                                        \
         : (::Vimble::ReportAssert(#cond, (msg), __FILE__, static_cast<::Vimble::U32>(__LINE__), 0), false))

#define VIMBLE_VERIFY(cond) VIMBLE_VERIFY_MSG(cond, "")

// Reports a failure that has no condition of its own.
#define VIMBLE_REPORT(msg) ::Vimble::ReportAssert("", (msg), __FILE__, static_cast<::Vimble::U32>(__LINE__), 0)
