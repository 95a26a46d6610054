// The controller's end of the game: losers and the winner, surrender, the turn
// timer with its warning and its count of timeouts, the duel clock, and the
// server's time synchronisation and end-of-game messages.
#include "rulekeep/quill/Quill.h"

#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/missions/MissionManager.h"
#include "rulekeep/network/GameDrawCommand.h"
#include "rulekeep/network/GameLostCommand.h"
#include "rulekeep/network/GameNetwork.h"
#include "rulekeep/network/GameWonCommand.h"
#include "rulekeep/network/SurrenderCommand.h"
#include "rulekeep/network/SynchronizeTimeCommand.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/savegame/SavegameManager.h"

using Vimble::S32;
using Vimble::U32;

namespace
{
bool IsSide(S32 player)
{
    return player == Player_1 || player == Player_2;
}

bool HasActiveEncounter()
{
    const MissionManager* const missions = MissionManager::GetExisting();
    return missions != nullptr && missions->GetActiveEncounter() != nullptr;
}

const char* WinnerName(S32 winner)
{
    return winner == Player_1 ? "Player_1" : winner == Player_2 ? "Player_2" : "Both";
}

MissionReward& RewardOf(EPlayers player)
{
    return SavegameManager::Instance()->GetPlayerSaveRecord(player).GetReward();
}
} // namespace

void Quill::SetPlayerLost(EPlayers loser)
{
    m_Ended = true;
    if (m_Winner == Player_Both)
        return;
    if (m_Winner != Player_Invalid && m_Winner == loser)
        m_Winner = Player_Both;
    else
        m_Winner = GetOtherPlayer(loser);
}

bool Quill::CheckEndGame()
{
    if (m_Started && m_Ended)
    {
        m_Started = false;
        m_InMulliganPhase = false;
        GameplayReport::Trace("Game finished. Winner : %s\n", WinnerName(m_Winner));
        GetCallbackHandler()->HandleEndGame(static_cast<EPlayers>(m_Winner));
        GetServerCallbackHandler()->HandleEndGame(static_cast<EPlayers>(m_Winner));
        GetCallbackHandler()->OnTimeoutWarning(TimeoutType_None, 0);
    }
    return m_Started;
}

bool Quill::IsSurrenderedBeforeThreeTurn() const
{
    return m_Surrenderer != Player_Invalid && m_TurnCounter <= 4;
}

void Quill::OnSurrender(EPlayers player)
{
    if (!IsSide(player))
    {
        GameplayReport::Warning("A surrender of no player (%d) is dropped", static_cast<S32>(player));
        return;
    }
    SurrenderCommand command(player);
    if (GameNetwork* const network = GameNetwork::Instance())
        network->AddCommand(&command, false);
}

bool Quill::IsUsingTurnTimeout() const
{
    if (!m_TurnTimeoutEnabled || m_ReplayMode)
        return false;
    for (const Player* const player : m_pPlayers)
    {
        if (player != nullptr && player->IsAI())
            return false;
    }
    // The duel clock replaces the turn timer once the game runs.
    return IsUsingDuelTimeout() ? m_InMulliganPhase : true;
}

bool Quill::IsUsingDuelTimeout() const
{
    for (const Player* const player : m_pPlayers)
    {
        if (player != nullptr && player->IsAI())
            return false;
    }
    return m_DuelTimeoutDelay != 0;
}

bool Quill::IsDuelTimeoutReached(EPlayers player)
{
    if (HasActiveEncounter() || m_OwnerPlayer == Player_Invalid || m_Surrenderer != Player_Invalid || !m_Started ||
        !IsSide(player))
        return false;
    return GetPlayer(player)->IsDuelTimeoutReached();
}

void Quill::UpdateTimeoutManagement()
{
    if (HasActiveEncounter() || !IsSide(m_OwnerPlayer) || m_Surrenderer != Player_Invalid)
        return;
    if (IsUsingTurnTimeout())
    {
        const bool mulligan = m_InMulliganPhase;
        const EPlayers timed = mulligan ? m_OwnerPlayer : m_CurrentPlayer;
        Player* const player = mulligan || m_Started ? GetPlayer(timed) : nullptr;
        if (player != nullptr)
        {
            const bool reached = mulligan ? !player->IsMulliganDone() && player->IsTurnTimeoutReached(0)
                                          : player->IsTurnTimeoutReached(0) && m_OwnerPlayer == m_CurrentPlayer;
            if (reached)
                IncreaseTurnTimeoutCounter(timed);
            else if (player->IsTurnTimeoutWarningReached())
            {
                const U32 elapsed = player->GetCurrentTurnElapsedTime();
                const U32 left = m_TurnTimeoutDelay - (elapsed < m_TurnTimeoutDelay ? elapsed : m_TurnTimeoutDelay);
                GetCallbackHandler()->OnTimeoutWarning(TimeoutType_TurnTimer, left);
            }
        }
    }
    if (m_Started && IsUsingDuelTimeout())
    {
        for (const EPlayers side : {Player_1, Player_2})
            GetCallbackHandler()->OnUpdateDuelTimer(side, GetPlayer(side)->GetDuelTimeLeft());
        if (m_CurrentPlayer == m_OwnerPlayer && IsDuelTimeoutReached(m_CurrentPlayer))
        {
            GameplayReport::Trace("OnSurrender on Quill::UpdateTimeoutManagement \n");
            OnSurrender(m_CurrentPlayer);
        }
    }
}

void Quill::IncreaseTurnTimeoutCounter(EPlayers player)
{
    Player* const timed = IsSide(player) ? GetPlayer(player) : nullptr;
    if (timed == nullptr)
        return;
    timed->IncreaseTurnTimeoutCounter();
    if (!IsClientSide())
        return;
    if (timed->GetTurnTimeoutCounter() == TimeoutsBeforeSurrender)
    {
        GameplayReport::Trace("OnSurrender on Quill::IncreaseTurnTimeoutCounter \n");
        OnSurrender(player);
        return;
    }
    if (m_InMulliganPhase)
    {
        if (!timed->IsMulliganDone() && !timed->IsMulliganChoiceDone())
            Mulligan(player, true, false);
        return;
    }
    if (!timed->IsEndTurnForced())
    {
        timed->SetForceEndTurn(true);
        Update();
    }
}

void Quill::SynchronizeTime()
{
    const SynchronizeTimeCommand command(GetPlayer(Player_1)->GetTotalTimePlayedMs(),
                                         GetPlayer(Player_2)->GetTotalTimePlayedMs());
    GetServerCallbackHandler()->SendToQyvServer(true, true, command.ToString().CZar(), m_ShuffleIndex);
}

void Quill::GenerateWinLoseMessage(S32 winner, const S32* a, const S32* b, const S32* c, const S32* d)
{
    if (a == nullptr || b == nullptr || c == nullptr || d == nullptr)
    {
        GameplayReport::Warning("GenerateWinLoseMessage without its values; nothing is sent");
        return;
    }
    QuillServerCallbackHandler* const server = GetServerCallbackHandler();
    if (IsSide(winner))
    {
        const EPlayers w = static_cast<EPlayers>(winner);
        const EPlayers l = GetOtherPlayer(w);
        const GameWonCommand won(RewardOf(w), b[w], c[w], a[w], a[l], d[w], d[l], w);
        const GameLostCommand lost(RewardOf(l), b[l], c[l], a[l], a[w], d[l], d[w], l);
        server->SendWinLoseToQyvServer(w == Player_1, w == Player_2, won.ToString().CZar(), m_ShuffleIndex);
        server->SendWinLoseToQyvServer(l == Player_1, l == Player_2, lost.ToString().CZar(), m_ShuffleIndex);
        return;
    }
    if (winner != Player_Both)
    {
        GameplayReport::Warning("GenerateWinLoseMessage for no winner (%d); nothing is sent", winner);
        return;
    }
    const GameDrawCommand first(RewardOf(Player_1), b[0], c[0], a[0], a[1]);
    const GameDrawCommand second(RewardOf(Player_2), b[1], c[1], a[1], a[0]);
    server->SendWinLoseToQyvServer(true, false, first.ToString().CZar(), m_ShuffleIndex);
    server->SendWinLoseToQyvServer(false, true, second.ToString().CZar(), m_ShuffleIndex);
}
