// Test helper: a keyboard device that answers from its own key state and
// records, in a log it may share with hooks, every call that reaches it
// ("Keyboard:Update(3)"). Its connection flags and identifier are the test's
// to set.
#pragma once

#include "vimble/input/InteractiveDevice.h"
#include "vimble/input/KeyboardInterface.h"
#include "vimble/input/KeyboardState.h"

#include <string>
#include <vector>

namespace VimbleTest
{
using CallLog = std::vector<std::string>;

class RecordingKeyboard : public Vimble::InteractiveDevice, public Vimble::KeyboardInterface
{
public:
    static constexpr const char* ms_ClassName = "Keyboard";

    // Calls are appended to pLog (an own log when null), prefixed "name:".
    explicit RecordingKeyboard(const char* pName = "Keyboard", CallLog* pLog = nullptr);

    const CallLog& Calls() const { return *m_pLog; }
    void ClearCalls() { m_pLog->clear(); }
    void SetConnected(bool connected) { m_Connected = connected; }
    // What the next PollConnection answers.
    void SetConnectionFlags(Vimble::U32 flags) { m_ConnectionFlags = flags; }
    void PressKey(Vimble::U8 key) { m_State.m_Keys[key] = 0x80; }

    const char* GetClassName() const override { return ms_ClassName; }
    bool IsKindOf(const char* className) const override;
    using InteractiveDevice::IsKindOf;
    Vimble::U8 GetID() const override { return m_Id; }
    bool IsConnected() const override { return m_Connected; }
    void Reset() override;
    void Update(Vimble::U32 stamp) override;
    Vimble::U32 PollConnection(Vimble::U32 stamp) override;
    void SetID(Vimble::U8 id) override;

    bool IsKeyDown(Vimble::KeyCode key) const override;
    Vimble::U8 GetKeyValue(Vimble::KeyCode key) const override;
    const char* GetText(Vimble::KeyCode key) override;
    const char* TranslateText(Vimble::KeyCode key) override;
    const Vimble::WChar* GetTextW(Vimble::KeyCode key) override;
    bool SetLayout(Vimble::U32 languageIndex) override;
    Vimble::U32 GetStateTag() const override { return m_State.m_Tag; }
    Vimble::U8 ToNativeKey(Vimble::KeyCode key) const override;
    bool IsCapsLockOn() const override { return true; }
    bool IsScrollLockOn() const override { return false; }
    bool IsNumLockOn() const override { return true; }
    const Vimble::KeyboardState* GetState() const override { return &m_State; }

private:
    void Log(const std::string& call) const;

    std::string m_Name;
    CallLog m_OwnLog;
    CallLog* m_pLog;
    Vimble::U8 m_Id = UNREGISTERED_DEVICE;
    bool m_Connected = true;
    Vimble::U32 m_ConnectionFlags = CONNECTION_CONNECTED;
    Vimble::KeyboardState m_State;
};
} // namespace VimbleTest
