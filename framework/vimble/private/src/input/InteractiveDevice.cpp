#include "vimble/input/InteractiveDevice.h"

#include "vimble/string/Zar.h"

namespace Vimble
{
const char* InteractiveDevice::GetClassName() const
{
    return ms_ClassName;
}

bool InteractiveDevice::IsKindOf(const char* className) const
{
    return className != nullptr && Zar::StringCompare(className, ms_ClassName) == 0;
}

const void* InteractiveDevice::GetRawState() const
{
    return nullptr;
}

bool InteractiveDevice::GetVendorProductID(U16&, U16&) const
{
    return false;
}

InteractiveDevice* InteractiveDevice::GetSubDevice(U32) const
{
    return nullptr;
}
} // namespace Vimble
