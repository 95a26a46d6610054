#include "vimble/input/GamePadHook.h"

#include "vimble/input/GamePadCapabilities.h"
#include "vimble/input/GamePadData.h"

#include "support/MemorySystemScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Vimble;

namespace
{
// A pad that notes which operation, by its parameter types, reached it.
class NotingGamePad : public InteractiveDevice, public GamePadInterface
{
public:
    U8 GetID() const override { return UNREGISTERED_DEVICE; }
    bool IsConnected() const override { return true; }
    void Reset() override {}
    void Update(U32) override {}
    U32 PollConnection(U32) override { return CONNECTION_CONNECTED; }
    void SetID(U8) override {}

    const GamePadCapabilities& GetCapabilities() const override
    {
        Note("GetCapabilities()");
        return m_Capabilities;
    }
    void SetCapabilitiesChangedCallback(const GamePadCallback& callback) override
    {
        Note("SetCapabilitiesChangedCallback(const GamePadCallback&)");
    }
    bool IsPressed(GamePadButton button) const override
    {
        Note("IsPressed(GamePadButton)");
        return true;
    }
    bool IsPressed(U32 button) const override
    {
        Note("IsPressed(U32)");
        return true;
    }
    U8 GetButtonValue(U32 button) const override
    {
        Note("GetButtonValue(U32)");
        return U8{200};
    }
    const Vector2<F32>& GetStick(U32 stick) const override
    {
        Note("GetStick(U32)");
        return m_Data.m_Sticks[stick & 1];
    }
    const Vector2<F32>& GetPosition() const override
    {
        Note("GetPosition()");
        return m_Data.m_Position;
    }
    F32 GetDistance() const override
    {
        Note("GetDistance()");
        return 2.5f;
    }
    Vector3<F32> GetAcceleration(U32 accelerometer, AccelerationUnit units) const override
    {
        Note("GetAcceleration(U32, AccelerationUnit)");
        return Vector3<F32>(1.0f, 2.0f, 3.0f);
    }
    const Vector3<F32>& GetAcceleration(U32 accelerometer) const override
    {
        Note("GetAcceleration(U32)");
        return m_Data.m_Accelerometers[0];
    }
    const Vector2<F32>& GetOrientation() const override
    {
        Note("GetOrientation()");
        return m_Data.m_Orientation;
    }
    const F32* GetQuad() const override
    {
        Note("GetQuad()");
        return m_Data.m_Quad;
    }
    const Vector4<F32>& GetWeights() const override
    {
        Note("GetWeights()");
        return m_Data.m_Weights;
    }
    const F32& GetTotalWeight() const override
    {
        Note("GetTotalWeight()");
        return m_Data.m_TotalWeight;
    }
    bool GetExtraFlagA() const override
    {
        Note("GetExtraFlagA()");
        return true;
    }
    bool GetExtraFlagB() const override
    {
        Note("GetExtraFlagB()");
        return true;
    }
    Vector3<F32> GetAngularSpeed(AngularSpeedUnit units) const override
    {
        Note("GetAngularSpeed(AngularSpeedUnit)");
        return Vector3<F32>(0.0f, 0.0f, 1.0f);
    }
    const Vector3<F32>& GetAngularSpeed() const override
    {
        Note("GetAngularSpeed()");
        return m_Data.m_AngularSpeeds[0];
    }
    Vector3<F32> GetAngularSpeed(U32 index, AngularSpeedUnit units) const override
    {
        Note("GetAngularSpeed(U32, AngularSpeedUnit)");
        return Vector3<F32>(0.0f, 1.0f, 0.0f);
    }
    const Vector3<F32>& GetAngularSpeed(U32 index) const override
    {
        Note("GetAngularSpeed(U32)");
        return m_Data.m_AngularSpeeds[index & 1];
    }
    const Vector3<F32>& GetVectorA(U32 index) const override
    {
        Note("GetVectorA(U32)");
        return m_Data.m_VectorsA[index & 1];
    }
    const Vector3<F32>& GetVectorB(U32 index) const override
    {
        Note("GetVectorB(U32)");
        return m_Data.m_VectorsB[index & 1];
    }
    const Vector3<F32>& GetMotionVector() const override
    {
        Note("GetMotionVector()");
        return m_Data.m_MotionVector;
    }
    const Vector3<F32>* GetMotionMatrix() const override
    {
        Note("GetMotionMatrix()");
        return m_Data.m_MotionMatrix;
    }
    bool ReservedQueryA() const override
    {
        Note("ReservedQueryA()");
        return true;
    }
    bool ReservedQueryB(bool value) const override
    {
        Note("ReservedQueryB(bool)");
        return !value;
    }
    bool ReservedQueryC() const override
    {
        Note("ReservedQueryC()");
        return true;
    }
    void SetPressThreshold(U8 threshold) override { Note("SetPressThreshold(U8)"); }
    U8 GetPressThreshold() const override
    {
        Note("GetPressThreshold()");
        return U8{64};
    }
    void SetStickAxisDeadZone(U32 stick, const Vector2<F32>& deadZone) override
    {
        Note("SetStickAxisDeadZone(U32, const Vector2<F32>&)");
    }
    void SetStickAxisDeadZone(const Vector2<F32>& deadZone) override
    {
        Note("SetStickAxisDeadZone(const Vector2<F32>&)");
    }
    bool SetStickDeadZone(U32 stick, F32 deadZone) override
    {
        Note("SetStickDeadZone(U32, F32)");
        return true;
    }
    bool SetStickDeadZone(F32 deadZone) override
    {
        Note("SetStickDeadZone(F32)");
        return true;
    }
    void SetStickSaturation(U32 stick, const Vector2<F32>& saturation) override
    {
        Note("SetStickSaturation(U32, const Vector2<F32>&)");
    }
    void SetStickSaturation(const Vector2<F32>& saturation) override
    {
        Note("SetStickSaturation(const Vector2<F32>&)");
    }
    void ReservedOperationA(U32 first, U32 second) override { Note("ReservedOperationA(U32, U32)"); }
    void ReservedOperationB(U32 value) override { Note("ReservedOperationB(U32)"); }
    void ReservedOperationC(U32 value) override { Note("ReservedOperationC(U32)"); }
    void SetVibration(U32 motor1, U32 motor2, U32 duration1, U32 duration2) override
    {
        Note("SetVibration(U32, U32, U32, U32)");
    }
    void SetVibrationMotor1(U32 value, U32 duration) override { Note("SetVibrationMotor1(U32, U32)"); }
    void SetVibrationMotor2(U32 value, U32 duration) override { Note("SetVibrationMotor2(U32, U32)"); }
    void EnableVibration(bool enable) override { Note("EnableVibration(bool)"); }
    void StopVibration() override { Note("StopVibration()"); }
    ControllerScheme* GetControllerScheme() const override
    {
        Note("GetControllerScheme()");
        return nullptr;
    }
    void SetControllerScheme(const ControllerScheme* pScheme) override
    {
        Note("SetControllerScheme(const ControllerScheme*)");
    }
    bool AddStateListener(const GamePadCallback& listener) override
    {
        Note("AddStateListener(const GamePadCallback&)");
        return true;
    }
    bool RemoveStateListener(const GamePadCallback& listener) override
    {
        Note("RemoveStateListener(const GamePadCallback&)");
        return true;
    }
    const GamePadStateListeners& GetStateListeners() const override
    {
        Note("GetStateListeners()");
        return m_Listeners;
    }
    U8 GetPadIndex() const override
    {
        Note("GetPadIndex()");
        return U8{1};
    }
    const GamePadData& GetData() const override
    {
        Note("GetData()");
        return m_Data;
    }

    mutable std::vector<std::string> m_Calls;

private:
    void Note(const char* pOperation) const { m_Calls.push_back(pOperation); }

    GamePadCapabilities m_Capabilities;
    GamePadData m_Data;
    GamePadStateListeners m_Listeners;
};
} // namespace

TEST(GamePadHookTest, PassesEveryPadOperationToTheSameOperationOfThePadBelow)
{
    struct Case
    {
        const char* operation;
        std::function<void(GamePadHook&)> call;
    };
    const Case cases[] = {
        {"GetCapabilities()", [](GamePadHook& hook) { hook.GetCapabilities(); }},
        {"SetCapabilitiesChangedCallback(const GamePadCallback&)",
         [](GamePadHook& hook) { hook.SetCapabilitiesChangedCallback(GamePadCallback()); }},
        {"IsPressed(GamePadButton)", [](GamePadHook& hook) { hook.IsPressed(GAMEPAD_BUTTON_UP); }},
        {"IsPressed(U32)", [](GamePadHook& hook) { hook.IsPressed(3u); }},
        {"GetButtonValue(U32)", [](GamePadHook& hook) { hook.GetButtonValue(3); }},
        {"GetStick(U32)", [](GamePadHook& hook) { hook.GetStick(1); }},
        {"GetPosition()", [](GamePadHook& hook) { hook.GetPosition(); }},
        {"GetDistance()", [](GamePadHook& hook) { hook.GetDistance(); }},
        {"GetAcceleration(U32, AccelerationUnit)",
         [](GamePadHook& hook) { hook.GetAcceleration(0, ACCELERATION_MILLI_G); }},
        {"GetAcceleration(U32)", [](GamePadHook& hook) { hook.GetAcceleration(0); }},
        {"GetOrientation()", [](GamePadHook& hook) { hook.GetOrientation(); }},
        {"GetQuad()", [](GamePadHook& hook) { hook.GetQuad(); }},
        {"GetWeights()", [](GamePadHook& hook) { hook.GetWeights(); }},
        {"GetTotalWeight()", [](GamePadHook& hook) { hook.GetTotalWeight(); }},
        {"GetExtraFlagA()", [](GamePadHook& hook) { hook.GetExtraFlagA(); }},
        {"GetExtraFlagB()", [](GamePadHook& hook) { hook.GetExtraFlagB(); }},
        {"GetAngularSpeed(AngularSpeedUnit)", [](GamePadHook& hook) { hook.GetAngularSpeed(ANGULAR_SPEED_UNIT_1); }},
        {"GetAngularSpeed()", [](GamePadHook& hook) { hook.GetAngularSpeed(); }},
        {"GetAngularSpeed(U32, AngularSpeedUnit)",
         [](GamePadHook& hook) { hook.GetAngularSpeed(1, ANGULAR_SPEED_UNIT_2); }},
        {"GetAngularSpeed(U32)", [](GamePadHook& hook) { hook.GetAngularSpeed(1u); }},
        {"GetVectorA(U32)", [](GamePadHook& hook) { hook.GetVectorA(1); }},
        {"GetVectorB(U32)", [](GamePadHook& hook) { hook.GetVectorB(1); }},
        {"GetMotionVector()", [](GamePadHook& hook) { hook.GetMotionVector(); }},
        {"GetMotionMatrix()", [](GamePadHook& hook) { hook.GetMotionMatrix(); }},
        {"ReservedQueryA()", [](GamePadHook& hook) { hook.ReservedQueryA(); }},
        {"ReservedQueryB(bool)", [](GamePadHook& hook) { hook.ReservedQueryB(false); }},
        {"ReservedQueryC()", [](GamePadHook& hook) { hook.ReservedQueryC(); }},
        {"SetPressThreshold(U8)", [](GamePadHook& hook) { hook.SetPressThreshold(64); }},
        {"GetPressThreshold()", [](GamePadHook& hook) { hook.GetPressThreshold(); }},
        {"SetStickAxisDeadZone(U32, const Vector2<F32>&)",
         [](GamePadHook& hook) { hook.SetStickAxisDeadZone(1, Vector2<F32>(0.1f, 0.1f)); }},
        {"SetStickAxisDeadZone(const Vector2<F32>&)",
         [](GamePadHook& hook) { hook.SetStickAxisDeadZone(Vector2<F32>(0.1f, 0.1f)); }},
        {"SetStickDeadZone(U32, F32)", [](GamePadHook& hook) { hook.SetStickDeadZone(1, 0.2f); }},
        {"SetStickDeadZone(F32)", [](GamePadHook& hook) { hook.SetStickDeadZone(0.2f); }},
        {"SetStickSaturation(U32, const Vector2<F32>&)",
         [](GamePadHook& hook) { hook.SetStickSaturation(0, Vector2<F32>(0.9f, 0.9f)); }},
        {"SetStickSaturation(const Vector2<F32>&)",
         [](GamePadHook& hook) { hook.SetStickSaturation(Vector2<F32>(0.9f, 0.9f)); }},
        {"ReservedOperationA(U32, U32)", [](GamePadHook& hook) { hook.ReservedOperationA(1, 2); }},
        {"ReservedOperationB(U32)", [](GamePadHook& hook) { hook.ReservedOperationB(1); }},
        {"ReservedOperationC(U32)", [](GamePadHook& hook) { hook.ReservedOperationC(1); }},
        {"SetVibration(U32, U32, U32, U32)", [](GamePadHook& hook) { hook.SetVibration(1, 2, 3, 4); }},
        {"SetVibrationMotor1(U32, U32)", [](GamePadHook& hook) { hook.SetVibrationMotor1(1, 2); }},
        {"SetVibrationMotor2(U32, U32)", [](GamePadHook& hook) { hook.SetVibrationMotor2(1, 2); }},
        {"EnableVibration(bool)", [](GamePadHook& hook) { hook.EnableVibration(true); }},
        {"StopVibration()", [](GamePadHook& hook) { hook.StopVibration(); }},
        {"GetControllerScheme()", [](GamePadHook& hook) { hook.GetControllerScheme(); }},
        {"SetControllerScheme(const ControllerScheme*)", [](GamePadHook& hook) { hook.SetControllerScheme(nullptr); }},
        {"AddStateListener(const GamePadCallback&)",
         [](GamePadHook& hook) { hook.AddStateListener(GamePadCallback()); }},
        {"RemoveStateListener(const GamePadCallback&)",
         [](GamePadHook& hook) { hook.RemoveStateListener(GamePadCallback()); }},
        {"GetStateListeners()", [](GamePadHook& hook) { hook.GetStateListeners(); }},
        {"GetPadIndex()", [](GamePadHook& hook) { hook.GetPadIndex(); }},
        {"GetData()", [](GamePadHook& hook) { hook.GetData(); }},
    };
    VimbleTest::MemorySystemScope memory;
    NotingGamePad pad;
    GamePadHook lower(&pad);
    GamePadHook hook(&lower);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        pad.m_Calls.clear();
        c.call(hook);
        EXPECT_EQ(pad.m_Calls, std::vector<std::string>{c.operation});
    }
}

TEST(GamePadHookTest, AnswersWithThePadsOwnRecords)
{
    VimbleTest::MemorySystemScope memory;
    NotingGamePad pad;
    GamePadHook hook(&pad);
    EXPECT_EQ(&hook.GetData(), &pad.GetData());
    EXPECT_EQ(&hook.GetCapabilities(), &pad.GetCapabilities());
    EXPECT_EQ(&hook.GetStick(1), &pad.GetData().m_Sticks[1]);
    EXPECT_EQ(hook.GetButtonValue(3), 200);
    EXPECT_TRUE(hook.ReservedQueryB(false));
    EXPECT_FALSE(hook.ReservedQueryB(true));
    EXPECT_EQ(hook.GetAcceleration(0, ACCELERATION_MILLI_G).z, 3.0f);
}

TEST(GamePadHookTest, IsAKindOfItsClassAndItsBasesOnly)
{
    VimbleTest::MemorySystemScope memory;
    NotingGamePad pad;
    GamePadHook hook(&pad);
    EXPECT_STREQ(hook.GetClassName(), "GamePadHook");
    for (const char* pName : {"GamePadHook", "InteractiveDeviceHookBase", "InteractiveDeviceHook", "InteractiveDevice"})
        EXPECT_TRUE(hook.IsKindOf(pName)) << pName;
    for (const char* pName : {"GamePad", "KeyboardHook", "TimeFilteredGamePad"})
        EXPECT_FALSE(hook.IsKindOf(pName)) << pName;
}
