#include "vimble/input/GamePadHook.h"

namespace Vimble
{
GamePadHook::GamePadHook(GamePadHook* pHook)
    : InteractiveDeviceHookBase(pHook)
{
    SetNextInterface(pHook);
    Hook(pHook);
}

const char* GamePadHook::GetClassName() const
{
    return ms_ClassName;
}

bool GamePadHook::IsKindOf(const char* className) const
{
    if (className != nullptr && Zar::StringCompare(className, ms_ClassName) == 0)
        return true;
    return InteractiveDeviceHookBase::IsKindOf(className);
}

const GamePadCapabilities& GamePadHook::GetCapabilities() const
{
    return GetNextInterface()->GetCapabilities();
}

void GamePadHook::SetCapabilitiesChangedCallback(const GamePadCallback& callback)
{
    GetNextInterface()->SetCapabilitiesChangedCallback(callback);
}

bool GamePadHook::IsPressed(GamePadButton button) const
{
    return GetNextInterface()->IsPressed(button);
}

bool GamePadHook::IsPressed(U32 button) const
{
    return GetNextInterface()->IsPressed(button);
}

U8 GamePadHook::GetButtonValue(U32 button) const
{
    return GetNextInterface()->GetButtonValue(button);
}

const Vector2<F32>& GamePadHook::GetStick(U32 stick) const
{
    return GetNextInterface()->GetStick(stick);
}

const Vector2<F32>& GamePadHook::GetPosition() const
{
    return GetNextInterface()->GetPosition();
}

F32 GamePadHook::GetDistance() const
{
    return GetNextInterface()->GetDistance();
}

Vector3<F32> GamePadHook::GetAcceleration(U32 accelerometer, AccelerationUnit units) const
{
    return GetNextInterface()->GetAcceleration(accelerometer, units);
}

const Vector3<F32>& GamePadHook::GetAcceleration(U32 accelerometer) const
{
    return GetNextInterface()->GetAcceleration(accelerometer);
}

const Vector2<F32>& GamePadHook::GetOrientation() const
{
    return GetNextInterface()->GetOrientation();
}

const F32* GamePadHook::GetQuad() const
{
    return GetNextInterface()->GetQuad();
}

const Vector4<F32>& GamePadHook::GetWeights() const
{
    return GetNextInterface()->GetWeights();
}

const F32& GamePadHook::GetTotalWeight() const
{
    return GetNextInterface()->GetTotalWeight();
}

bool GamePadHook::GetExtraFlagA() const
{
    return GetNextInterface()->GetExtraFlagA();
}

bool GamePadHook::GetExtraFlagB() const
{
    return GetNextInterface()->GetExtraFlagB();
}

Vector3<F32> GamePadHook::GetAngularSpeed(AngularSpeedUnit units) const
{
    return GetNextInterface()->GetAngularSpeed(units);
}

const Vector3<F32>& GamePadHook::GetAngularSpeed() const
{
    return GetNextInterface()->GetAngularSpeed();
}

Vector3<F32> GamePadHook::GetAngularSpeed(U32 index, AngularSpeedUnit units) const
{
    return GetNextInterface()->GetAngularSpeed(index, units);
}

const Vector3<F32>& GamePadHook::GetAngularSpeed(U32 index) const
{
    return GetNextInterface()->GetAngularSpeed(index);
}

const Vector3<F32>& GamePadHook::GetVectorA(U32 index) const
{
    return GetNextInterface()->GetVectorA(index);
}

const Vector3<F32>& GamePadHook::GetVectorB(U32 index) const
{
    return GetNextInterface()->GetVectorB(index);
}

const Vector3<F32>& GamePadHook::GetMotionVector() const
{
    return GetNextInterface()->GetMotionVector();
}

const Vector3<F32>* GamePadHook::GetMotionMatrix() const
{
    return GetNextInterface()->GetMotionMatrix();
}

bool GamePadHook::ReservedQueryA() const
{
    return GetNextInterface()->ReservedQueryA();
}

bool GamePadHook::ReservedQueryB(bool value) const
{
    return GetNextInterface()->ReservedQueryB(value);
}

bool GamePadHook::ReservedQueryC() const
{
    return GetNextInterface()->ReservedQueryC();
}

void GamePadHook::SetPressThreshold(U8 threshold)
{
    GetNextInterface()->SetPressThreshold(threshold);
}

U8 GamePadHook::GetPressThreshold() const
{
    return GetNextInterface()->GetPressThreshold();
}

void GamePadHook::SetStickAxisDeadZone(U32 stick, const Vector2<F32>& deadZone)
{
    GetNextInterface()->SetStickAxisDeadZone(stick, deadZone);
}

void GamePadHook::SetStickAxisDeadZone(const Vector2<F32>& deadZone)
{
    GetNextInterface()->SetStickAxisDeadZone(deadZone);
}

bool GamePadHook::SetStickDeadZone(U32 stick, F32 deadZone)
{
    return GetNextInterface()->SetStickDeadZone(stick, deadZone);
}

bool GamePadHook::SetStickDeadZone(F32 deadZone)
{
    return GetNextInterface()->SetStickDeadZone(deadZone);
}

void GamePadHook::SetStickSaturation(U32 stick, const Vector2<F32>& saturation)
{
    GetNextInterface()->SetStickSaturation(stick, saturation);
}

void GamePadHook::SetStickSaturation(const Vector2<F32>& saturation)
{
    GetNextInterface()->SetStickSaturation(saturation);
}

void GamePadHook::ReservedOperationA(U32 first, U32 second)
{
    GetNextInterface()->ReservedOperationA(first, second);
}

void GamePadHook::ReservedOperationB(U32 value)
{
    GetNextInterface()->ReservedOperationB(value);
}

void GamePadHook::ReservedOperationC(U32 value)
{
    GetNextInterface()->ReservedOperationC(value);
}

void GamePadHook::SetVibration(U32 motor1, U32 motor2, U32 duration1, U32 duration2)
{
    GetNextInterface()->SetVibration(motor1, motor2, duration1, duration2);
}

void GamePadHook::SetVibrationMotor1(U32 value, U32 duration)
{
    GetNextInterface()->SetVibrationMotor1(value, duration);
}

void GamePadHook::SetVibrationMotor2(U32 value, U32 duration)
{
    GetNextInterface()->SetVibrationMotor2(value, duration);
}

void GamePadHook::EnableVibration(bool enable)
{
    GetNextInterface()->EnableVibration(enable);
}

void GamePadHook::StopVibration()
{
    GetNextInterface()->StopVibration();
}

ControllerScheme* GamePadHook::GetControllerScheme() const
{
    return GetNextInterface()->GetControllerScheme();
}

void GamePadHook::SetControllerScheme(const ControllerScheme* pScheme)
{
    GetNextInterface()->SetControllerScheme(pScheme);
}

bool GamePadHook::AddStateListener(const GamePadCallback& listener)
{
    return GetNextInterface()->AddStateListener(listener);
}

bool GamePadHook::RemoveStateListener(const GamePadCallback& listener)
{
    return GetNextInterface()->RemoveStateListener(listener);
}

const GamePadStateListeners& GamePadHook::GetStateListeners() const
{
    return GetNextInterface()->GetStateListeners();
}

U8 GamePadHook::GetPadIndex() const
{
    return GetNextInterface()->GetPadIndex();
}

const GamePadData& GamePadHook::GetData() const
{
    return GetNextInterface()->GetData();
}
} // namespace Vimble
