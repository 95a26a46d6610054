#include "vimble/input/InteractiveDeviceHook.h"

#include "vimble/string/Zar.h"

namespace Vimble
{
InteractiveDeviceHook::InteractiveDeviceHook(InteractiveDevice* pHookedDevice)
    : m_pHookedDevice(pHookedDevice)
{
}

const char* InteractiveDeviceHook::GetClassName() const
{
    return ms_ClassName;
}

bool InteractiveDeviceHook::IsKindOf(const char* className) const
{
    if (className != nullptr && Zar::StringCompare(className, ms_ClassName) == 0)
        return true;
    return InteractiveDevice::IsKindOf(className);
}

U8 InteractiveDeviceHook::GetID() const
{
    return m_pHookedDevice ? m_pHookedDevice->GetID() : UNREGISTERED_DEVICE;
}

bool InteractiveDeviceHook::IsConnected() const
{
    return m_pHookedDevice && m_pHookedDevice->IsConnected();
}

void InteractiveDeviceHook::Reset()
{
    if (m_pHookedDevice)
        m_pHookedDevice->Reset();
}

const void* InteractiveDeviceHook::GetRawState() const
{
    return m_pHookedDevice ? m_pHookedDevice->GetRawState() : nullptr;
}

InteractiveDevice* InteractiveDeviceHook::GetSubDevice(U32 flags) const
{
    return m_pHookedDevice ? m_pHookedDevice->GetSubDevice(flags) : nullptr;
}

void InteractiveDeviceHook::Update(U32 stamp)
{
    if (m_pHookedDevice)
        m_pHookedDevice->Update(stamp);
}

U32 InteractiveDeviceHook::PollConnection(U32 stamp)
{
    return m_pHookedDevice ? m_pHookedDevice->PollConnection(stamp) : CONNECTION_NOT_CONNECTED;
}

void InteractiveDeviceHook::SetID(U8 id)
{
    if (m_pHookedDevice)
        m_pHookedDevice->SetID(id);
}

InteractiveDevice* InteractiveDeviceHook::GetHookedDevice() const
{
    return m_pHookedDevice;
}
} // namespace Vimble
