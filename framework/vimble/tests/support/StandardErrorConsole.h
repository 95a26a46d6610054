// Test helper: passes every console text to the standard error, for child
// processes (death tests) whose output the parent checks.
#pragma once

#include "vimble/core/Types.h"

namespace VimbleTest
{
class StandardErrorConsole
{
public:
    StandardErrorConsole();
    ~StandardErrorConsole();
    StandardErrorConsole(const StandardErrorConsole&) = delete;
    StandardErrorConsole& operator=(const StandardErrorConsole&) = delete;

private:
    static Vimble::U32 Print(Vimble::U32 channel, const char* text);
};
} // namespace VimbleTest
