// A mouse in front of another mouse: every mouse operation is passed,
// unchanged, to the mouse below it (the mouse itself or the next hook of the
// chain). Filters such as the time-filtered mouse derive from it and override
// what they change. Input thread only.
#pragma once

#include "vimble/input/InteractiveDeviceHookBase.h"
#include "vimble/input/MouseInterface.h"

namespace Vimble
{
class MouseHook : public InteractiveDeviceHookBase<MouseInterface>
{
public:
    static constexpr const char* ms_ClassName = "MouseHook";

    // Over a mouse: it becomes the mouse's active device when the mouse is
    // registered.
    template <HookableDevice<MouseInterface> Mouse>
    explicit MouseHook(Mouse* pMouse)
        : InteractiveDeviceHookBase(pMouse)
    {
        AttachToDevice(pMouse);
    }
    // Directly above another mouse hook, in its chain.
    explicit MouseHook(MouseHook* pHook);

    const char* GetClassName() const override;
    bool IsKindOf(const char* className) const override;
    using InteractiveDeviceHookBase::IsKindOf;

    bool IsButtonDown(MouseButton button) const override;
    bool IsButtonDown(U32 button) const override;
    Vector2<F32> GetMovement() const override;
    Vector2<F32> GetPosition() const override;
    S32 GetWheel() const override;
    void SetArea(F32 top, F32 bottom, F32 left, F32 right) override;
    void GetArea(F32& top, F32& bottom, F32& left, F32& right) const override;
    U8 GetPort() const override;
    const U8* GetButtons() const override;
};
} // namespace Vimble
