#include "rulekeep/network/GenericGameCommand.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommandText.h"

using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
constexpr const char* SourceFile = "network/gamecommand";

// The largest click kind: a position (1), a card (2) and an option (4).
constexpr U32 AllButtonClicks = 7;

GameCommandParameter::Type TypeOfLetter(char letter)
{
    switch (letter)
    {
    case 'B':
        return GameCommandParameter::Type_Boolean;
    case 'I':
        return GameCommandParameter::Type_Int;
    case 'P':
        return GameCommandParameter::Type_Pointer;
    case 'S':
        return GameCommandParameter::Type_String;
    case 'U':
        return GameCommandParameter::Type_UnsignedInt;
    default:
        return GameCommandParameter::Type_Invalid;
    }
}

// A pointer parameter that names no object, or names an existing Object.
template <class Object> bool NamesNothingOr(const GameCommandParameter& parameter)
{
    const IGameCommandParameter* const object = parameter.FindPointer();
    return object != nullptr ? dynamic_cast<const Object*>(object) != nullptr : parameter.NamesNoObject();
}
} // namespace

GenericGameCommand::GenericGameCommand()
    : GameCommand(GC_Generic)
    , m_pCard(nullptr)
    , m_ePlayer(Player_Invalid)
{
}

GenericGameCommand::GenericGameCommand(const VimbleStringA& parameterText)
    : GenericGameCommand()
{
    ParseParameters(parameterText);
}

GenericGameCommand::~GenericGameCommand() = default;

VimbleStringA GenericGameCommand::ToString() const
{
    Vector<VimbleStringA> parts;
    parts.PushBack(VimbleStringA("GENERIC"));
    for (U32 index = 0; index < m_Parameters.Size(); ++index)
    {
        parts.PushBack(VimbleStringA(" "));
        parts.PushBack(m_Parameters[index].ToToken());
    }
    parts.PushBack(VimbleStringA("\n"));
    return GameCommandText::Concatenate(parts);
}

GameCommandResult GenericGameCommand::Execute()
{
    return ExecutionNotBuilt();
}

GameCommand* GenericGameCommand::Duplicate() const
{
    GenericGameCommand* const copy = QUILL_NEW(GenericGameCommand);
    if (copy != nullptr)
        copy->m_Parameters = m_Parameters;
    return copy;
}

void GenericGameCommand::ParseParameters(const VimbleStringA& parameterText)
{
    m_Parameters.Clear();
    const char* const text = parameterText.CZar();
    const U32 length = parameterText.Length();
    U32 position = 0;
    while (position < length)
    {
        const GameCommandParameter::Type type = TypeOfLetter(text[position]);
        if (type == GameCommandParameter::Type_Invalid)
            QUILL_ERROR(SourceFile, "Implement me");
        // The token ends at the first blank that no '/' escapes.
        const U32 start = position + 1;
        U32 end = start;
        while (end < length && text[end] != ' ')
            end += text[end] == '/' ? 2 : 1;
        end = end < length ? end : length;
        AddParameter(
            GameCommandParameter(type, GameCommandText::UnescapeToken(VimbleStringA(text + start, end - start))));
        // A blank alone after the last token ends the list.
        if (end == length || length - start < 2)
            break;
        position = end + 1;
    }
}

GenericGameCommand::Kind GenericGameCommand::GetKind() const
{
    if (m_Parameters.IsEmpty() || m_Parameters[0].GetType() != GameCommandParameter::Type_String)
        return Kind_Invalid;
    const VimbleStringA& name = m_Parameters[0].GetString();
    if (GameCommandText::Equals(name, "Action") && m_Parameters.Size() == ActionParameterCount)
        return Kind_Action;
    if (GameCommandText::Equals(name, "ClickInfo") && m_Parameters.Size() == ClickInfoParameterCount)
        return Kind_ClickInfo;
    return Kind_Invalid;
}

bool GenericGameCommand::CheckParameters() const
{
    const Kind kind = GetKind();
    if (kind == Kind_Invalid)
        return false;
    for (U32 index = 0; index < m_Parameters.Size(); ++index)
    {
        if (!m_Parameters[index].IsWellFormed())
            return Refuse("a parameter holds no value of its kind");
    }
    const GameCommandParameter& player = m_Parameters[1];
    if (player.GetType() != GameCommandParameter::Type_UnsignedInt)
        return Refuse("the player is not an unsigned number");
    if (player.GetUnsignedInt() != Player_1 && player.GetUnsignedInt() != Player_2)
        return Refuse("no such player");
    if (kind == Kind_Action)
    {
        return m_Parameters[2].GetType() == GameCommandParameter::Type_String || Refuse("the action is not a text");
    }
    return CheckButton(2) && CheckButton(7);
}

bool GenericGameCommand::CheckButton(U32 first) const
{
    const GameCommandParameter& clicked = m_Parameters[first];
    const GameCommandParameter& clickKind = m_Parameters[first + 1];
    const GameCommandParameter& position = m_Parameters[first + 2];
    const GameCommandParameter& card = m_Parameters[first + 3];
    const GameCommandParameter& option = m_Parameters[first + 4];
    if (clicked.GetType() != GameCommandParameter::Type_Boolean ||
        clickKind.GetType() != GameCommandParameter::Type_UnsignedInt ||
        position.GetType() != GameCommandParameter::Type_Pointer ||
        card.GetType() != GameCommandParameter::Type_Pointer || option.GetType() != GameCommandParameter::Type_Int)
        return Refuse("a button's parameter has another type");
    if (clickKind.GetUnsignedInt() > AllButtonClicks)
        return Refuse("unknown click kind");
    if (!NamesNothingOr<BattlegroundPosition>(position))
        return Refuse("the position is not a board position");
    if (!NamesNothingOr<Card>(card))
        return Refuse("the card is not a card");
    return true;
}

bool GenericGameCommand::Refuse(const char* reason) const
{
    GameCommandText::RefuseLine(reason, ToString().CZar());
    return false;
}
