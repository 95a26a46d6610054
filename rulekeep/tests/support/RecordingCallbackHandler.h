// Test helper: a host callback handler that records what the rules report:
// the card-list and board reports (card swaps, cards moved onto the board)
// in lists of their own, the command lines sent (with their checksum
// records), and every other report it overrides as one line of a journal
// ("OnChangeCardHolder Spe_001 2", "PhaseChanged 0 5"), in the order they
// come. Cards are named by their internal names. DrawCardEnabled answers as
// set.
#pragma once

#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/player/PlayerPhase.h"
#include "rulekeep/quill/TimeoutType.h"

#include <string>
#include <utility>
#include <vector>

namespace RulekeepTest
{
class RecordingCallbackHandler : public QuillCallbackHandler
{
public:
    void OnCardSwap(const Card* first, const Card* second) override { m_Swaps.emplace_back(first, second); }
    void OnMoveCardToBattleground(const Card* card) override;

    void SetLevels(EPlayers player, Vimble::U32 might, Vimble::U32 magic, Vimble::U32 destiny, bool flag) override;
    void CardDamaged(const Card* source, Damage* damage, const Card* damaged) override;
    void OnCardHealed(const Card* card, Vimble::S32 amount) override;
    void OnUnitAttackChanged(const CardUnit* unit, Vimble::S32 delta) override;
    void OnUnitRetaliateChanged(const CardUnit* unit, Vimble::S32 delta) override;
    void CardPutIntoGraveyard(const Card* card) override;
    void CardPutToDetachTarget(const Card* card) override;
    void Effect(const Card* source, const Card* target, EPlayers player, E_Effect effect) override;
    // A step's execution: "TargetInfoExecute Owner 2" (the card, the count of
    // final cells); a step's update: "UpdateTransaction"; a deployment:
    // "CardDeployed 0 Cre_001".
    void TargetInfoExecute(const Card* card, const Vector<BattlegroundPosition*>* positions) override;
    void UpdateTransaction(const PlayerTransaction*, const TargetInfo*) override { Write("UpdateTransaction"); }
    // Fights: "AttackCard Attacker Defender", "AttackBattlegroundPosition
    // Attacker 1 2" (column, line), "WaitAttack Defender"; a transaction's
    // begin, commit, cancel and removal: "BeginTransaction 3 Attacker" (its
    // kind, its card).
    void AttackCard(const Card* attacker, const Card* target) override;
    void AttackBattlegroundPosition(const Card* attacker, const BattlegroundPosition* position) override;
    void WaitAttack(const Card* card) override;
    void BeginTransaction(const PlayerTransaction* transaction) override;
    void CommitTransaction(const PlayerTransaction* transaction) override;
    void CancelTransaction(const PlayerTransaction* transaction) override;
    void RemoveTransaction(const PlayerTransaction* transaction) override;
    void CardDeployed(EPlayers player, const Card* unit) override;
    void OnChangeCardHolder(const Card* card, Cards::Location location) override;
    void CardRevealed(const Card* card, EPlayers player) override;
    void CardRevealedByServerSide(const Card* card, EPlayers player) override;
    void OnShuffle(CardHolder* zone) override;
    void CardUpdated(const Card* card) override;
    bool DrawCardEnabled() override { return m_bDrawCardEnabled; }

    // The duel's reports.
    void PhaseChanged(EPlayers player, PlayerPhase phase) override;
    void ActivePlayerChanged(EPlayers player) override;
    void GameStarted() override { Write("GameStarted"); }
    void HandleEndGame(EPlayers winner) override;
    void OnMulliganBegin() override { Write("OnMulliganBegin"); }
    void OnTimeoutWarning(TimeoutType type, Vimble::U32 seconds) override;
    void OnUpdateDuelTimer(EPlayers player, Vimble::U32 secondsLeft) override;
    void OnExecuteCommand(const char* text) override;
    void OnSendCommand(const char* text, const char* data, Vimble::U32 size) override;
    void OnGameWon(Vimble::S32 v1, Vimble::S32 v2, Vimble::S32 v3, Vimble::S32 v4, Vimble::S32 v5,
                   Vimble::S32 v6) override;
    void OnGameLost(Vimble::S32 v1, Vimble::S32 v2, Vimble::S32 v3, Vimble::S32 v4, Vimble::S32 v5,
                    Vimble::S32 v6) override;
    void OnGameDraw(Vimble::S32 v1, Vimble::S32 v2, Vimble::S32 v3, Vimble::S32 v4) override;
    void OnItemPreview(const Card* card, const BattlegroundPosition* position, Vimble::S32 option) override;
    void OnScriptedActionResolved(const ClickInfo* click) override;

    // The lines sent, line ends included, and the checksum bytes of each.
    const std::vector<std::string>& Sent() const { return m_Sent; }
    const std::vector<std::string>& SentData() const { return m_SentData; }

    const std::vector<std::pair<const Card*, const Card*>>& Swaps() const { return m_Swaps; }
    const std::vector<const Card*>& MovedToBoard() const { return m_MovedToBoard; }
    // Every other report, in order.
    const std::vector<std::string>& Journal() const { return m_Journal; }
    // The journal's lines that begin with prefix.
    std::vector<std::string> Lines(const std::string& prefix) const;
    void ClearJournal() { m_Journal.clear(); }
    // Lines of the test itself join the journal, to show an order.
    void Write(const std::string& line) { m_Journal.push_back(line); }
    void SetDrawCardEnabled(bool enabled) { m_bDrawCardEnabled = enabled; }

private:
    std::vector<std::pair<const Card*, const Card*>> m_Swaps;
    std::vector<const Card*> m_MovedToBoard;
    std::vector<std::string> m_Journal;
    std::vector<std::string> m_Sent;
    std::vector<std::string> m_SentData;
    bool m_bDrawCardEnabled = true;
};
} // namespace RulekeepTest
