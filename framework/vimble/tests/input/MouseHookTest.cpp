#include "vimble/input/MouseHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vimble;

namespace
{
// A mouse that notes which operation reached it.
class NotingMouse : public InteractiveDevice, public MouseInterface
{
public:
    U8 GetID() const override { return UNREGISTERED_DEVICE; }
    bool IsConnected() const override { return true; }
    void Reset() override {}
    void Update(U32) override {}
    U32 PollConnection(U32) override { return CONNECTION_CONNECTED; }
    void SetID(U8) override {}

    bool IsButtonDown(MouseButton button) const override { return Note("IsButtonDown(MouseButton)", button == 1); }
    bool IsButtonDown(U32 button) const override { return Note("IsButtonDown(U32)", button == 2); }
    Vector2<F32> GetMovement() const override { return Note("GetMovement", Vector2<F32>(1.0f, -1.0f)); }
    Vector2<F32> GetPosition() const override { return Note("GetPosition", Vector2<F32>(10.0f, 20.0f)); }
    S32 GetWheel() const override { return Note("GetWheel", -3); }
    void SetArea(F32 top, F32 bottom, F32 left, F32 right) override
    {
        Note("SetArea", 0);
        m_Area[0] = top;
        m_Area[1] = bottom;
        m_Area[2] = left;
        m_Area[3] = right;
    }
    void GetArea(F32& top, F32& bottom, F32& left, F32& right) const override
    {
        Note("GetArea", 0);
        top = m_Area[0];
        bottom = m_Area[1];
        left = m_Area[2];
        right = m_Area[3];
    }
    U8 GetPort() const override { return Note("GetPort", U8{2}); }
    const U8* GetButtons() const override { return Note("GetButtons", m_Buttons); }

    mutable std::vector<std::string> m_Calls;

private:
    template <class T> T Note(const char* pOperation, T result) const
    {
        m_Calls.push_back(pOperation);
        return result;
    }

    F32 m_Area[4] = {};
    U8 m_Buttons[NbMouseButtons] = {};
};
} // namespace

TEST(MouseHookTest, PassesEveryMouseOperationToTheMouseBelow)
{
    NotingMouse mouse;
    MouseHook lower(&mouse);
    MouseHook hook(&lower);

    EXPECT_TRUE(hook.IsButtonDown(MOUSE_BUTTON_SECONDARY));
    EXPECT_TRUE(hook.IsButtonDown(2u));
    EXPECT_EQ(hook.GetMovement().x, 1.0f);
    EXPECT_EQ(hook.GetPosition().y, 20.0f);
    EXPECT_EQ(hook.GetWheel(), -3);
    hook.SetArea(1.0f, 2.0f, 3.0f, 4.0f);
    F32 area[4] = {};
    hook.GetArea(area[0], area[1], area[2], area[3]);
    EXPECT_EQ(area[0], 1.0f);
    EXPECT_EQ(area[3], 4.0f);
    EXPECT_EQ(hook.GetPort(), 2);
    EXPECT_EQ(hook.GetButtons(), mouse.GetButtons());
    EXPECT_EQ(mouse.m_Calls,
              (std::vector<std::string>{"IsButtonDown(MouseButton)", "IsButtonDown(U32)", "GetMovement", "GetPosition",
                                        "GetWheel", "SetArea", "GetArea", "GetPort", "GetButtons", "GetButtons"}));
}

TEST(MouseHookTest, IsAKindOfItsClassAndItsBasesOnly)
{
    NotingMouse mouse;
    MouseHook hook(&mouse);
    EXPECT_STREQ(hook.GetClassName(), "MouseHook");
    for (const char* pName : {"MouseHook", "InteractiveDeviceHookBase", "InteractiveDeviceHook", "InteractiveDevice"})
        EXPECT_TRUE(hook.IsKindOf(pName)) << pName;
    for (const char* pName : {"Mouse", "KeyboardHook", "GamePadHook"})
        EXPECT_FALSE(hook.IsKindOf(pName)) << pName;
}
