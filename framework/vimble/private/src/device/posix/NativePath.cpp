#include "device/posix/NativePath.h"

#include "vimble/core/Assert.h"
#include "vimble/device/DiskDevice.h"
#include "vimble/string/Zar.h"

#include <cstring>

namespace Vimble
{
namespace
{
// A pipe's name names one entry of the pipe folder, no path.
bool IsSingleName(const char* pName)
{
    return *pName != 0 && !std::strpbrk(pName, "/\\") && std::strcmp(pName, ".") != 0 && std::strcmp(pName, "..") != 0;
}
} // namespace

NativePath::NativePath(const char* pDevicePath)
{
    m_Text[0] = 0;
    VIMBLE_ASSERT(pDevicePath);
    if (!pDevicePath)
        return;
    const char* pFolder = "";
    const char* pName = pDevicePath;
    if (IsPipeName(pDevicePath))
    {
        pName += Zar::StringLength(DiskDevice::PipePrefix);
        if (!IsSingleName(pName))
            return;
        pFolder = DiskDevice::PipeFolder;
    }
    const std::size_t folderLength = std::strlen(pFolder);
    const std::size_t nameLength = std::strlen(pName);
    if (!VIMBLE_VERIFY_MSG(folderLength + nameLength < sizeof m_Text, "path too long for the system"))
        return;
    std::memcpy(m_Text, pFolder, folderLength);
    std::memcpy(m_Text + folderLength, pName, nameLength + 1);
    Zar::Replace(m_Text + folderLength, '\\', '/');
}

bool NativePath::IsPipeName(const char* pDevicePath)
{
    const U32 prefixLength = Zar::StringLength(DiskDevice::PipePrefix);
    return pDevicePath && Zar::StringCompareN(pDevicePath, DiskDevice::PipePrefix, prefixLength) == 0;
}
} // namespace Vimble
