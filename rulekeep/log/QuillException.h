// The rules library's exception. The failure reports build one for every
// error and assertion and hand it to the exception handler; they throw a copy
// only when the host sets s_throwExceptionOnAssert, and otherwise go to the
// framework's assertion dispatcher. Both statics are exported data that the
// host reads and writes from the thread that calls the library.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

#include <exception>

class QUILL_API QuillException : public std::exception
{
public:
    using ExceptionHandler = void (*)(const QuillException& exception);

    // The text "QuillException: <message>", 43 blanks, then
    // "File/Line:<file>:<line>\n"; a longer text than TextSize is cut. Calls
    // the exception handler with the new exception.
    QuillException(const char* message, const char* file, Vimble::S32 line);
    // Copies take the text and call no handler.
    QuillException(const QuillException& other) = default;
    QuillException& operator=(const QuillException& other) = default;
    ~QuillException() override;

    const char* what() const noexcept override;

    static ExceptionHandler GetExceptionHandler();
    // A null handler calls nothing.
    static void SetExceptionHandler(ExceptionHandler handler);

    static bool s_throwExceptionOnAssert;
    static ExceptionHandler s_exceptionHandler;

    static constexpr Vimble::U32 TextSize = 2048 + 256;

private:
    char m_Text[TextSize];
};
