// The platform part of the input device manager: opens the system's input
// interface (DirectInput 8) when the manager is built and releases it when the
// manager goes. Without the interface the manager runs with no system devices.
// Owned by InteractiveDeviceManager; input thread only.
#pragma once

#include <dinput.h>

namespace Vimble
{
class InteractiveDeviceManager;

class InteractiveDeviceManagerShadow
{
public:
    explicit InteractiveDeviceManagerShadow(InteractiveDeviceManager& manager);
    ~InteractiveDeviceManagerShadow();
    InteractiveDeviceManagerShadow(const InteractiveDeviceManagerShadow&) = delete;
    InteractiveDeviceManagerShadow& operator=(const InteractiveDeviceManagerShadow&) = delete;

    bool HasInputInterface() const { return m_pDirectInput != nullptr; }

private:
    InteractiveDeviceManager& m_Manager;
    IDirectInput8W* m_pDirectInput = nullptr;
};
} // namespace Vimble
