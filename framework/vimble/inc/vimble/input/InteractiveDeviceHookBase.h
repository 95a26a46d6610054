// The chain of hooks over one input device with interface T (keyboard, mouse,
// game pad): each hook passes device calls to the object below it and T calls
// to that object's T part. The top of a chain over a registered device is the
// manager's active device, so the manager's update passes every hook. Built,
// moved and destroyed on the input thread.
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/input/InteractiveDeviceHook.h"
#include "vimble/input/InteractiveDeviceManager.h"
#include "vimble/string/Zar.h"

#include <concepts>

namespace Vimble
{
// A device of interface T that is not itself a hook.
template <class Device, class T>
concept HookableDevice = std::derived_from<Device, InteractiveDevice> && std::derived_from<Device, T> &&
    !std::derived_from<Device, InteractiveDeviceHook>;

template <class T> class InteractiveDeviceHookBase : public InteractiveDeviceHook, public T
{
public:
    static constexpr const char* ms_ClassName = "InteractiveDeviceHookBase";

    // Lower and upper hook null; the derived constructor sets the next
    // interface and places the hook (AttachToDevice or Hook).
    explicit InteractiveDeviceHookBase(InteractiveDevice* pHookedDevice)
        : InteractiveDeviceHook(pHookedDevice)
    {
    }

    ~InteractiveDeviceHookBase() override { Unhook(); }

    InteractiveDeviceHookBase(const InteractiveDeviceHookBase&) = delete;
    InteractiveDeviceHookBase& operator=(const InteractiveDeviceHookBase&) = delete;

    const char* GetClassName() const override { return ms_ClassName; }

    bool IsKindOf(const char* className) const override
    {
        if (className != nullptr && Zar::StringCompare(className, ms_ClassName) == 0)
            return true;
        return InteractiveDeviceHook::IsKindOf(className);
    }
    using InteractiveDeviceHook::IsKindOf;

    T* GetNextInterface() const { return m_pNextInterface; }
    void SetNextInterface(T* pNextInterface) { m_pNextInterface = pNextInterface; }
    InteractiveDeviceHookBase* GetLowerHook() const { return m_pLowerHook; }
    InteractiveDeviceHookBase* GetUpperHook() const { return m_pUpperHook; }

    // Places this hook directly above pLowerHook, in its chain; a hook that
    // becomes the top becomes the manager's active device. A hook in a chain
    // leaves it first. A null hook, or this hook itself, is refused.
    void Hook(InteractiveDeviceHookBase* pLowerHook)
    {
        if (!VIMBLE_VERIFY_MSG(pLowerHook != nullptr && pLowerHook != this, "A hook goes above another hook"))
            return;
        if (m_IsLinked)
            Unhook();
        m_pLowerHook = pLowerHook;
        m_pUpperHook = pLowerHook->m_pUpperHook;
        pLowerHook->m_pUpperHook = this;
        m_pNextInterface = pLowerHook;
        m_pHookedDevice = pLowerHook;
        m_IsLinked = true;
        if (m_pUpperHook)
        {
            // Inserted inside the chain: the top stays.
            m_pUpperHook->m_pNextInterface = this;
            m_pUpperHook->m_pHookedDevice = this;
            m_pUpperHook->m_pLowerHook = this;
        }
        else
        {
            Publish(this);
        }
    }

    // Takes this hook out of its chain: the hook above takes what this one
    // sat on, and when this one was the top, the manager's entry falls back to
    // the hook below, or to the device. Its lower and upper hooks are cleared;
    // its hooked device and next interface stay. A second call does nothing.
    void Unhook()
    {
        if (!m_IsLinked)
            return;
        InteractiveDeviceHookBase* const pLower = m_pLowerHook;
        InteractiveDeviceHookBase* const pUpper = m_pUpperHook;
        if (pLower)
            pLower->m_pUpperHook = pUpper;
        if (pUpper)
        {
            pUpper->m_pLowerHook = pLower;
            if (pLower)
            {
                pUpper->m_pNextInterface = pLower;
                pUpper->m_pHookedDevice = pLower;
            }
            else
            {
                pUpper->m_pNextInterface = m_pNextInterface;
                pUpper->m_pHookedDevice = m_pHookedDevice;
            }
        }
        else if (m_pHookedDevice)
        {
            Publish(pLower ? static_cast<InteractiveDevice*>(pLower) : m_pHookedDevice);
        }
        m_pLowerHook = nullptr;
        m_pUpperHook = nullptr;
        m_IsLinked = false;
    }

protected:
    // For the constructors over a device: the next interface is the device's
    // T part, and over a registered device the hook becomes its active device.
    void AttachToDevice(T* pDeviceInterface)
    {
        m_pNextInterface = pDeviceInterface;
        m_IsLinked = m_pHookedDevice != nullptr;
        if (m_IsLinked)
            Publish(this);
    }

private:
    // Makes pDevice the manager's active device for this chain's device,
    // unless that device was never registered.
    void Publish(InteractiveDevice* pDevice)
    {
        if (GetID() == UNREGISTERED_DEVICE)
            return;
        InteractiveDeviceManager* const pManager = InteractiveDeviceManager::GetInstance();
        if (IsSingletonLive(pManager))
            pManager->SetActiveDevice(pDevice);
    }

    InteractiveDeviceHookBase* m_pLowerHook = nullptr;
    InteractiveDeviceHookBase* m_pUpperHook = nullptr;
    T* m_pNextInterface = nullptr;
    // On a device or in a chain, from construction over a device or Hook
    // until Unhook.
    bool m_IsLinked = false;
};
} // namespace Vimble
