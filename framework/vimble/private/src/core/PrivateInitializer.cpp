// Compiled once per build of the framework (see PrivateInitializer.h).
#include "vimble/core/PrivateInitializer.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Config.h"
#include "vimble/core/Console.h"

namespace Vimble
{
PrivateInitializer::PrivateInitializer()
{
    // A handler the program installed before stays.
    SetAssertCallback(&StartUpAssertHandler, true);
    AllowConsoleLocking();
    SetConfigModifiedCallback(&ReportConfigModifiedAfterStart);
    m_StartUpSystemMemory = m_MemPageMarker.GetTotalSystemMemory();
    MemHook::GetHook()->SetLabel("VimbleStartUp-End");
}

PrivateInitializer::~PrivateInitializer()
{
    MemHook::GetHook()->SetLabel("VimbleShutdown");
    // Every logger closes (and is flushed) while the writer and the devices still run.
    m_GenericLoggerManager.UnregisterAll();
    SetConfigModifiedCallback(nullptr);
}
} // namespace Vimble
