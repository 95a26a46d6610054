#include "rulekeep/dllsupport/QuillCallbackHandler.h"

using Vimble::S32;
using Vimble::U32;

void QuillCallbackHandler::OnCardCreated(const Card*) {}
void QuillCallbackHandler::SetLevels(EPlayers, U32, U32, U32, bool) {}
void QuillCallbackHandler::SetResources(EPlayers, U32, U32) {}
void QuillCallbackHandler::CardDeployed(EPlayers, const Card*) {}
void QuillCallbackHandler::UnitAttacked(EPlayers, const Card*, const Card*) {}
void QuillCallbackHandler::HeroAttacked(EPlayers, const Card*, const Card*) {}
void QuillCallbackHandler::PhaseChanged(EPlayers, PlayerPhase) {}
void QuillCallbackHandler::CardPlayed(const Card*) {}
void QuillCallbackHandler::CardUsed(const Card*, PlayerTransaction::TransactionType) {}
void QuillCallbackHandler::CardDamaged(const Card*, Damage*, const Card*) {}
void QuillCallbackHandler::OnCardHealed(const Card*, S32) {}
void QuillCallbackHandler::OnUnitAttackChanged(const CardUnit*, S32) {}
void QuillCallbackHandler::OnUnitRetaliateChanged(const CardUnit*, S32) {}
void QuillCallbackHandler::GameStarted() {}
void QuillCallbackHandler::HandleEndGame(EPlayers) {}
void QuillCallbackHandler::ActivePlayerChanged(EPlayers) {}
void QuillCallbackHandler::CardPutIntoGraveyard(const Card*) {}
void QuillCallbackHandler::CardPutToDetachTarget(const Card*) {}
void QuillCallbackHandler::TargetInfoExecute(const Card*, const Vector<BattlegroundPosition*>*) {}
void QuillCallbackHandler::Effect(const Card*, const Card*, EPlayers, E_Effect) {}
void QuillCallbackHandler::AttackCard(const Card*, const Card*) {}
void QuillCallbackHandler::AttackBattlegroundPosition(const Card*, const BattlegroundPosition*) {}
void QuillCallbackHandler::WaitAttack(const Card*) {}
void QuillCallbackHandler::CardUpdated(const Card*) {}
void QuillCallbackHandler::BeginTransaction(const PlayerTransaction*) {}
void QuillCallbackHandler::RemoveTransaction(const PlayerTransaction*) {}
void QuillCallbackHandler::CancelTransaction(const PlayerTransaction*) {}
void QuillCallbackHandler::CommitTransaction(const PlayerTransaction*) {}
void QuillCallbackHandler::UpdateTransaction(const PlayerTransaction*, const TargetInfo*) {}
void QuillCallbackHandler::OnSendCommand(const char*, const char*, U32) {}
void QuillCallbackHandler::OnAIDecision(const ClickInfo*, bool) {}
void QuillCallbackHandler::OnChangeCardHolder(const Card*, Cards::Location) {}
void QuillCallbackHandler::OnMoveCardToBattleground(const Card*) {}
void QuillCallbackHandler::OnUnitDeath(const Card*) {}
void QuillCallbackHandler::CardRevealed(const Card*, EPlayers) {}
void QuillCallbackHandler::CardRevealedByServerSide(const Card*, EPlayers) {}
void QuillCallbackHandler::OnItemPreview(const Card*, const BattlegroundPosition*, S32) {}
void QuillCallbackHandler::OnScriptedActionResolved(const ClickInfo*) {}
void QuillCallbackHandler::OnTimeoutWarning(TimeoutType, U32) {}
void QuillCallbackHandler::OnUpdateDuelTimer(EPlayers, U32) {}
void QuillCallbackHandler::OnExecuteCommand(const char*) {}
void QuillCallbackHandler::OnMissionCompleted(const Mission*) {}
void QuillCallbackHandler::OnMulliganBegin() {}
void QuillCallbackHandler::OnGameLost(S32, S32, S32, S32, S32, S32) {}
void QuillCallbackHandler::OnGameWon(S32, S32, S32, S32, S32, S32) {}
void QuillCallbackHandler::OnGameDraw(S32, S32, S32, S32) {}
void QuillCallbackHandler::OnShuffle(CardHolder*) {}

bool QuillCallbackHandler::DrawCardEnabled()
{
    return true;
}

void QuillCallbackHandler::OnCardSwap(const Card*, const Card*) {}
