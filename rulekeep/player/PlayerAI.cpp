// Player: the computer player. A computer side makes at most one decision per
// waiting period: an input for its open transaction (a confirmation, a card of
// a zone in choose-card mode, its hero's option, a target from the scores of
// the transaction's card) or a card to play (its hero, the best of its hand or
// of the board), else the end of its turn. The decision leaves as a
// "ClickInfo" command or "nextphase", so it is executed like a human click.
// The scores are the entities' own (GameEntity::EvaluateUtility). Rules thread.
#include "rulekeep/player/Player.h"

#include "rulekeep/card/Card.h"
#include "rulekeep/card/CardHero.h"
#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/Hand.h"
#include "rulekeep/card/cardscontainer/battleground/Battleground.h"
#include "rulekeep/dllsupport/QuillClock.h"
#include "rulekeep/entity/DecisionValue.h"
#include "rulekeep/network/GameNetwork.h"
#include "rulekeep/network/GenericGameCommand.h"
#include "rulekeep/player/ClickInfo.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "rulekeep/typesdef/Effect.h"
#include "rulekeep/typesdef/TargetInfo.h"
#include "rulekeep/typesdef/TransactionTargetInfoData.h"
#include "vimble/string/Zar.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
// The wait after each decision and at the start of each turn: [1000, 1500) ms.
constexpr S32 AIDelayLow = 1000;
constexpr S32 AIDelayHigh = 1500;

bool HasName(const Card& card, const char* name)
{
    return Vimble::Zar::StringCompare(card.GetName().CZar(), name, Vimble::Zar::CaseInsensitivePolicy{}) == 0;
}

bool IsOptionCard(const Card* card)
{
    if (card == nullptr)
        return false;
    for (const char* const name : Player::AIOptionCards)
    {
        if (HasName(*card, name))
            return true;
    }
    return false;
}

// A card of that name stands on the board, on either side.
bool IsOnBoard(const char* name)
{
    Battleground* const board = Quill::GetCurrentBattleground();
    return board != nullptr && board->FindCard(Vimble::VimbleStringA(name)) != nullptr;
}
} // namespace

// A decision of the computer player: what its click designates.
struct Player::AIDecision
{
    Card* m_pCard = nullptr;
    BattlegroundPosition* m_pPosition = nullptr;
    S32 m_iOption = -1;
};

namespace
{
bool IsEmpty(const Player::AIDecision& decision)
{
    return decision.m_pCard == nullptr && decision.m_pPosition == nullptr && decision.m_iOption < 0;
}
} // namespace

bool Player::IsAIReady() const
{
    return Now() - m_uAITimerStart > m_uAIDelay;
}

void Player::RestartAITimer()
{
    m_uAITimerStart = Now();
    if (RandomGenerator* const random = RandomGenerator::Instance())
        m_uAIDelay = static_cast<U32>(random->RandInt(AIDelayLow, AIDelayHigh));
}

void Player::ProcessAI()
{
    const TutorialManager* const tutorials = TutorialManager::GetExisting();
    if (!m_bAI || m_ePhase == PlayerPhase_OtherPlayersTurn || (tutorials && tutorials->GetScriptedMode()) ||
        !IsAIReady())
        return;
    Quill* const controller = Quill::Instance();
    PlayerTransaction* const transaction = GetCurrentTransaction();
    Card* const entity = transaction != nullptr ? transaction->GetCard() : nullptr;
    AIDecision decision;
    if (transaction != nullptr)
    {
        if (!ChooseTransactionInput(*transaction, decision))
            return;
        controller->SetProcessingAI(false);
        if (IsEmpty(decision) && !transaction->IsCancelable())
            ChooseForcedInput(*transaction, decision);
    }
    else
        decision.m_pCard = ChooseCardToPlay();

    bool decided = !IsEmpty(decision);
    if (!decided && entity != nullptr)
    {
        // An empty click; the card is left out of the scores until the
        // side's next turn.
        decided = true;
        entity->SetDirtyAI(true);
    }
    if (transaction != nullptr && IsEmpty(decision) && transaction->IsCancelable())
    {
        CancelTransaction();
        controller->Update();
        return;
    }
    ClickInfo click;
    if (decided)
    {
        ButtonClickInfo& left = click.GetLeftButton();
        left.SetClicked(true);
        left.SetDecision(decision.m_pCard, decision.m_pPosition, decision.m_iOption);
    }
    AiDecisionCallback(&click, !decided);
}

bool Player::ChooseTransactionInput(PlayerTransaction& transaction, AIDecision& decision)
{
    TargetInfo* const step = transaction.GetCurrentTargetInfo();
    const TransactionTargetInfoData& data = transaction.GetTargetInfoData();
    Card* const entity = transaction.GetCard();
    bool byTarget = step != nullptr;
    if (transaction.MustConfirm())
    {
        decision.m_iOption = 0;
        return true;
    }
    if (const CardHolder* const zone = Quill::Instance()->GetChooseCardModeHolder())
    {
        CardVector offered;
        const CardVector& shown = zone->GetCurrentCards();
        for (U32 index = 0; index < shown.Size(); ++index)
        {
            if (transaction.IsValidInput(shown[index]))
                offered.AddCard(shown[index]);
        }
        if (!offered.IsEmpty())
        {
            const S32 count = static_cast<S32>(offered.Size());
            decision.m_pCard = offered[static_cast<U32>(RandomGenerator::Instance()->RandInt(0, count))];
        }
        return true;
    }
    if (step == nullptr)
        return true;
    if (IsOptionCard(step->GetCard()) && step->IsValidInput(0))
    {
        decision.m_iOption = 0;
        return true;
    }
    if (entity != nullptr && entity->GetType() == Cards::Type_Hero)
    {
        if (entity->GetLastOption() < 0)
        {
            // The hero sends its own choice.
            byTarget = false;
            if (entity->ProcessAI(*step))
                return false;
        }
        else if (step->GetCurrentNumberOfTarget() == 0)
            step->ProcessAI(data);
    }
    if (byTarget)
        ChooseTarget(*step, data, entity, decision);
    return true;
}

void Player::ChooseTarget(const TargetInfo& step, const TransactionTargetInfoData& data, Card* entity,
                          AIDecision& decision) const
{
    if (step.GetCurrentNumberOfTarget() > 0)
    {
        // The rest of the step's inputs as the step would make them; a card
        // of the player its effect favours.
        TargetInfo generated(step);
        generated.AutoGenerateInput(data, false);
        const EPlayers favoured = step.GetEffects().GetBeneficiary(step.GetPlayerFromTargetSide(step.GetTargetSide()));
        const CardVector& cards = generated.GetCardInputs();
        const Card* const firstUnit = cards.IsEmpty() ? nullptr : cards[0]->GetUnitCard();
        for (U32 index = 0; index < cards.Size() && decision.m_pCard == nullptr; ++index)
        {
            if (cards[index] != firstUnit && cards[index]->GetController() == favoured)
                decision.m_pCard = cards[index];
        }
        const Vector<BattlegroundPosition*>& positions = generated.GetBattlegroundPosInputs();
        if (!positions.IsEmpty())
            decision.m_pPosition = positions[0];
        return;
    }
    if (entity == nullptr)
        return;
    decision.m_pCard = const_cast<Card*>(entity->GetBestDecisionCard());
    decision.m_pPosition = entity->GetBestDecisionPos();
    if (decision.m_pCard == entity && entity->GetType() == Cards::Type_Hero)
    {
        decision.m_pCard = nullptr;
        return;
    }
    if (step.IsValidInput(decision.m_pCard, m_ePlayer) || step.IsValidInput(decision.m_pPosition))
        return;
    decision = AIDecision();
    const GameEntity::DecisionSet& decisions = entity->GetBestDecisionList();
    for (auto it = decisions.Begin(); it != decisions.End() && IsEmpty(decision); ++it)
    {
        const DecisionValue& candidate = **it;
        if (candidate.m_fValue <= 0.0f)
            continue;
        if (step.IsValidInput(candidate.m_pPosition))
            decision.m_pPosition = candidate.m_pPosition;
        else if (step.IsValidInput(candidate.m_pCard, m_ePlayer))
            decision.m_pCard = candidate.m_pCard;
    }
}

void Player::ChooseForcedInput(PlayerTransaction& transaction, AIDecision& decision) const
{
    const TargetInfo* const step = transaction.GetCurrentTargetInfo();
    if (step == nullptr)
        return;
    TargetInfo forced(*step);
    forced.AutoGenerateInput(transaction.GetTargetInfoData(), true);
    if (!forced.GetCardInputs().IsEmpty())
        decision.m_pCard = forced.GetCardInputs()[0];
    else if (!forced.GetBattlegroundPosInputs().IsEmpty())
        decision.m_pPosition = forced.GetBattlegroundPosInputs()[0];
    else
        decision.m_iOption = forced.GetCurrentOption();
}

Card* Player::ChooseCardToPlay()
{
    Battleground* const board = Quill::GetCurrentBattleground();
    if (board == nullptr)
        return nullptr;
    CardHero* const hero = board->GetHeroCard(m_ePlayer);
    if (hero != nullptr && hero->GetPlayability(m_ePlayer) && !hero->IsDirtyAI())
        return hero;
    const TransactionTargetInfoData data;
    for (const GameEntity::AIPass pass : {AIPass_Early, AIPass_Normal, AIPass_Late})
    {
        if (const Card* const card = ProcessHand(data, pass))
            return const_cast<Card*>(card);
        if (!board->EvaluateUtility(data, pass))
            continue;
        const DecisionValue* const best = board->GetBestDecision(1);
        if (best == nullptr || best->m_pCard == nullptr)
            continue;
        // A unit that would stay where it stands has nothing to do.
        const Card* const card = best->m_pCard;
        const bool staying = card->GetUnitCard() != nullptr && card->GetLocation() == Cards::Loc_InPlay &&
                             card->GetBattlegroundPosition() == best->m_pPosition;
        if (!staying)
            return best->m_pCard;
    }
    return nullptr;
}

const Card* Player::ProcessHand(const TransactionTargetInfoData& data, AIPass pass)
{
    if (m_iAIHandDecisions > 0 && IsOnBoard(AIBlockingCards[0]))
        return nullptr;
    if (IsOnBoard(AIBlockingCards[1]) || IsOnBoard(AIBlockingCards[2]))
        return nullptr;
    if (!m_pHand->EvaluateUtility(data, pass))
        return nullptr;
    ++m_iAIHandDecisions;
    const Battleground* const board = Quill::GetCurrentBattleground();
    if (board != nullptr && m_pHand->GetBestDecisionValue() < board->GetBestDecisionValue())
        return board->GetBestDecisionCard();
    return m_pHand->GetBestDecisionCard();
}

void Player::AiDecisionCallback(const ClickInfo* click, bool endOfTurn)
{
    if (click == nullptr && !endOfTurn)
        return;
    RestartAITimer();
    Quill* const controller = Quill::Instance();
    if (endOfTurn)
    {
        controller->HandleAction("nextphase", nullptr);
        return;
    }
    GenericGameCommand command;
    command.AddParameter("ClickInfo");
    command.AddParameter(controller->GetCurrentPlayer());
    command.AddParameter(*click);
    if (GameNetwork* const network = GameNetwork::Instance())
        network->AddCommand(&command, false);
}
