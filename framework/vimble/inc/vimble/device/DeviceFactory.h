// The framework's standard devices and aliases, a singleton built by start-up
// after the device manager: the disk device under the file-system roots, the
// "zlib:" compression device, the generic asynchronous device
// ("asynchgeneric:") and the aliases "game:", "dvd:" and "host:"
// (configuration fields 22-24, else the working directory). The aliases go
// first at shut-down, then the devices. Main thread only.
#pragma once

#include "vimble/asynch/AsynchGeneric.h"
#include "vimble/compression/ZLibDevice.h"
#include "vimble/device/DeviceAlias.h"
#include "vimble/device/DiskDevice.h"

namespace Vimble
{
class DeviceFactory
{
public:
    static constexpr const char* ZLibDeviceName = "zlib:\0";
    static constexpr const char* AsynchGenericName = "asynchgeneric:\0";

    DeviceFactory();
    ~DeviceFactory();
    DeviceFactory(const DeviceFactory&) = delete;
    DeviceFactory& operator=(const DeviceFactory&) = delete;

    static DeviceFactory* GetInstance();

    DiskDevice& GetDiskDevice() { return m_DiskDevice; }
    ZLibDevice& GetZLibDevice() { return m_ZLibDevice; }
    AsynchGeneric& GetAsynchGeneric() { return m_AsynchGeneric; }

private:
    static DeviceFactory* ms_Instance;

    // Declaration order is construction order; each device registers itself.
    DiskDevice m_DiskDevice;
    ZLibDevice m_ZLibDevice;
    AsynchGeneric m_AsynchGeneric;
    DeviceAlias m_GameAlias;
    DeviceAlias m_DvdAlias;
    DeviceAlias m_HostAlias;
};
} // namespace Vimble
