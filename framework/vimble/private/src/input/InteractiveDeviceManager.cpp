#include "vimble/input/InteractiveDeviceManager.h"

#include "input/InteractiveDeviceManagerShadow.h"
#include "vimble/core/Assert.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/input/InteractiveDeviceHook.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
InteractiveDeviceManager* InteractiveDeviceManager::ms_Instance = nullptr;

InteractiveDeviceManager::InteractiveDeviceManager()
{
    ms_Instance = this;
    m_pAllocator = MemDefaultAllocator::GetInstance();
    m_pShadow = MemNew<InteractiveDeviceManagerShadow>(m_pAllocator, this, ShadowTag, "InteractiveDeviceManagerShadow",
                                                       __LINE__, __FILE__, *this);
}

InteractiveDeviceManager::~InteractiveDeviceManager()
{
    MemDelete(m_pShadow, m_pAllocator, __LINE__, __FILE__);
    m_pShadow = nullptr;
    ms_Instance = SingletonShutDownMark<InteractiveDeviceManager>();
}

InteractiveDeviceManager* InteractiveDeviceManager::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(InteractiveDeviceManager, ms_Instance);
    return ms_Instance;
}

void InteractiveDeviceManager::RegisterDevice(InteractiveDevice* pDevice)
{
    if (!VIMBLE_VERIFY(pDevice))
        return;
    InteractiveDevice* const pad = pDevice;
    VIMBLE_ASSERT(pad->GetID() == InteractiveDevice::UNREGISTERED_DEVICE);
    const U32 id = m_RegisteredDevices.Size();
    if (!VIMBLE_VERIFY_MSG(id < MaxDevices, "No device identifier is left"))
        return;
    pDevice->SetID(static_cast<U8>(id));
    m_RegisteredDevices.PushBack(pDevice);
    m_ActiveDevices.PushBack(pDevice);
    Notify(m_RegisteredListeners, pDevice);
}

bool InteractiveDeviceManager::SetActiveDevice(InteractiveDevice* pDevice)
{
    if (!pDevice)
        return false;
    const U32 id = pDevice->GetID();
    if (id >= m_ActiveDevices.Size())
        return false;
    m_ActiveDevices[id] = pDevice;
    return true;
}

void InteractiveDeviceManager::DeviceConnected(InteractiveDevice* pDevice)
{
    Notify(m_ConnectedListeners, pDevice);
}

void InteractiveDeviceManager::DeviceDisconnected(InteractiveDevice* pDevice)
{
    Notify(m_DisconnectedListeners, pDevice);
}

InteractiveDevice* InteractiveDeviceManager::GetDevice(U8 id) const
{
    return id < m_RegisteredDevices.Size() ? m_RegisteredDevices[id] : nullptr;
}

InteractiveDevice* InteractiveDeviceManager::GetActiveDevice(U8 id) const
{
    return id < m_ActiveDevices.Size() ? m_ActiveDevices[id] : nullptr;
}

void InteractiveDeviceManager::Update(U32 stamp)
{
    // Listeners may register devices or move hooks: the table is read afresh
    // at every step.
    for (U32 id = 0; id < m_ActiveDevices.Size(); ++id)
    {
        InteractiveDevice* const pEntry = m_ActiveDevices[id];
        if (!pEntry)
            continue;
        const U32 flags = pEntry->PollConnection(stamp);
        InteractiveDevice* pDevice = pEntry;
        if (pEntry->IsKindOf<InteractiveDeviceHook>())
        {
            pDevice = static_cast<InteractiveDeviceHook*>(pEntry)->GetHookedDevice();
            if (!pDevice)
                continue;
        }
        if (flags & InteractiveDevice::CONNECTION_BECAME_CONNECTED)
            DeviceConnected(pDevice);
        if (flags & InteractiveDevice::CONNECTION_BECAME_DISCONNECTED)
            DeviceDisconnected(pDevice);
        if (flags & InteractiveDevice::CONNECTION_SUBDEVICE_CONNECTED)
        {
            if (InteractiveDevice* const pSubDevice = pDevice->GetSubDevice(flags))
                DeviceConnected(pSubDevice);
        }
        if (flags & InteractiveDevice::CONNECTION_SUBDEVICE_DISCONNECTED)
        {
            if (InteractiveDevice* const pSubDevice = pDevice->GetSubDevice(flags))
                DeviceDisconnected(pSubDevice);
        }
    }
    for (U32 id = 0; id < m_ActiveDevices.Size(); ++id)
    {
        InteractiveDevice* const pEntry = m_ActiveDevices[id];
        if (pEntry && pEntry->IsConnected())
            pEntry->Update(stamp);
    }
}

void InteractiveDeviceManager::AddRegisteredListener(const DeviceListener& listener)
{
    m_RegisteredListeners.PushBack(listener);
}

void InteractiveDeviceManager::AddUnregisteredListener(const DeviceListener& listener)
{
    m_UnregisteredListeners.PushBack(listener);
}

void InteractiveDeviceManager::AddConnectedListener(const DeviceListener& listener)
{
    m_ConnectedListeners.PushBack(listener);
}

void InteractiveDeviceManager::AddDisconnectedListener(const DeviceListener& listener)
{
    m_DisconnectedListeners.PushBack(listener);
}

bool InteractiveDeviceManager::RemoveRegisteredListener(const DeviceListener& listener)
{
    return Remove(m_RegisteredListeners, listener);
}

bool InteractiveDeviceManager::RemoveUnregisteredListener(const DeviceListener& listener)
{
    return Remove(m_UnregisteredListeners, listener);
}

bool InteractiveDeviceManager::RemoveConnectedListener(const DeviceListener& listener)
{
    return Remove(m_ConnectedListeners, listener);
}

bool InteractiveDeviceManager::RemoveDisconnectedListener(const DeviceListener& listener)
{
    return Remove(m_DisconnectedListeners, listener);
}

bool InteractiveDeviceManager::HasInputInterface() const
{
    return m_pShadow && m_pShadow->HasInputInterface();
}

void InteractiveDeviceManager::Notify(const DeviceListeners& listeners, InteractiveDevice* pDevice)
{
    // A listener may add listeners: the list is read afresh at every step.
    for (U32 i = 0; i < listeners.Size(); ++i)
    {
        const DeviceListener listener = listeners[i];
        if (listener.IsBound())
            listener(pDevice);
    }
}

bool InteractiveDeviceManager::Remove(DeviceListeners& listeners, const DeviceListener& listener)
{
    bool found = false;
    for (U32 i = 0; i < listeners.Size();)
    {
        if (listeners[i] == listener)
        {
            listeners.Erase(listeners.Begin() + i);
            found = true;
        }
        else
        {
            ++i;
        }
    }
    return found;
}
} // namespace Vimble
