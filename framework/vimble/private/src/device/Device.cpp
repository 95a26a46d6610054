#include "vimble/device/Device.h"

#include "vimble/core/Error.h"
#include "vimble/thread/ScopedLock.h"

namespace Vimble
{
Device::Device(const char* pDeviceName, U32 modes)
    : DeviceInterface(pDeviceName, "Device", modes)
{
}

Device::~Device()
{
    ScopedLock<SpinLock> guard(m_FileListLock);
    VIMBLE_ASSERT_MSG(m_FileList.Empty(), "[Vimble::DeviceInterface] Device deleted while file(s) are still opened");
    m_FileList.RemoveAll();
}

File* Device::GetOpenFile(U32 index)
{
    ScopedLock<SpinLock> guard(m_FileListLock);
    File* pFile = m_FileList.GetHead();
    for (U32 i = 0; i < index && pFile; ++i)
        pFile = DList<File, 0>::GetNext(pFile);
    return pFile;
}

void Device::AddFile(File* pFile)
{
    ScopedLock<SpinLock> guard(m_FileListLock);
    m_FileList.PushBack(pFile);
}

void Device::RemoveFile(File* pFile)
{
    ScopedLock<SpinLock> guard(m_FileListLock);
    m_FileList.Remove(pFile);
}

bool Device::CheckModeAllowed(U32 allowed, U32 requested)
{
    if (requested & ~allowed)
    {
        SetError(Error::Unsupported, nullptr);
        return false;
    }
    return true;
}

bool Device::CheckAccessBits(U32 mode)
{
    if (mode & (File::READ | File::WRITE | File::CREATE))
        return true;
    SetError(Error::Unsupported, nullptr);
    return false;
}
} // namespace Vimble
