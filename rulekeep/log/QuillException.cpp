#include "rulekeep/log/QuillException.h"

#include "vimble/string/StrFormat.h"

namespace
{
void IgnoreException(const QuillException&) {}
} // namespace

bool QuillException::s_throwExceptionOnAssert = false;
QuillException::ExceptionHandler QuillException::s_exceptionHandler = &IgnoreException;

QuillException::QuillException(const char* message, const char* file, Vimble::S32 line)
{
    Vimble::Zar::FormatBuffer(m_Text, TextSize, "QuillException: %s%43sFile/Line:%s:%d\n", message ? message : "", "",
                              file ? file : "", line);
    if (s_exceptionHandler)
        s_exceptionHandler(*this);
}

QuillException::~QuillException() = default;

const char* QuillException::what() const noexcept
{
    return m_Text;
}

QuillException::ExceptionHandler QuillException::GetExceptionHandler()
{
    return s_exceptionHandler;
}

void QuillException::SetExceptionHandler(ExceptionHandler handler)
{
    s_exceptionHandler = handler;
}
