// Player's input: the action grammar of the host's clicks and the handling of
// one click (the [Input] part of Player.h).
#include "rulekeep/player/Player.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/entity/GameEntityManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/missions/Mission.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/network/GameCommandText.h"
#include "rulekeep/network/GameNetwork.h"
#include "rulekeep/network/GenericGameCommand.h"
#include "rulekeep/player/ClickInfo.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "rulekeep/typesdef/TargetInfo.h"

#include <cstring>

using Vimble::F32;
using Vimble::S32;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
// Where the arrow of a previewed option points: x from 0.43 to 0.33 at
// y = 0.25 + 0.06 x option.
constexpr F32 OptionArrowFromX = 0.43f;
constexpr F32 OptionArrowToX = 0.33f;
constexpr F32 OptionArrowTop = 0.25f;
constexpr F32 OptionArrowStep = 0.06f;

Mission* ActiveEncounter()
{
    const MissionManager* const missions = MissionManager::GetExisting();
    return missions ? missions->GetActiveEncounter() : nullptr;
}

// "(<column>,<line>)" at the start of text, as "(%u,%u)" reads it.
bool ReadCell(const char* text, U32& column, U32& line)
{
    if (*text != '(')
        return false;
    const char* const comma = std::strchr(text, ',');
    if (comma == nullptr)
        return false;
    const VimbleStringA first(text + 1, static_cast<U32>(comma - text - 1));
    return GameCommandText::ReadNumber(first.CZar(), column) == GameCommandText::Number_Read &&
           GameCommandText::ReadNumber(comma + 1, line) == GameCommandText::Number_Read;
}
} // namespace

void Player::HandleInputClick(bool leftButton, const Card* card, const BattlegroundPosition* position, S32 option)
{
    // A right click is never sent from here.
    if (!leftButton)
        return;
    if (card == nullptr && position == nullptr && option == ButtonClickContext::NoOption)
        return;
    VimbleStringA action("click");
    VimbleStringA part;
    if (card != nullptr)
    {
        part.Format(" c%u", card->GetUniqueID());
        action += part;
    }
    if (position != nullptr)
    {
        const TutorialManager* const tutorials = TutorialManager::GetExisting();
        if (tutorials != nullptr && tutorials->IsBattlegroundBlocked())
            return;
        part.Format(" b(%d,%d)", position->GetColumn(), position->GetLine());
        action += part;
    }
    if (option != ButtonClickContext::NoOption)
    {
        part.Format(" o%d", option);
        action += part;
    }
    Quill_HandleAction(action.CZar(), card);
}

void Player::HandleAction(const char* action, const Card* card)
{
    GenericGameCommand command;
    command.AddParameter("Action");
    command.AddParameter(m_ePlayer);
    command.AddParameter(action);
    command.SetCard(card);
    if (GameNetwork* const network = GameNetwork::Instance())
        network->AddCommand(&command, false);
}

const Card* Player::HandleActionImpl(const VimbleStringA& action)
{
    Vector<VimbleStringA> tokens;
    GameCommandText::SplitFields(action, tokens);
    ClickInfo click;
    ButtonClickInfo* button = nullptr;
    if (GameCommandText::Equals(tokens[0], "click"))
        button = &click.GetLeftButton();
    else if (GameCommandText::Equals(tokens[0], "rclick"))
    {
        button = &click.GetRightButton();
        button->SetClicked(true);
    }
    Quill* const controller = Quill::Instance();
    GameEntityManager* const entities = GameEntityManager::Instance();
    Card* namedCard = nullptr;
    bool refused = button == nullptr;
    for (U32 index = 1; index < tokens.Size() && !refused; ++index)
    {
        const VimbleStringA& token = tokens[index];
        const char* const value = token.CZar() + 1;
        refused = token.Length() < 2;
        if (refused)
            break;
        U32 number = 0;
        switch (token[0])
        {
        case 'c':
        {
            // The id must name a card: a zone, a player or a position is no
            // card, whatever the line says.
            GameEntity* const entity =
                GameCommandText::ReadNumber(value, number) == GameCommandText::Number_Read && entities
                    ? entities->GetEntityFromUniqueID(number)
                    : nullptr;
            namedCard = dynamic_cast<Card*>(entity);
            refused = namedCard == nullptr;
            if (!refused)
                button->SetCard(namedCard);
            break;
        }
        case 'b':
        {
            U32 column = 0;
            U32 line = 0;
            BattlegroundPosition* const position =
                ReadCell(value, column, line) && controller
                    ? controller->GetBattleground()->GetAbsoluteBattlegroundPosition(static_cast<S32>(line),
                                                                                      static_cast<S32>(column))
                    : nullptr;
            refused = position == nullptr;
            if (!refused)
                button->SetBattlegroundPosition(position);
            break;
        }
        case 'o':
        {
            S32 option = 0;
            refused = GameCommandText::ReadNumber(value, option) != GameCommandText::Number_Read;
            if (!refused)
                button->SetOption(option);
            break;
        }
        default:
            refused = true;
            break;
        }
    }
    if (!refused)
        HandleInputImpl(click);
    return namedCard;
}

void Player::HandleInputImpl(const ClickInfo& click)
{
    Quill* const controller = Quill::Instance();
    QuillCallbackHandler* const host = controller->GetCallbackHandler();
    TutorialManager* const tutorials = TutorialManager::GetExisting();
    const ButtonClickContext& left = click.GetLeftButton().GetButtonClickContext();
    Card* const card = left.GetCard();
    BattlegroundPosition* const position = left.GetBattlegroundPosition();
    const S32 option = left.GetOption();
    const bool optionOnly = left.GetButtonClick() == ButtonClickContext::ButtonClick_Option;

    if (tutorials != nullptr && tutorials->IsPreviewing())
    {
        tutorials->SetPreviewedClick(click);
        m_iForcedOption = option;
        const Mission* const encounter = ActiveEncounter();
        if (encounter != nullptr && encounter->GetAutomaticPreview())
        {
            if (optionOnly)
            {
                const F32 y = static_cast<F32>(option) * OptionArrowStep + OptionArrowTop;
                tutorials->AddArrow(OptionArrowFromX, y, OptionArrowToX, y);
            }
            else
                host->OnItemPreview(card, position, option);
        }
        return;
    }
    if (tutorials != nullptr && tutorials->IsAwaitingNextPhase())
        return;
    if (tutorials != nullptr && tutorials->IsAwaitingClick())
    {
        if (!tutorials->IsPreviewedClick(click) && !optionOnly)
            return;
        tutorials->SetAwaitingClick(false);
        tutorials->ClearHelpers();
        controller->HandleAction("tutorialack", nullptr);
        if (Mission* const encounter = ActiveEncounter())
            encounter->UpdateTutorial();
        host->OnScriptedActionResolved(&click);
    }

    if (card != nullptr)
        GameplayReport::Trace("Player_%d Input: Card=%s\r\n", m_ePlayer + 1, card->GetDisplayName().CZar());
    if (position != nullptr)
        GameplayReport::Trace("Player_%d Input: BattlegroundPos=Col:%d,Row:%d\r\n", m_ePlayer + 1,
                              position->GetColumn(), position->GetLine());
    if (option >= 0)
        GameplayReport::Trace("Player_%d Input: Option=%d\r\n", m_ePlayer + 1, option);

    PlayerTransaction* transaction = GetCurrentTransaction();
    if (transaction != nullptr && transaction->IsWaitingForInput())
    {
        if (card != nullptr && (transaction->IsValidInput(card) || transaction->IsValidInput(position)) &&
            !transaction->MustConfirm())
            card->SetSelected(true);
        const bool accepted = transaction->AddInput(card, position, option, false);
        DoTransactions();
        if (accepted)
            return;
    }
    else if (card != nullptr && card->GetPlayability(m_ePlayer))
    {
        const Cards::Type type = card->GetType();
        const bool anyPhase = type == Cards::Type_Hero || type == Cards::Type_Spell || type == Cards::Type_Fortune ||
                              type == Cards::Type_Event || type == Cards::Type_Building;
        if (anyPhase || (type == Cards::Type_Creature && m_ePhase == PlayerPhase_Action))
            PutCardInTransaction(card);
    }

    const ButtonClickInfo& right = click.GetRightButton();
    transaction = GetCurrentTransaction();
    if (right.IsClicked() && transaction != nullptr)
    {
        if (right.GetButtonClickContext().GetOption() == 1)
        {
            // The forced end changes how the stack is worked: the other side
            // must hear of it even when nothing else changes.
            if (!m_bEndTurnForced)
                controller->SetStateChanged();
            SetForceEndTurn(true);
            DoTransactions();
        }
        else if (transaction->IsCancelable())
        {
            if (transaction->IsTriggered() && transaction->HaveInputDone())
            {
                RestartTransaction();
                DoTransactions();
            }
            else
                CancelTransaction();
        }
        else if (transaction->HaveInputDone())
        {
            controller->SetStateChanged();
            if (TargetInfo* const step = transaction->GetCurrentTargetInfo())
                step->ClearInput();
            DoTransactions();
        }
    }
    controller->Update();
}
