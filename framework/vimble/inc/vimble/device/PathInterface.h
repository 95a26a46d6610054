// A path object: names a file or folder by device path and remembers, until
// the device manager's registry changes, which device serves it, how long the
// device name is and what the path resolves to. The device manager resolves it
// (DeviceManager::Resolve) and compares its generation with its own to know
// whether the resolution still holds. Used by one thread at a time.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/device/Cloneable.h"

namespace Vimble
{
class DeviceInterface;

class PathInterface : public Cloneable
{
public:
    // The generation of a path that is not resolved; the device manager's
    // generation never has this bit.
    static constexpr S32 InvalidGeneration = static_cast<S32>(0x80000000u);

    PathInterface* Clone() const override = 0;

    // Copies the path text into pBuffer; false when it needs more than length
    // characters with its terminator.
    virtual bool GetPath(char* pBuffer, U32 length) const = 0;
    // The text after alias expansion and relative resolution; empty until resolved.
    virtual const char* GetResolvedPath() const = 0;
    virtual PathInterface& Append(const char* pText) = 0;
    virtual void SetResolvedPath(const char* pText) = 0;

    S32 GetGeneration() const { return m_Generation; }
    void SetGeneration(S32 generation) { m_Generation = generation; }
    void Invalidate() { m_Generation = InvalidGeneration; }

    // The device of the last resolution, and the length of its name at the
    // start of the resolved text.
    DeviceInterface* GetDevice() const { return m_pDevice; }
    void SetDevice(DeviceInterface* pDevice) { m_pDevice = pDevice; }
    U32 GetDeviceNameLength() const { return m_DeviceNameLength; }
    void SetDeviceNameLength(U32 length) { m_DeviceNameLength = length; }

    bool IsRelative() const { return m_Relative; }

protected:
    PathInterface() = default;
    PathInterface(const PathInterface&) = default;
    PathInterface& operator=(const PathInterface&) = default;

    S32 m_Generation = InvalidGeneration;
    DeviceInterface* m_pDevice = nullptr;
    U32 m_DeviceNameLength = 0;
    bool m_Relative = false;
};
} // namespace Vimble
