#include "vimble/core/PrivateInitializer.h"

namespace Vimble
{
PrivateInitializer::PrivateInitializer()
{
    m_ZLibDevice.SetNames("zlib:\0");
}

PrivateInitializer::~PrivateInitializer() = default;
} // namespace Vimble
