#include "vimble/core/PrivateInitializer.h"

namespace Vimble
{
PrivateInitializer::PrivateInitializer() = default;

PrivateInitializer::~PrivateInitializer() = default;
} // namespace Vimble
