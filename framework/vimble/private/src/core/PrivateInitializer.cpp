#include "vimble/core/PrivateInitializer.h"

namespace Vimble
{
PrivateInitializer::PrivateInitializer()
{
    m_ZLibDevice.SetNames("zlib:\0");
}

PrivateInitializer::~PrivateInitializer()
{
    // Every logger closes (and is flushed) while the writer and the devices still run.
    m_GenericLoggerManager.UnregisterAll();
}
} // namespace Vimble
