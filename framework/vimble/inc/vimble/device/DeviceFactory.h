// The framework's standard devices and aliases, a singleton built by start-up
// after the device manager: the disk device under the file-system roots, the
// "zlib:" compression device and the aliases "game:", "dvd:" and "host:"
// (configuration fields 22-24, else the working directory). The aliases go
// first at shut-down, then the devices. Main thread only.
#pragma once

#include "vimble/compression/ZLibDevice.h"
#include "vimble/device/DeviceAlias.h"
#include "vimble/device/DiskDevice.h"

namespace Vimble
{
class DeviceFactory
{
public:
    static constexpr const char* ZLibDeviceName = "zlib:\0";

    DeviceFactory();
    ~DeviceFactory();
    DeviceFactory(const DeviceFactory&) = delete;
    DeviceFactory& operator=(const DeviceFactory&) = delete;

    static DeviceFactory* GetInstance();

    DiskDevice& GetDiskDevice() { return m_DiskDevice; }
    ZLibDevice& GetZLibDevice() { return m_ZLibDevice; }

private:
    static DeviceFactory* ms_Instance;

    // Declaration order is construction order; each device registers itself.
    DiskDevice m_DiskDevice;
    ZLibDevice m_ZLibDevice;
    // The generic asynchronous device ("asynchgeneric:") joins here, after the
    // compression device and before the aliases.
    DeviceAlias m_GameAlias;
    DeviceAlias m_DvdAlias;
    DeviceAlias m_HostAlias;
};
} // namespace Vimble
