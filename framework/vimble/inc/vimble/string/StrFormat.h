// The framework's printf-style formatter, for 8-bit and 16-bit text: C flags,
// width, precision and integer and string conversions; floating point in fixed
// notation; and "v3f", "qd", "m44f"... for vectors, quaternions and matrices.
// Never writes past the buffer, allocates nothing; safe on any thread.
#pragma once

#include "vimble/core/Types.h"

#include <cstdarg>

namespace Vimble::Zar
{
// Formats into buffer, which holds size characters with the terminator. Returns
// the length the whole text needs, even when the buffer is too small (then the
// text is cut). With size 0 nothing is written; a null format is an empty text.
U32 VFormatBuffer(char* buffer, U32 size, const char* format, va_list args);
U32 FormatBuffer(char* buffer, U32 size, const char* format, ...);
U32 VFormatBuffer(WChar* buffer, U32 size, const WChar* format, va_list args);
U32 FormatBuffer(WChar* buffer, U32 size, const WChar* format, ...);

// Writes a byte count with a binary prefix ("1.5 KB", "2KB"), right-aligned so
// that the number fills width characters. A unit starting with a blank puts
// the blank before the prefix. Returns buffer.
char* FormatSize(char* buffer, U32 size, U64 value, const char* unit, U32 width);

// Size of the buffer that BuildElementFormat writes, terminator included.
constexpr U32 ElementFormatSize = 128;

// Writes count element formats separated by blanks into out (ElementFormatSize
// characters, longer text is cut): width 8, precision 3, count 2 and fixed
// give "%8.3f %8.3f"; without fixed the letter is "g".
void BuildElementFormat(char* out, U32 width, U32 precision, U32 count, bool fixed);
void BuildElementFormat(WChar* out, U32 width, U32 precision, U32 count, bool fixed);
} // namespace Vimble::Zar
