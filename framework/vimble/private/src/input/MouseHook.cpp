#include "vimble/input/MouseHook.h"

namespace Vimble
{
MouseHook::MouseHook(MouseHook* pHook)
    : InteractiveDeviceHookBase(pHook)
{
    SetNextInterface(pHook);
    Hook(pHook);
}

const char* MouseHook::GetClassName() const
{
    return ms_ClassName;
}

bool MouseHook::IsKindOf(const char* className) const
{
    if (className != nullptr && Zar::StringCompare(className, ms_ClassName) == 0)
        return true;
    return InteractiveDeviceHookBase::IsKindOf(className);
}

bool MouseHook::IsButtonDown(MouseButton button) const
{
    return GetNextInterface()->IsButtonDown(button);
}

bool MouseHook::IsButtonDown(U32 button) const
{
    return GetNextInterface()->IsButtonDown(button);
}

Vector2<F32> MouseHook::GetMovement() const
{
    return GetNextInterface()->GetMovement();
}

Vector2<F32> MouseHook::GetPosition() const
{
    return GetNextInterface()->GetPosition();
}

S32 MouseHook::GetWheel() const
{
    return GetNextInterface()->GetWheel();
}

void MouseHook::SetArea(F32 top, F32 bottom, F32 left, F32 right)
{
    GetNextInterface()->SetArea(top, bottom, left, right);
}

void MouseHook::GetArea(F32& top, F32& bottom, F32& left, F32& right) const
{
    GetNextInterface()->GetArea(top, bottom, left, right);
}

U8 MouseHook::GetPort() const
{
    return GetNextInterface()->GetPort();
}

const U8* MouseHook::GetButtons() const
{
    return GetNextInterface()->GetButtons();
}
} // namespace Vimble
