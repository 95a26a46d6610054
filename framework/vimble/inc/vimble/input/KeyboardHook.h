// A keyboard in front of another keyboard: every keyboard operation is passed,
// unchanged, to the keyboard below it (the keyboard itself or the next hook of
// the chain). Filters such as the time-filtered keyboard derive from it and
// override what they change. Input thread only.
#pragma once

#include "vimble/input/InteractiveDeviceHookBase.h"
#include "vimble/input/KeyboardInterface.h"

namespace Vimble
{
class KeyboardHook : public InteractiveDeviceHookBase<KeyboardInterface>
{
public:
    static constexpr const char* ms_ClassName = "KeyboardHook";

    // Over a keyboard: it becomes the keyboard's active device when the
    // keyboard is registered.
    template <HookableDevice<KeyboardInterface> Keyboard>
    explicit KeyboardHook(Keyboard* pKeyboard)
        : InteractiveDeviceHookBase(pKeyboard)
    {
        AttachToDevice(pKeyboard);
    }
    // Directly above another keyboard hook, in its chain.
    explicit KeyboardHook(KeyboardHook* pHook);

    const char* GetClassName() const override;
    bool IsKindOf(const char* className) const override;
    using InteractiveDeviceHookBase::IsKindOf;

    bool IsKeyDown(KeyCode key) const override;
    U8 GetKeyValue(KeyCode key) const override;
    const char* GetText(KeyCode key) override;
    const char* TranslateText(KeyCode key) override;
    const WChar* GetTextW(KeyCode key) override;
    bool SetLayout(U32 languageIndex) override;
    U32 GetStateTag() const override;
    U8 ToNativeKey(KeyCode key) const override;
    bool IsCapsLockOn() const override;
    bool IsScrollLockOn() const override;
    bool IsNumLockOn() const override;
    const KeyboardState* GetState() const override;
};
} // namespace Vimble
