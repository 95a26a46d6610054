// What every mouse and mouse hook offers: eight buttons, the movement, pointer
// position and wheel of the last update, the screen area positions are given
// in and the port the mouse asks for. An interface without data; a mouse class
// derives from it and from InteractiveDevice. Input thread only.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/math/Vector2.h"

namespace Vimble
{
enum MouseButton : U32
{
    MOUSE_BUTTON_PRIMARY = 0,
    MOUSE_BUTTON_SECONDARY = 1,
};

class MouseInterface
{
public:
    static constexpr U32 NbMouseButtons = 8;
    // GetPort of a mouse that asks for no port.
    static constexpr U8 NoPort = 255;

    // Operations in their table order.
    virtual bool IsButtonDown(MouseButton button) const = 0;
    virtual bool IsButtonDown(U32 button) const = 0;
    // Relative motion of the last update.
    virtual Vector2<F32> GetMovement() const = 0;
    virtual Vector2<F32> GetPosition() const = 0;
    // Wheel motion of the last update.
    virtual S32 GetWheel() const = 0;
    virtual void SetArea(F32 top, F32 bottom, F32 left, F32 right) = 0;
    virtual void GetArea(F32& top, F32& bottom, F32& left, F32& right) const = 0;
    virtual U8 GetPort() const = 0;
    virtual ~MouseInterface() = default;
    // The NbMouseButtons button bytes (non-zero: down).
    virtual const U8* GetButtons() const = 0;

protected:
    MouseInterface() = default;
    MouseInterface(const MouseInterface&) = default;
    MouseInterface& operator=(const MouseInterface&) = default;
};
} // namespace Vimble
