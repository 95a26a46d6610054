// Keeps every input device by identifier in two tables: the registered device
// and the active one (the device, or the top hook of its chain). Its update
// polls the active devices, tells the listeners, then updates the connected
// ones; its platform part opens the system's input interface. A framework
// singleton (built last at start-up); input thread only, no lock.
#pragma once

#include "standalone/container/SacVector.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"
#include "vimble/core/Functor.h"
#include "vimble/core/Types.h"

namespace Vimble
{
class InteractiveDevice;
class InteractiveDeviceManagerShadow;
class MemInterface;

class InteractiveDeviceManager
{
public:
    using DeviceListener = Functor<void(InteractiveDevice* pDevice)>;
    using MessageListener = Functor<void(U32 code, const char* text)>;

    static constexpr const char* ShadowTag = "Vimble::Input::InteractiveDeviceManager::Shadow";
    // Identifiers 0-254; 255 marks an unregistered device.
    static constexpr U32 MaxDevices = 255;

    InteractiveDeviceManager();
    ~InteractiveDeviceManager();
    InteractiveDeviceManager(const InteractiveDeviceManager&) = delete;
    InteractiveDeviceManager& operator=(const InteractiveDeviceManager&) = delete;

    static InteractiveDeviceManager* GetInstance();

    // Gives the device the next identifier, enters it in both tables and
    // tells the registered listeners. A device that has an identifier already
    // is reported and registered again; with MaxDevices registered the device
    // is reported and left unregistered.
    void RegisterDevice(InteractiveDevice* pDevice);

    // Makes pDevice (a device or the top hook of its chain) the active entry
    // of its identifier; false, nothing changed, when that identifier is not
    // registered.
    bool SetActiveDevice(InteractiveDevice* pDevice);

    // Tell the connected (disconnected) listeners about pDevice.
    void DeviceConnected(InteractiveDevice* pDevice);
    void DeviceDisconnected(InteractiveDevice* pDevice);

    // Null for an identifier that is not registered.
    InteractiveDevice* GetDevice(U8 id) const;
    InteractiveDevice* GetActiveDevice(U8 id) const;
    // Number of identifiers given.
    U32 GetDeviceCount() const { return m_RegisteredDevices.Size(); }

    // Once per frame: polls every active device for connection changes (a
    // hook's listeners hear of its hooked device), then updates the connected
    // ones, in identifier order.
    void Update(U32 stamp);

    // Listeners are called in the order they were added.
    void AddRegisteredListener(const DeviceListener& listener);
    void AddUnregisteredListener(const DeviceListener& listener);
    void AddConnectedListener(const DeviceListener& listener);
    void AddDisconnectedListener(const DeviceListener& listener);
    // Remove every equal listener; false when there was none.
    bool RemoveRegisteredListener(const DeviceListener& listener);
    bool RemoveUnregisteredListener(const DeviceListener& listener);
    bool RemoveConnectedListener(const DeviceListener& listener);
    bool RemoveDisconnectedListener(const DeviceListener& listener);

    // False when the system's input interface could not be opened.
    bool HasInputInterface() const;

private:
    using DeviceListeners = SacVector<DeviceListener, VimbleDefaultContainerInterface>;
    using MessageListeners = SacVector<MessageListener, VimbleDefaultContainerInterface>;
    using Devices = SacVector<InteractiveDevice*, VimbleDefaultContainerInterface>;

    static void Notify(const DeviceListeners& listeners, InteractiveDevice* pDevice);
    static bool Remove(DeviceListeners& listeners, const DeviceListener& listener);

    MemInterface* m_pAllocator = nullptr;
    DeviceListeners m_RegisteredListeners;
    DeviceListeners m_UnregisteredListeners;
    DeviceListeners m_ConnectedListeners;
    DeviceListeners m_DisconnectedListeners;
    MessageListeners m_MessageListeners;
    // Notices such as an unknown controller.
    MessageListeners m_NoticeListeners;
    Devices m_RegisteredDevices;
    Devices m_ActiveDevices;
    InteractiveDeviceManagerShadow* m_pShadow = nullptr;

    static InteractiveDeviceManager* ms_Instance;
};
} // namespace Vimble
