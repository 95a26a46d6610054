#include "vimble/core/PrivateInitializer.h"

namespace Vimble
{
PrivateInitializer::PrivateInitializer()
{
    m_ZLibDevice.SetNames("zlib:\0");
    m_AsynchGeneric.SetNames("asynchgeneric:\0");
    MemHook::GetHook()->SetLabel("VimbleStartUp-End");
}

PrivateInitializer::~PrivateInitializer()
{
    MemHook::GetHook()->SetLabel("VimbleShutdown");
    // Every logger closes (and is flushed) while the writer and the devices still run.
    m_GenericLoggerManager.UnregisterAll();
}
} // namespace Vimble
