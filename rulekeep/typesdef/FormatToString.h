// FormatToString: printf-style formatting into a framework string through a
// bounded buffer of 32768 characters; a longer text is cut to its first 32767.
// The readable checksum details are written with it.
#pragma once

#include "rulekeep/log/GameplayReport.h"
#include "vimble/string/VimbleBasicString.h"

// Replaces out with the formatted text; returns out.
Vimble::VimbleStringA& FormatToString(Vimble::VimbleStringA& out, const char* format, ...) QUILL_PRINTF_FORMAT(2, 3);
