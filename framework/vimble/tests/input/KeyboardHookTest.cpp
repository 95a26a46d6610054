#include "vimble/input/KeyboardHook.h"

#include "support/RecordingKeyboard.h"

#include <gtest/gtest.h>

using namespace Vimble;
using VimbleTest::CallLog;
using VimbleTest::RecordingKeyboard;

TEST(KeyboardHookTest, PassesEveryKeyboardOperationToTheKeyboardBelow)
{
    RecordingKeyboard keyboard;
    keyboard.PressKey(4);
    KeyboardHook lower(&keyboard);
    KeyboardHook hook(&lower);

    EXPECT_TRUE(hook.IsKeyDown(4));
    EXPECT_FALSE(hook.IsKeyDown(5));
    EXPECT_EQ(hook.GetKeyValue(4), 0x80);
    EXPECT_STREQ(hook.GetText(4), "a");
    EXPECT_STREQ(hook.TranslateText(4), "a");
    EXPECT_EQ(hook.GetTextW(4)[0], u'a');
    EXPECT_TRUE(hook.SetLayout(2));
    EXPECT_EQ(hook.GetStateTag(), KeyboardState::Tag);
    EXPECT_EQ(hook.ToNativeKey(0x1E), 0x1E);
    EXPECT_TRUE(hook.IsCapsLockOn());
    EXPECT_FALSE(hook.IsScrollLockOn());
    EXPECT_TRUE(hook.IsNumLockOn());
    EXPECT_EQ(hook.GetState(), keyboard.GetState());
    EXPECT_EQ(keyboard.Calls(), (CallLog{"Keyboard:IsKeyDown(4)", "Keyboard:IsKeyDown(5)", "Keyboard:GetKeyValue(4)",
                                         "Keyboard:GetText(4)", "Keyboard:TranslateText(4)", "Keyboard:GetTextW(4)",
                                         "Keyboard:SetLayout(2)"}));

    // Device operations reach the keyboard too.
    keyboard.ClearCalls();
    hook.Reset();
    hook.Update(3);
    EXPECT_EQ(hook.PollConnection(3), InteractiveDevice::CONNECTION_CONNECTED);
    EXPECT_EQ(keyboard.Calls(), (CallLog{"Keyboard:Reset", "Keyboard:Update(3)", "Keyboard:PollConnection(3)"}));
}

TEST(KeyboardHookTest, IsAKindOfItsClassAndItsBasesOnly)
{
    struct Case
    {
        const char* className;
        bool isKind;
    };
    const Case cases[] = {
        {"KeyboardHook", true},
        {"InteractiveDeviceHookBase", true},
        {"InteractiveDeviceHook", true},
        {"InteractiveDevice", true},
        {"Keyboard", false},
        {"MouseHook", false},
        {"keyboardhook", false},
        {"", false},
        {nullptr, false},
    };
    RecordingKeyboard keyboard;
    KeyboardHook hook(&keyboard);
    EXPECT_STREQ(hook.GetClassName(), "KeyboardHook");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className ? c.className : "null");
        EXPECT_EQ(hook.IsKindOf(c.className), c.isKind);
    }
    EXPECT_TRUE(hook.IsKindOf<InteractiveDeviceHook>());
    EXPECT_TRUE(hook.IsKindOf<KeyboardHook>());
    EXPECT_FALSE(hook.IsKindOf<RecordingKeyboard>());
    EXPECT_TRUE(keyboard.IsKindOf<InteractiveDevice>());
    EXPECT_FALSE(keyboard.IsKindOf<InteractiveDeviceHook>());
}
