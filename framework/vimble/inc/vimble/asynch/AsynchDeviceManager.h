// The entry point of asynchronous reading: opens a device path on its own
// device when that device is asynchronous, and through the generic device
// ("asynchgeneric:") otherwise. A framework singleton without data, built at
// start-up after the generic device; any thread may call it.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class AsynchDevice;
class AsynchFile;

class AsynchDeviceManager
{
public:
    static constexpr const char* GENERIC_ASYNCH_DEVICE_NAME = "asynchgeneric:";
    static constexpr U32 GENERIC_ASYNCH_DEVICE_NAME_LEN = 14;

    AsynchDeviceManager();
    ~AsynchDeviceManager();
    AsynchDeviceManager(const AsynchDeviceManager&) = delete;
    AsynchDeviceManager& operator=(const AsynchDeviceManager&) = delete;

    // Reports an access before start-up or after shut-down.
    static AsynchDeviceManager* GetInstance();

    // An asynchronous file on pPath, named by the path it was opened with
    // ("asynchgeneric:" and the resolved path for another device's file);
    // null when no device serves it or it does not open.
    AsynchFile* OpenFile(const char* pPath);
    // Closes the file through the device manager.
    bool CloseFile(AsynchFile* pFile);
    // The asynchronous device for pPath: pNewPath (newPathSize characters)
    // receives the path to open on it and outNameLength its device name's
    // length. Null when no device serves the path, or (BufferTooSmall) when
    // the path does not fit.
    AsynchDevice* FindDevice(const char* pPath, char* pNewPath, U32 newPathSize, U32& outNameLength);
    AsynchDevice* GetDevice(const char* pDeviceName);

private:
    static AsynchDeviceManager* ms_Instance;
};
} // namespace Vimble
