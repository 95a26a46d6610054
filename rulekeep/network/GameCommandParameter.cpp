#include "rulekeep/network/GameCommandParameter.h"

#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/network/GameCommandText.h"
#include "rulekeep/network/IGameCommandParameter.h"
#include "rulekeep/quill/Quill.h"
#include "vimble/core/Assert.h"
#include "vimble/string/Zar.h"

using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
constexpr const char* SourceFile = "network/gamecommand";
constexpr const char* EntityPrefix = "GameEntity";
constexpr const char* PositionPrefix = "Battleground";
constexpr const char* NullText = "(null)";

// The rest of text after prefix, or null when text does not start with it.
const char* AfterPrefix(const char* text, const char* prefix)
{
    const U32 length = Vimble::Zar::StringLength(prefix);
    return Vimble::Zar::StringCompareN(text, prefix, length) == 0 ? text + length : nullptr;
}

void CheckType(bool sameType, const char* condition)
{
    if (!sameType)
        Vimble::ReportAssert(condition, "", SourceFile, static_cast<U32>(__LINE__), 0);
}
} // namespace

GameCommandParameter::GameCommandParameter()
    : m_bUnresolved(false)
    , m_eType(Type_Invalid)
    , m_bBoolValue(false)
    , m_uUnsignedValue(0)
    , m_iSignedValue(0)
    , m_pPointerValue(nullptr)
    , m_bWellFormed(true)
{
}

GameCommandParameter::GameCommandParameter(const char* value)
    : GameCommandParameter(VimbleStringA(value))
{
}

GameCommandParameter::GameCommandParameter(const VimbleStringA& value)
    : GameCommandParameter()
{
    m_eType = Type_String;
    m_StringValue = value;
}

GameCommandParameter::GameCommandParameter(bool value)
    : GameCommandParameter()
{
    m_eType = Type_Boolean;
    m_bBoolValue = value;
}

GameCommandParameter::GameCommandParameter(U32 value)
    : GameCommandParameter()
{
    m_eType = Type_UnsignedInt;
    m_uUnsignedValue = value;
}

GameCommandParameter::GameCommandParameter(EPlayers value)
    : GameCommandParameter(static_cast<U32>(value))
{
}

GameCommandParameter::GameCommandParameter(S32 value)
    : GameCommandParameter()
{
    m_eType = Type_Int;
    m_iSignedValue = value;
}

GameCommandParameter::GameCommandParameter(const IGameCommandParameter* value)
    : GameCommandParameter()
{
    m_eType = Type_Pointer;
    m_pPointerValue = value;
}

GameCommandParameter::GameCommandParameter(Type type, const VimbleStringA& text)
    : GameCommandParameter()
{
    m_RawText = text;
    m_eType = type;
    switch (type)
    {
    case Type_String:
        m_StringValue = text;
        break;
    case Type_Boolean:
        m_bBoolValue = GameCommandText::Equals(text, "1");
        if (!m_bBoolValue && !GameCommandText::Equals(text, "0"))
        {
            m_bWellFormed = false;
            QUILL_ERROR(SourceFile, "Network error");
        }
        break;
    case Type_Pointer:
        m_bUnresolved = !GameCommandText::Equals(text, NullText);
        break;
    case Type_UnsignedInt:
        m_bWellFormed = GameCommandText::ReadNumber(text.CZar(), m_uUnsignedValue) == GameCommandText::Number_Read;
        break;
    case Type_Int:
        m_bWellFormed = GameCommandText::ReadNumber(text.CZar(), m_iSignedValue) == GameCommandText::Number_Read;
        break;
    default:
        m_bWellFormed = false;
        break;
    }
}

const VimbleStringA& GameCommandParameter::GetString() const
{
    CheckType(m_eType == Type_String, "GetType() == Type_String");
    return m_StringValue;
}

bool GameCommandParameter::GetBool() const
{
    CheckType(m_eType == Type_Boolean, "GetType() == Type_Boolean");
    return m_bBoolValue;
}

U32 GameCommandParameter::GetUnsignedInt() const
{
    CheckType(m_eType == Type_UnsignedInt, "GetType() == Type_UnsignedInt");
    return m_uUnsignedValue;
}

S32 GameCommandParameter::GetInt() const
{
    CheckType(m_eType == Type_Int, "GetType() == Type_Int");
    return m_iSignedValue;
}

const IGameCommandParameter* GameCommandParameter::GetPointer() const
{
    CheckType(m_eType == Type_Pointer, "GetType() == Type_Pointer");
    return Resolve(true);
}

const IGameCommandParameter* GameCommandParameter::FindPointer() const
{
    return Resolve(false);
}

const IGameCommandParameter* GameCommandParameter::Resolve(bool reportUnknownText) const
{
    if (!m_bUnresolved)
        return m_pPointerValue;
    const char* const text = m_RawText.CZar();
    U32 id = 0;
    if (const char* const entityID = AfterPrefix(text, EntityPrefix))
    {
        GameEntityManager* const entities = GameEntityManager::GetExisting();
        if (entities == nullptr || GameCommandText::ReadNumber(entityID, id) != GameCommandText::Number_Read)
            return nullptr;
        return entities->GetEntityFromUniqueID(id);
    }
    if (const char* const positionID = AfterPrefix(text, PositionPrefix))
    {
        Quill* const controller = Quill::GetExisting();
        if (controller == nullptr || GameCommandText::ReadNumber(positionID, id) != GameCommandText::Number_Read)
            return nullptr;
        return controller->GetBattleground()->GetPositionFromID(id);
    }
    if (reportUnknownText)
        QUILL_ERROR(SourceFile, "Implement me");
    return nullptr;
}

VimbleStringA GameCommandParameter::ToToken() const
{
    VimbleStringA token;
    switch (m_eType)
    {
    case Type_String:
        token = VimbleStringA("S") + m_StringValue;
        break;
    case Type_Boolean:
        token = VimbleStringA(m_bBoolValue ? "B1" : "B0");
        break;
    case Type_Pointer:
    {
        const IGameCommandParameter* const pointer = Resolve(false);
        token = VimbleStringA("P");
        if (pointer != nullptr)
            token += pointer->ToString();
        else
            token += m_bUnresolved ? m_RawText : VimbleStringA(NullText);
        break;
    }
    case Type_UnsignedInt:
        token.Format("U%u", m_uUnsignedValue);
        break;
    case Type_Int:
        token.Format("I%i", m_iSignedValue);
        break;
    default:
        QUILL_ERROR(SourceFile, "Implement me");
        return VimbleStringA();
    }
    return GameCommandText::EscapeToken(token);
}
