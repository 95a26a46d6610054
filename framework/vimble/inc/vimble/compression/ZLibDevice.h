// The "zlib:" device: a compression device whose files use zlib codecs.
// Framework start-up registers one (names set to "zlib:"); the parameters
// "CHUNK", "SPEED" and "SIZE" choose the chunked layout and level 1 or 9.
#pragma once

#include "vimble/compression/CompressionDevice.h"

namespace Vimble
{
class ZLibDevice : public CompressionDevice
{
public:
    explicit ZLibDevice(MemInterface* allocator = nullptr, const char* pDeviceName = "ZLibDevice");

    CompressionInterface* CreateInflator(MemInterface* allocator, const char* pParameters, bool& chunked) override;
    CompressionInterface* CreateDeflator(MemInterface* allocator, const char* pParameters, bool& chunked) override;
};
} // namespace Vimble
