// What every keyboard and keyboard hook offers: key states by key code (USB
// HID keyboard usage), the text a key produces, the lock keys and the state
// record. An interface without data; a keyboard class derives from it and from
// InteractiveDevice. Input thread only.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
struct KeyboardState;

// USB HID usage of the Keyboard/Keypad page (0-255); all bits set asks the
// text operations for the characters typed since the last such call.
using KeyCode = U32;

class KeyboardInterface
{
public:
    // Operations in their table order.
    virtual bool IsKeyDown(KeyCode key) const = 0;
    virtual U8 GetKeyValue(KeyCode key) const = 0;
    virtual const char* GetText(KeyCode key) = 0;
    virtual const char* TranslateText(KeyCode key) = 0;
    virtual const WChar* GetTextW(KeyCode key) = 0;
    // Activates the keyboard layout of a language.
    virtual bool SetLayout(U32 languageIndex) = 0;
    virtual U32 GetStateTag() const = 0;
    virtual ~KeyboardInterface() = default;
    // The index of the key in the state record.
    virtual U8 ToNativeKey(KeyCode key) const = 0;
    virtual bool IsCapsLockOn() const = 0;
    virtual bool IsScrollLockOn() const = 0;
    virtual bool IsNumLockOn() const = 0;
    virtual const KeyboardState* GetState() const = 0;

protected:
    KeyboardInterface() = default;
    KeyboardInterface(const KeyboardInterface&) = default;
    KeyboardInterface& operator=(const KeyboardInterface&) = default;
};
} // namespace Vimble
