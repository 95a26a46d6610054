#include "vimble/compression/CompressionInterface.h"

namespace Vimble
{
CompressionInterface::~CompressionInterface() = default;

S32 CompressionInterface::Finish()
{
    return STATUS_NONE;
}

S32 CompressionInterface::Reset()
{
    return STATUS_NONE;
}
} // namespace Vimble
