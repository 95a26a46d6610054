#include "support/RecordingCallbackHandler.h"

#include "rulekeep/card/CardUnit.h"
#include "rulekeep/card/cardscontainer/battleground/BattlegroundPosition.h"
#include "rulekeep/typesdef/Damage.h"

namespace RulekeepTest
{
namespace
{
std::string Name(const Card* card)
{
    return card != nullptr ? card->GetName().CZar() : "-";
}

std::string Number(Vimble::S64 value)
{
    return std::to_string(value);
}
} // namespace

void RecordingCallbackHandler::OnMoveCardToBattleground(const Card* card)
{
    m_MovedToBoard.push_back(card);
}

void RecordingCallbackHandler::SetLevels(EPlayers player, Vimble::U32 might, Vimble::U32 magic, Vimble::U32 destiny,
                                         bool)
{
    Write("SetLevels " + Number(player) + " " + Number(might) + " " + Number(magic) + " " + Number(destiny));
}

void RecordingCallbackHandler::CardDamaged(const Card* source, Damage* damage, const Card* damaged)
{
    Write("CardDamaged " + Name(source) + " " + Number(damage->GetAmount()) + " " + Name(damaged));
}

void RecordingCallbackHandler::OnCardHealed(const Card* card, Vimble::S32 amount)
{
    Write("OnCardHealed " + Name(card) + " " + Number(amount));
}

void RecordingCallbackHandler::OnUnitAttackChanged(const CardUnit* unit, Vimble::S32 delta)
{
    Write("OnUnitAttackChanged " + Name(unit) + " " + Number(delta));
}

void RecordingCallbackHandler::OnUnitRetaliateChanged(const CardUnit* unit, Vimble::S32 delta)
{
    Write("OnUnitRetaliateChanged " + Name(unit) + " " + Number(delta));
}

void RecordingCallbackHandler::CardPutIntoGraveyard(const Card* card)
{
    Write("CardPutIntoGraveyard " + Name(card));
}

void RecordingCallbackHandler::CardPutToDetachTarget(const Card* card)
{
    Write("CardPutToDetachTarget " + Name(card));
}

void RecordingCallbackHandler::Effect(const Card* source, const Card* target, EPlayers player, E_Effect effect)
{
    Write("Effect " + Name(source) + " " + Name(target) + " " + Number(player) + " " + Number(effect));
}

void RecordingCallbackHandler::TargetInfoExecute(const Card* card, const Vector<BattlegroundPosition*>* positions)
{
    Write("TargetInfoExecute " + Name(card) + " " + Number(positions != nullptr ? positions->Size() : 0));
}

void RecordingCallbackHandler::AttackCard(const Card* attacker, const Card* target)
{
    Write("AttackCard " + Name(attacker) + " " + Name(target));
}

void RecordingCallbackHandler::AttackBattlegroundPosition(const Card* attacker, const BattlegroundPosition* position)
{
    const std::string cell =
        position != nullptr ? Number(position->GetColumn()) + " " + Number(position->GetLine()) : "-";
    Write("AttackBattlegroundPosition " + Name(attacker) + " " + cell);
}

void RecordingCallbackHandler::WaitAttack(const Card* card)
{
    Write("WaitAttack " + Name(card));
}

void RecordingCallbackHandler::BeginTransaction(const PlayerTransaction* transaction)
{
    Write("BeginTransaction " + Number(transaction->GetType()) + " " + Name(transaction->GetCard()));
}

void RecordingCallbackHandler::CommitTransaction(const PlayerTransaction* transaction)
{
    Write("CommitTransaction " + Number(transaction->GetType()) + " " + Name(transaction->GetCard()));
}

void RecordingCallbackHandler::CancelTransaction(const PlayerTransaction* transaction)
{
    Write("CancelTransaction " + Number(transaction->GetType()) + " " + Name(transaction->GetCard()));
}

void RecordingCallbackHandler::RemoveTransaction(const PlayerTransaction* transaction)
{
    Write("RemoveTransaction " + Number(transaction->GetType()) + " " + Name(transaction->GetCard()));
}

void RecordingCallbackHandler::CardDeployed(EPlayers player, const Card* unit)
{
    Write("CardDeployed " + Number(player) + " " + Name(unit));
}

void RecordingCallbackHandler::OnChangeCardHolder(const Card* card, Cards::Location location)
{
    Write("OnChangeCardHolder " + Name(card) + " " + Number(location));
}

void RecordingCallbackHandler::CardRevealed(const Card* card, EPlayers player)
{
    Write("CardRevealed " + Name(card) + " " + Number(player));
}

void RecordingCallbackHandler::CardRevealedByServerSide(const Card* card, EPlayers player)
{
    Write("CardRevealedByServerSide " + Name(card) + " " + Number(player));
}

void RecordingCallbackHandler::OnShuffle(CardHolder*)
{
    Write("OnShuffle");
}

void RecordingCallbackHandler::CardUpdated(const Card* card)
{
    Write("CardUpdated " + Name(card));
}

void RecordingCallbackHandler::PhaseChanged(EPlayers player, PlayerPhase phase)
{
    Write("PhaseChanged " + Number(player) + " " + Number(phase));
}

void RecordingCallbackHandler::ActivePlayerChanged(EPlayers player)
{
    Write("ActivePlayerChanged " + Number(player));
}

void RecordingCallbackHandler::HandleEndGame(EPlayers winner)
{
    Write("HandleEndGame " + Number(winner));
}

void RecordingCallbackHandler::OnTimeoutWarning(TimeoutType type, Vimble::U32 seconds)
{
    Write("OnTimeoutWarning " + Number(type) + " " + Number(seconds));
}

void RecordingCallbackHandler::OnUpdateDuelTimer(EPlayers player, Vimble::U32 secondsLeft)
{
    Write("OnUpdateDuelTimer " + Number(player) + " " + Number(secondsLeft));
}

void RecordingCallbackHandler::OnExecuteCommand(const char* text)
{
    Write(std::string("OnExecuteCommand ") + text);
}

void RecordingCallbackHandler::OnSendCommand(const char* text, const char* data, Vimble::U32 size)
{
    Write(std::string("OnSendCommand ") + text);
    m_Sent.emplace_back(text);
    m_SentData.emplace_back(data != nullptr ? std::string(data, size) : std::string());
}

void RecordingCallbackHandler::OnGameWon(Vimble::S32 v1, Vimble::S32 v2, Vimble::S32 v3, Vimble::S32 v4,
                                         Vimble::S32 v5, Vimble::S32 v6)
{
    Write("OnGameWon " + Number(v1) + " " + Number(v2) + " " + Number(v3) + " " + Number(v4) + " " + Number(v5) +
          " " + Number(v6));
}

void RecordingCallbackHandler::OnGameLost(Vimble::S32 v1, Vimble::S32 v2, Vimble::S32 v3, Vimble::S32 v4,
                                          Vimble::S32 v5, Vimble::S32 v6)
{
    Write("OnGameLost " + Number(v1) + " " + Number(v2) + " " + Number(v3) + " " + Number(v4) + " " + Number(v5) +
          " " + Number(v6));
}

void RecordingCallbackHandler::OnGameDraw(Vimble::S32 v1, Vimble::S32 v2, Vimble::S32 v3, Vimble::S32 v4)
{
    Write("OnGameDraw " + Number(v1) + " " + Number(v2) + " " + Number(v3) + " " + Number(v4));
}

void RecordingCallbackHandler::OnItemPreview(const Card* card, const BattlegroundPosition* position,
                                             Vimble::S32 option)
{
    Write("OnItemPreview " + Name(card) + " " + (position ? "position" : "-") + " " + Number(option));
}

void RecordingCallbackHandler::OnScriptedActionResolved(const ClickInfo* click)
{
    Write(std::string("OnScriptedActionResolved ") + (click ? "click" : "-"));
}

std::vector<std::string> RecordingCallbackHandler::Lines(const std::string& prefix) const
{
    std::vector<std::string> lines;
    for (const std::string& line : m_Journal)
    {
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    }
    return lines;
}
} // namespace RulekeepTest
