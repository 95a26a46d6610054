#include "rulekeep/dllsupport/LogInterface.h"

#include "vimble/core/Console.h"

void LogInterface::Log(const char* text)
{
    Vimble::ConsolePrint(text);
}
