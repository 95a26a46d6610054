// What every game pad and pad hook offers: buttons with a press threshold,
// sticks with their dead zones and saturation, motion readings, vibration,
// the controller scheme and the state listeners. An interface without data
// (51 operations, the destructor 49th); a pad class derives from it and from
// InteractiveDevice. Input thread only.
#pragma once

#include "vimble/container/VimbleList.h"
#include "vimble/core/Functor.h"
#include "vimble/core/Types.h"
#include "vimble/math/Vector2.h"
#include "vimble/math/Vector3.h"
#include "vimble/math/Vector4.h"

namespace Vimble
{
class ControllerScheme;
class GamePadInterface;
struct GamePadCapabilities;
struct GamePadData;

// Button codes are plain numbers 0-26; the built-in schemes give the pad's
// directions these.
enum GamePadButton : U32
{
    GAMEPAD_BUTTON_DOWN = 4,
    GAMEPAD_BUTTON_LEFT = 5,
    GAMEPAD_BUTTON_UP = 6,
    GAMEPAD_BUTTON_RIGHT = 7,
};

// Readings are kept in metres per second squared.
enum AccelerationUnit : U32
{
    ACCELERATION_METRES_PER_SECOND_SQUARED = 0,
    ACCELERATION_MILLI_G = 1,
};

enum AngularSpeedUnit : U32
{
    ANGULAR_SPEED_UNIT_0 = 0,
    ANGULAR_SPEED_UNIT_1 = 1,
    ANGULAR_SPEED_UNIT_2 = 2,
};

// Called with the pad and its device identifier.
using GamePadCallback = Functor<void(GamePadInterface* pad, U8 id)>;
using GamePadStateListeners = VimbleList<GamePadCallback>;

class GamePadInterface
{
public:
    enum : U32
    {
        NbButtons = 27,
        NbSticks = 2,
        NbAccelerometers = 3,
        AccelerationCount = 2,
        AngularSpeedCount = 3,
    };

    // Operations in their table order.
    virtual const GamePadCapabilities& GetCapabilities() const = 0;
    virtual void SetCapabilitiesChangedCallback(const GamePadCallback& callback) = 0;
    virtual bool IsPressed(GamePadButton button) const = 0;
    virtual bool IsPressed(U32 button) const = 0;
    virtual U8 GetButtonValue(U32 button) const = 0;
    virtual const Vector2<F32>& GetStick(U32 stick) const = 0;
    virtual const Vector2<F32>& GetPosition() const = 0;
    virtual F32 GetDistance() const = 0;
    virtual Vector3<F32> GetAcceleration(U32 accelerometer, AccelerationUnit units) const = 0;
    virtual const Vector3<F32>& GetAcceleration(U32 accelerometer) const = 0;
    virtual const Vector2<F32>& GetOrientation() const = 0;
    virtual const F32* GetQuad() const = 0;
    virtual const Vector4<F32>& GetWeights() const = 0;
    virtual const F32& GetTotalWeight() const = 0;
    virtual bool GetExtraFlagA() const = 0;
    virtual bool GetExtraFlagB() const = 0;
    virtual Vector3<F32> GetAngularSpeed(AngularSpeedUnit units) const = 0;
    virtual const Vector3<F32>& GetAngularSpeed() const = 0;
    virtual Vector3<F32> GetAngularSpeed(U32 index, AngularSpeedUnit units) const = 0;
    virtual const Vector3<F32>& GetAngularSpeed(U32 index) const = 0;
    virtual const Vector3<F32>& GetVectorA(U32 index) const = 0;
    virtual const Vector3<F32>& GetVectorB(U32 index) const = 0;
    virtual const Vector3<F32>& GetMotionVector() const = 0;
    // The three rows of the motion matrix.
    virtual const Vector3<F32>* GetMotionMatrix() const = 0;
    virtual bool ReservedQueryA() const = 0;
    virtual bool ReservedQueryB(bool value) const = 0;
    virtual bool ReservedQueryC() const = 0;
    virtual void SetPressThreshold(U8 threshold) = 0;
    virtual U8 GetPressThreshold() const = 0;
    virtual void SetStickAxisDeadZone(U32 stick, const Vector2<F32>& deadZone) = 0;
    virtual void SetStickAxisDeadZone(const Vector2<F32>& deadZone) = 0;
    virtual bool SetStickDeadZone(U32 stick, F32 deadZone) = 0;
    virtual bool SetStickDeadZone(F32 deadZone) = 0;
    virtual void SetStickSaturation(U32 stick, const Vector2<F32>& saturation) = 0;
    virtual void SetStickSaturation(const Vector2<F32>& saturation) = 0;
    virtual void ReservedOperationA(U32 first, U32 second) = 0;
    virtual void ReservedOperationB(U32 value) = 0;
    virtual void ReservedOperationC(U32 value) = 0;
    virtual void SetVibration(U32 motor1, U32 motor2, U32 duration1, U32 duration2) = 0;
    virtual void SetVibrationMotor1(U32 value, U32 duration) = 0;
    virtual void SetVibrationMotor2(U32 value, U32 duration) = 0;
    virtual void EnableVibration(bool enable) = 0;
    virtual void StopVibration() = 0;
    virtual ControllerScheme* GetControllerScheme() const = 0;
    virtual void SetControllerScheme(const ControllerScheme* pScheme) = 0;
    virtual bool AddStateListener(const GamePadCallback& listener) = 0;
    virtual bool RemoveStateListener(const GamePadCallback& listener) = 0;
    virtual const GamePadStateListeners& GetStateListeners() const = 0;
    // The port the pad asks for, 255 for none.
    virtual U8 GetPadIndex() const = 0;
    virtual ~GamePadInterface() = default;
    virtual const GamePadData& GetData() const = 0;

protected:
    GamePadInterface() = default;
    GamePadInterface(const GamePadInterface&) = default;
    GamePadInterface& operator=(const GamePadInterface&) = default;
};
} // namespace Vimble
