// The base of every input device (keyboard, mouse, game pad) and of the hooks
// that wrap them: class-name tests, the device identifier the input device
// manager gives, connection polling and the per-frame update. No data of its
// own. Devices are used on the thread that drives the input device manager.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class InteractiveDevice
{
public:
    // The identifier of a device the manager has not registered.
    static constexpr U8 UNREGISTERED_DEVICE = 255;

    // Flags that PollConnection answers.
    static constexpr U32 CONNECTION_CONNECTED = 0x01;
    static constexpr U32 CONNECTION_NOT_CONNECTED = 0x02;
    static constexpr U32 CONNECTION_BECAME_CONNECTED = 0x04;
    static constexpr U32 CONNECTION_BECAME_DISCONNECTED = 0x08;
    static constexpr U32 CONNECTION_SUBDEVICE_CONNECTED = 0x10;
    static constexpr U32 CONNECTION_SUBDEVICE_DISCONNECTED = 0x20;

    static constexpr const char* ms_ClassName = "InteractiveDevice";

    // Operations in their table order.
    virtual const char* GetClassName() const;
    // True for the class's own name and the names of all its bases (exact comparison).
    virtual bool IsKindOf(const char* className) const;
    virtual U8 GetID() const = 0;
    virtual bool IsConnected() const = 0;
    // Clears the device's input state.
    virtual void Reset() = 0;
    // The platform's raw state record of the device; null here.
    virtual const void* GetRawState() const;
    // USB vendor and product; false here.
    virtual bool GetVendorProductID(U16& vendorId, U16& productId) const;
    // The sub-device a connection change (flags) refers to; null here.
    virtual InteractiveDevice* GetSubDevice(U32 flags) const;
    virtual ~InteractiveDevice() = default;
    // Refreshes the input state for a new frame.
    virtual void Update(U32 stamp) = 0;
    // The CONNECTION_ flags of the device.
    virtual U32 PollConnection(U32 stamp) = 0;
    virtual void SetID(U8 id) = 0;

    // IsKindOf with T's class name.
    template <class T> bool IsKindOf() const { return IsKindOf(T::ms_ClassName); }

protected:
    InteractiveDevice() = default;
    InteractiveDevice(const InteractiveDevice&) = default;
    InteractiveDevice& operator=(const InteractiveDevice&) = default;
};
} // namespace Vimble
