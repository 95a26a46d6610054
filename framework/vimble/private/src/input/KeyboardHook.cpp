#include "vimble/input/KeyboardHook.h"

namespace Vimble
{
KeyboardHook::KeyboardHook(KeyboardHook* pHook)
    : InteractiveDeviceHookBase(pHook)
{
    SetNextInterface(pHook);
    Hook(pHook);
}

const char* KeyboardHook::GetClassName() const
{
    return ms_ClassName;
}

bool KeyboardHook::IsKindOf(const char* className) const
{
    if (className != nullptr && Zar::StringCompare(className, ms_ClassName) == 0)
        return true;
    return InteractiveDeviceHookBase::IsKindOf(className);
}

bool KeyboardHook::IsKeyDown(KeyCode key) const
{
    return GetNextInterface()->IsKeyDown(key);
}

U8 KeyboardHook::GetKeyValue(KeyCode key) const
{
    return GetNextInterface()->GetKeyValue(key);
}

const char* KeyboardHook::GetText(KeyCode key)
{
    return GetNextInterface()->GetText(key);
}

const char* KeyboardHook::TranslateText(KeyCode key)
{
    return GetNextInterface()->TranslateText(key);
}

const WChar* KeyboardHook::GetTextW(KeyCode key)
{
    return GetNextInterface()->GetTextW(key);
}

bool KeyboardHook::SetLayout(U32 languageIndex)
{
    return GetNextInterface()->SetLayout(languageIndex);
}

U32 KeyboardHook::GetStateTag() const
{
    return GetNextInterface()->GetStateTag();
}

U8 KeyboardHook::ToNativeKey(KeyCode key) const
{
    return GetNextInterface()->ToNativeKey(key);
}

bool KeyboardHook::IsCapsLockOn() const
{
    return GetNextInterface()->IsCapsLockOn();
}

bool KeyboardHook::IsScrollLockOn() const
{
    return GetNextInterface()->IsScrollLockOn();
}

bool KeyboardHook::IsNumLockOn() const
{
    return GetNextInterface()->IsNumLockOn();
}

const KeyboardState* KeyboardHook::GetState() const
{
    return GetNextInterface()->GetState();
}
} // namespace Vimble
