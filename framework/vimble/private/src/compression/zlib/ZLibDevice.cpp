#include "vimble/compression/ZLibDevice.h"

#include "vimble/compression/ZLibDeflate.h"
#include "vimble/compression/ZLibInflate.h"
#include "vimble/memory/MemAlloc.h"

namespace Vimble
{
ZLibDevice::ZLibDevice(MemInterface* allocator, const char* pDeviceName)
    : CompressionDevice(allocator, pDeviceName)
{
}

CompressionInterface* ZLibDevice::CreateInflator(MemInterface* allocator, const char* pParameters, bool& chunked)
{
    chunked = HasParameter(pParameters, "CHUNK");
    return MemNew<ZLibInflate>(allocator, this, "Vimble::ZLibInflate", "ZLibInflate", __LINE__, __FILE__, allocator,
                               chunked);
}

CompressionInterface* ZLibDevice::CreateDeflator(MemInterface* allocator, const char* pParameters, bool& chunked)
{
    chunked = HasParameter(pParameters, "CHUNK");
    return MemNew<ZLibDeflate>(allocator, this, "Vimble::ZLibDeflate", "ZLibDeflate", __LINE__, __FILE__, allocator,
                               GetCompressionType(pParameters));
}
} // namespace Vimble
