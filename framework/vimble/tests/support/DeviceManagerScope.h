// Test helper: the memory system and a device manager, built in start-up
// order and destroyed in reverse, for tests of the device layer. Devices and
// aliases that a test declares after the scope go before the manager.
#pragma once

#include "support/MemorySystemScope.h"
#include "vimble/device/DeviceManager.h"

namespace VimbleTest
{
class DeviceManagerScope
{
public:
    DeviceManagerScope() = default;
    DeviceManagerScope(const DeviceManagerScope&) = delete;
    DeviceManagerScope& operator=(const DeviceManagerScope&) = delete;

    Vimble::DeviceManager& Manager() { return m_Manager; }

private:
    MemorySystemScope m_Memory;
    Vimble::DeviceManager m_Manager;
};
} // namespace VimbleTest
