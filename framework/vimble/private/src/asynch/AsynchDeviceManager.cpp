#include "vimble/asynch/AsynchDeviceManager.h"

#include "vimble/asynch/AsynchDevice.h"
#include "vimble/asynch/AsynchFile.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/device/DeviceLimits.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
AsynchDeviceManager* AsynchDeviceManager::ms_Instance = nullptr;

AsynchDeviceManager::AsynchDeviceManager()
{
    VerifyCondition(Zar::StringLength(GENERIC_ASYNCH_DEVICE_NAME) == GENERIC_ASYNCH_DEVICE_NAME_LEN,
                    "Zar::StringLength(GENERIC_ASYNCH_DEVICE_NAME) == GENERIC_ASYNCH_DEVICE_NAME_LEN");
    ms_Instance = this;
}

AsynchDeviceManager::~AsynchDeviceManager()
{
    ms_Instance = SingletonShutDownMark<AsynchDeviceManager>();
}

AsynchDeviceManager* AsynchDeviceManager::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(AsynchDeviceManager, ms_Instance);
    return ms_Instance;
}

AsynchDevice* AsynchDeviceManager::FindDevice(const char* pPath, char* pNewPath, U32 newPathSize, U32& outNameLength)
{
    outNameLength = 0;
    if (!VerifyCondition(pPath != nullptr, "pPath") || !VerifyCondition(pNewPath != nullptr, "pNewPath"))
        return nullptr;
    DeviceManager* const pManager = DeviceManager::FindInstance();
    if (!pManager)
        return nullptr;
    DeviceInterface* const pDevice = pManager->FindDevice(pPath, pNewPath, newPathSize, outNameLength, File::READ);
    if (!pDevice)
        return nullptr;
    if (AsynchDevice::IsAsynchronous(*pDevice))
        return static_cast<AsynchDevice*>(pDevice);

    // Another device's file is read through the generic device. A path that
    // would be cut names another file: it is refused.
    char resolved[VIMBLE_CFG_FILENAME_MAXLENGTH];
    Zar::Copy(resolved, pNewPath, sizeof resolved);
    if (GENERIC_ASYNCH_DEVICE_NAME_LEN + Zar::StringLength(resolved) >= newPathSize)
    {
        Error::Set(Error::BufferTooSmall);
        return nullptr;
    }
    Zar::Copy(pNewPath, GENERIC_ASYNCH_DEVICE_NAME, newPathSize);
    Zar::Concat(pNewPath, resolved, newPathSize);
    outNameLength = GENERIC_ASYNCH_DEVICE_NAME_LEN;
    return GetDevice(GENERIC_ASYNCH_DEVICE_NAME);
}

AsynchDevice* AsynchDeviceManager::GetDevice(const char* pDeviceName)
{
    if (!VerifyCondition(pDeviceName != nullptr, "pDeviceName"))
        return nullptr;
    DeviceManager* const pManager = DeviceManager::FindInstance();
    if (!pManager)
        return nullptr;
    DeviceInterface* const pDevice = pManager->FindDevice(pDeviceName, File::READ);
    return pDevice && AsynchDevice::IsAsynchronous(*pDevice) ? static_cast<AsynchDevice*>(pDevice) : nullptr;
}

AsynchFile* AsynchDeviceManager::OpenFile(const char* pPath)
{
    if (!VerifyCondition(pPath != nullptr, "pPath"))
        return nullptr;
    char resolved[VIMBLE_CFG_FILENAME_MAXLENGTH];
    U32 nameLength = 0;
    AsynchDevice* const pDevice = FindDevice(pPath, resolved, sizeof resolved, nameLength);
    if (!pDevice)
        return nullptr;
    pDevice->ConvertSeparators(resolved);
    AsynchFile* const pFile = pDevice->OpenAsynchFile(resolved, nameLength);
    if (pFile)
        pFile->SetName(resolved);
    return pFile;
}

bool AsynchDeviceManager::CloseFile(AsynchFile* pFile)
{
    DeviceManager* const pManager = DeviceManager::FindInstance();
    return pManager && pManager->CloseFile(pFile);
}
} // namespace Vimble
