#include "rulekeep/typesdef/FormatToString.h"

#include "vimble/string/StrFormat.h"

#include <cstdarg>

namespace
{
constexpr Vimble::U32 BufferSize = 0x8000;
} // namespace

Vimble::VimbleStringA& FormatToString(Vimble::VimbleStringA& out, const char* format, ...)
{
    char buffer[BufferSize];
    va_list arguments;
    va_start(arguments, format);
    Vimble::Zar::VFormatBuffer(buffer, BufferSize, format, arguments);
    va_end(arguments);
    out = buffer;
    return out;
}
