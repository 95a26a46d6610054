// A game pad in front of another pad: every pad operation is passed,
// unchanged, to the pad below it (the pad itself or the next hook of the
// chain). Filters such as the time-filtered pad derive from it and override
// what they change. Input thread only.
#pragma once

#include "vimble/input/GamePadInterface.h"
#include "vimble/input/InteractiveDeviceHookBase.h"

namespace Vimble
{
class GamePadHook : public InteractiveDeviceHookBase<GamePadInterface>
{
public:
    static constexpr const char* ms_ClassName = "GamePadHook";

    // Over a pad: it becomes the pad's active device when the pad is
    // registered.
    template <HookableDevice<GamePadInterface> GamePad>
    explicit GamePadHook(GamePad* pGamePad)
        : InteractiveDeviceHookBase(pGamePad)
    {
        AttachToDevice(pGamePad);
    }
    // Directly above another pad hook, in its chain.
    explicit GamePadHook(GamePadHook* pHook);

    const char* GetClassName() const override;
    bool IsKindOf(const char* className) const override;
    using InteractiveDeviceHookBase::IsKindOf;

    const GamePadCapabilities& GetCapabilities() const override;
    void SetCapabilitiesChangedCallback(const GamePadCallback& callback) override;
    bool IsPressed(GamePadButton button) const override;
    bool IsPressed(U32 button) const override;
    U8 GetButtonValue(U32 button) const override;
    const Vector2<F32>& GetStick(U32 stick) const override;
    const Vector2<F32>& GetPosition() const override;
    F32 GetDistance() const override;
    Vector3<F32> GetAcceleration(U32 accelerometer, AccelerationUnit units) const override;
    const Vector3<F32>& GetAcceleration(U32 accelerometer) const override;
    const Vector2<F32>& GetOrientation() const override;
    const F32* GetQuad() const override;
    const Vector4<F32>& GetWeights() const override;
    const F32& GetTotalWeight() const override;
    bool GetExtraFlagA() const override;
    bool GetExtraFlagB() const override;
    Vector3<F32> GetAngularSpeed(AngularSpeedUnit units) const override;
    const Vector3<F32>& GetAngularSpeed() const override;
    Vector3<F32> GetAngularSpeed(U32 index, AngularSpeedUnit units) const override;
    const Vector3<F32>& GetAngularSpeed(U32 index) const override;
    const Vector3<F32>& GetVectorA(U32 index) const override;
    const Vector3<F32>& GetVectorB(U32 index) const override;
    const Vector3<F32>& GetMotionVector() const override;
    const Vector3<F32>* GetMotionMatrix() const override;
    bool ReservedQueryA() const override;
    bool ReservedQueryB(bool value) const override;
    bool ReservedQueryC() const override;
    void SetPressThreshold(U8 threshold) override;
    U8 GetPressThreshold() const override;
    void SetStickAxisDeadZone(U32 stick, const Vector2<F32>& deadZone) override;
    void SetStickAxisDeadZone(const Vector2<F32>& deadZone) override;
    bool SetStickDeadZone(U32 stick, F32 deadZone) override;
    bool SetStickDeadZone(F32 deadZone) override;
    void SetStickSaturation(U32 stick, const Vector2<F32>& saturation) override;
    void SetStickSaturation(const Vector2<F32>& saturation) override;
    void ReservedOperationA(U32 first, U32 second) override;
    void ReservedOperationB(U32 value) override;
    void ReservedOperationC(U32 value) override;
    void SetVibration(U32 motor1, U32 motor2, U32 duration1, U32 duration2) override;
    void SetVibrationMotor1(U32 value, U32 duration) override;
    void SetVibrationMotor2(U32 value, U32 duration) override;
    void EnableVibration(bool enable) override;
    void StopVibration() override;
    ControllerScheme* GetControllerScheme() const override;
    void SetControllerScheme(const ControllerScheme* pScheme) override;
    bool AddStateListener(const GamePadCallback& listener) override;
    bool RemoveStateListener(const GamePadCallback& listener) override;
    const GamePadStateListeners& GetStateListeners() const override;
    U8 GetPadIndex() const override;
    const GamePadData& GetData() const override;
};
} // namespace Vimble
