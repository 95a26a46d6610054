// The host's sink for the rules library's log lines: every trace, warning and
// network line, already prefixed ("GameplayTrace: ", "GameplayWarning: ",
// "NetworkTrace: ", "NetworkDetails: ") and ended by a line feed. The host
// implements it and registers it; the library's own body writes the text to
// the framework's console. Called on the thread that calls the library.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API LogInterface
{
public:
    virtual void Log(const char* text);
};
