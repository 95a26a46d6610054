#include "rulekeep/network/GenericGameCommand.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/network/GameCommandText.h"
#include "rulekeep/player/ClickInfo.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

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
    QUILL_PROFILE_POINT("GenericGameCommand::Execute");
    const Kind kind = GetKind();
    if (kind == Kind_Invalid)
    {
        QUILL_ERROR(SourceFile, "Invalid GenericGameCommand");
        return GameCommandResult(false, false);
    }
    // A list of a known kind whose values do not fit was refused with a
    // warning; it changes nothing.
    if (!CheckParameters())
        return GameCommandResult(false, false);
    return kind == Kind_Action ? ExecuteAction() : ExecuteClickInfo();
}

GameCommandResult GenericGameCommand::ExecuteAction()
{
    Quill* const controller = Quill::Instance();
    Player* const player =
        controller ? controller->GetPlayer(static_cast<EPlayers>(m_Parameters[1].GetUnsignedInt())) : nullptr;
    if (!player)
        return GameCommandResult(false, false);
    m_ePlayer = player->GetPlayerID();
    m_pCard = player->HandleActionImpl(m_Parameters[2].GetString());
    const bool changed = controller->HasStateChanged();
    if (changed)
    {
        controller->SetCurrentCommandId(controller->GetCurrentCommandId() + 1);
        if (GameEntityManager* const entities = GameEntityManager::Instance())
            entities->OnScriptedCommandExecution(controller->GetCurrentCommandId());
    }
    return GameCommandResult(true, changed);
}

GameCommandResult GenericGameCommand::ExecuteClickInfo()
{
    Quill* const controller = Quill::Instance();
    Player* const player =
        controller ? controller->GetPlayer(static_cast<EPlayers>(m_Parameters[1].GetUnsignedInt())) : nullptr;
    if (!player)
        return GameCommandResult(false, false);
    player->HandleInputImpl(GetClickInfo());
    return GameCommandResult(true, controller->HasStateChanged());
}

void GenericGameCommand::AddParameter(const ButtonClickContext& context)
{
    AddParameter(context.GetButtonClick());
    AddParameter(static_cast<const IGameCommandParameter*>(context.GetBattlegroundPosition()));
    AddParameter(static_cast<const IGameCommandParameter*>(context.GetCard()));
    AddParameter(context.GetOption());
}

void GenericGameCommand::AddParameter(const ButtonClickInfo& button)
{
    AddParameter(button.IsClicked());
    AddParameter(button.GetButtonClickContext());
}

void GenericGameCommand::AddParameter(const ClickInfo& click)
{
    AddParameter(click.GetLeftButton());
    AddParameter(click.GetRightButton());
}

ClickInfo GenericGameCommand::GetClickInfo() const
{
    ClickInfo click;
    if (GetKind() == Kind_ClickInfo)
    {
        click.GetLeftButton() = GetButton(2);
        click.GetRightButton() = GetButton(7);
    }
    return click;
}

ButtonClickInfo GenericGameCommand::GetButton(U32 first) const
{
    // The objects are the duel's own: a position of the board, a card.
    BattlegroundPosition* const position = const_cast<BattlegroundPosition*>(
        dynamic_cast<const BattlegroundPosition*>(m_Parameters[first + 2].FindPointer()));
    Card* const card = const_cast<Card*>(dynamic_cast<const Card*>(m_Parameters[first + 3].FindPointer()));
    const ButtonClickContext context(
        card, position, m_Parameters[first + 4].GetInt(),
        static_cast<ButtonClickContext::ButtonClick_Enum>(m_Parameters[first + 1].GetUnsignedInt()));
    return ButtonClickInfo(context, m_Parameters[first].GetBool());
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
