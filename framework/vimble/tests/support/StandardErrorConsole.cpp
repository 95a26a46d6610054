#include "support/StandardErrorConsole.h"

#include "vimble/core/Console.h"

#include <cstdio>

namespace VimbleTest
{
StandardErrorConsole::StandardErrorConsole()
{
    Vimble::AddPrintCallback(&Print);
}

StandardErrorConsole::~StandardErrorConsole()
{
    Vimble::RemovePrintCallback(&Print);
}

Vimble::U32 StandardErrorConsole::Print(Vimble::U32 channel, const char* text)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
    return channel;
}
} // namespace VimbleTest
