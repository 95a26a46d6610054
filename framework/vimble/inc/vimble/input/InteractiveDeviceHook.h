// A device that stands in front of another device (the hooked device) and
// passes the device operations down to it, so that a hook answers with its
// device's identifier and connection (a hook without a device answers as an
// unregistered, disconnected one). Filters on keyboards, mice and game pads
// derive from it through InteractiveDeviceHookBase. Input thread only.
#pragma once

#include "vimble/input/InteractiveDevice.h"

namespace Vimble
{
class InteractiveDeviceHook : public InteractiveDevice
{
public:
    static constexpr const char* ms_ClassName = "InteractiveDeviceHook";

    explicit InteractiveDeviceHook(InteractiveDevice* pHookedDevice);
    InteractiveDeviceHook(const InteractiveDeviceHook&) = delete;
    InteractiveDeviceHook& operator=(const InteractiveDeviceHook&) = delete;

    const char* GetClassName() const override;
    bool IsKindOf(const char* className) const override;
    U8 GetID() const override;
    bool IsConnected() const override;
    // Passed down only when a device is hooked.
    void Reset() override;
    const void* GetRawState() const override;
    InteractiveDevice* GetSubDevice(U32 flags) const override;
    ~InteractiveDeviceHook() override = default;
    void Update(U32 stamp) override;
    U32 PollConnection(U32 stamp) override;
    void SetID(U8 id) override;
    virtual InteractiveDevice* GetHookedDevice() const;

    using InteractiveDevice::IsKindOf;

protected:
    // Set when the hook moves within its chain.
    InteractiveDevice* m_pHookedDevice;
};
} // namespace Vimble
