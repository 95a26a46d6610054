#include "support/RecordingKeyboard.h"

#include <cstring>

using namespace Vimble;

namespace VimbleTest
{
RecordingKeyboard::RecordingKeyboard(const char* pName, CallLog* pLog)
    : m_Name(pName)
    , m_pLog(pLog ? pLog : &m_OwnLog)
{
}

void RecordingKeyboard::Log(const std::string& call) const
{
    m_pLog->push_back(m_Name + ":" + call);
}

bool RecordingKeyboard::IsKindOf(const char* className) const
{
    return (className && std::strcmp(className, ms_ClassName) == 0) || InteractiveDevice::IsKindOf(className);
}

void RecordingKeyboard::Reset()
{
    Log("Reset");
    std::memset(m_State.m_Keys, 0, sizeof m_State.m_Keys);
}

void RecordingKeyboard::Update(U32 stamp)
{
    Log("Update(" + std::to_string(stamp) + ")");
}

U32 RecordingKeyboard::PollConnection(U32 stamp)
{
    Log("PollConnection(" + std::to_string(stamp) + ")");
    return m_ConnectionFlags;
}

void RecordingKeyboard::SetID(U8 id)
{
    Log("SetID(" + std::to_string(id) + ")");
    m_Id = id;
}

bool RecordingKeyboard::IsKeyDown(KeyCode key) const
{
    Log("IsKeyDown(" + std::to_string(key) + ")");
    return m_State.m_Keys[key & 0xFF] != 0;
}

U8 RecordingKeyboard::GetKeyValue(KeyCode key) const
{
    Log("GetKeyValue(" + std::to_string(key) + ")");
    return m_State.m_Keys[key & 0xFF];
}

const char* RecordingKeyboard::GetText(KeyCode key)
{
    Log("GetText(" + std::to_string(key) + ")");
    return "a";
}

const char* RecordingKeyboard::TranslateText(KeyCode key)
{
    Log("TranslateText(" + std::to_string(key) + ")");
    return "a";
}

const WChar* RecordingKeyboard::GetTextW(KeyCode key)
{
    Log("GetTextW(" + std::to_string(key) + ")");
    return u"a";
}

bool RecordingKeyboard::SetLayout(U32 languageIndex)
{
    Log("SetLayout(" + std::to_string(languageIndex) + ")");
    return true;
}

U8 RecordingKeyboard::ToNativeKey(KeyCode key) const
{
    return static_cast<U8>(key);
}
} // namespace VimbleTest
