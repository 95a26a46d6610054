// Test helper: the singletons of asynchronous reading in start-up order (those
// of framework threads, the device manager, the MBuf node dispenser, the disk
// device, the generic asynchronous device named "asynchgeneric:" and the
// asynchronous device manager), destroyed in reverse. Devices a test declares
// after the scope go first.
#pragma once

#include "support/IoThreadScope.h"
#include "vimble/asynch/AsynchDeviceManager.h"
#include "vimble/asynch/AsynchGeneric.h"
#include "vimble/container/MBufNodeDispenserHolder.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/DiskDevice.h"

namespace VimbleTest
{
class AsynchSystemScope
{
public:
    AsynchSystemScope() { m_Generic.SetNames("asynchgeneric:\0"); }
    AsynchSystemScope(const AsynchSystemScope&) = delete;
    AsynchSystemScope& operator=(const AsynchSystemScope&) = delete;

    Vimble::DeviceManager& Devices() { return m_Devices; }
    Vimble::AsynchGeneric& Generic() { return m_Generic; }
    Vimble::AsynchDeviceManager& Asynch() { return m_Asynch; }

private:
    IoThreadScope m_Threads;
    Vimble::DeviceManager m_Devices;
    Vimble::MBufNodeDispenserHolder m_Dispenser;
    Vimble::DiskDevice m_Disk;
    Vimble::AsynchGeneric m_Generic;
    Vimble::AsynchDeviceManager m_Asynch;
};
} // namespace VimbleTest
