#include "rulekeep/quill/Quill.h"

#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/missions/MissionReward.h"
#include "rulekeep/network/GameNetwork.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/savegame/SavegameManager.h"

#include "support/DuelScope.h"
#include "support/RecordingLog.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using RulekeepTest::TestClock;
using Vimble::S32;
using Vimble::U32;

namespace
{
class RecordingServer : public QuillServerCallbackHandler
{
public:
    void SendToQyvServer(bool toPlayer1, bool toPlayer2, const char* text, U32 shuffleIndex) override
    {
        Record("Send", toPlayer1, toPlayer2, text, shuffleIndex);
    }
    void SendWinLoseToQyvServer(bool toPlayer1, bool toPlayer2, const char* text, U32 shuffleIndex) override
    {
        Record("WinLose", toPlayer1, toPlayer2, text, shuffleIndex);
    }
    void HandleEndGame(EPlayers winner) override { m_Lines.push_back("HandleEndGame " + std::to_string(winner)); }

    std::vector<std::string> m_Lines;

private:
    void Record(const char* what, bool toPlayer1, bool toPlayer2, const char* text, U32 shuffleIndex)
    {
        m_Lines.push_back(std::string(what) + " " + (toPlayer1 ? "1" : "0") + (toPlayer2 ? "1" : "0") + " " + text +
                          "@" + std::to_string(shuffleIndex));
    }
};

// A human duel of authority Player_1, timed by a test clock, Player_1 in its
// first action phase.
class QuillTimedDuelTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Duel.StartDuel(Player_1); }

    // Ends Player_2's turn as the other side would.
    void OtherSideEndsItsTurn()
    {
        GameNetwork::Instance()->ExecuteCommand("NEXTPHASE 0 0\n");
        ASSERT_EQ(m_Duel.Controller().GetCurrentPlayer(), Player_1);
    }

    TestClock m_Clock;
    DuelScope m_Duel;
};
} // namespace

TEST_F(QuillTimedDuelTest, ALosersGameClosesOnceAtTheEndOfTheUpdate)
{
    RulekeepTest::RecordingLog log;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    RecordingServer server;
    Quill& controller = m_Duel.Controller();
    controller.SetServerCallbackHandler(&server);
    m_Duel.Handler().ClearJournal();
    controller.SetPlayerLost(Player_1);
    EXPECT_TRUE(controller.IsStarted());
    EXPECT_FALSE(controller.Update());
    EXPECT_FALSE(controller.Update());
    EXPECT_EQ(m_Duel.Handler().Journal(),
              (std::vector<std::string>{"HandleEndGame 1", "OnTimeoutWarning 4 0"}));
    EXPECT_EQ(server.m_Lines, std::vector<std::string>{"HandleEndGame 1"});
    EXPECT_EQ(log.Lines().back(), "GameplayTrace: Game finished. Winner : Player_2\n\n");
    controller.SetServerCallbackHandler(nullptr);
    GameplayLogger::Instance()->UnregisterLogImplementation();
}

TEST_F(QuillTimedDuelTest, TheThirdTurnTimeoutOfTheOwnerSurrendersTheOthersEndItsTurn)
{
    Quill& controller = m_Duel.Controller();
    for (U32 timeout = 1; timeout <= 3; ++timeout)
    {
        SCOPED_TRACE(timeout);
        m_Clock.Advance(120 * 1000);
        controller.UpdateTimeoutManagement();
        EXPECT_EQ(m_Duel.Handler().Lines("OnTimeoutWarning 0").back(), "OnTimeoutWarning 0 0");
        m_Clock.Advance(1000);
        controller.UpdateTimeoutManagement();
        EXPECT_EQ(m_Duel.GetPlayer(Player_1).GetTurnTimeoutCounter(), timeout);
        if (timeout == 3)
            break;
        // The forced end of the turn travels.
        EXPECT_EQ(m_Duel.Handler().Sent().back(), "NEXTPHASE 0 1\n");
        EXPECT_EQ(controller.GetCurrentPlayer(), Player_2);
        EXPECT_FALSE(m_Duel.GetPlayer(Player_1).IsEndTurnForced());
        OtherSideEndsItsTurn();
    }
    EXPECT_EQ(m_Duel.Handler().Sent().back(), "SURRENDER U0\n");
    EXPECT_EQ(controller.GetSurrenderer(), Player_1);
    EXPECT_EQ(m_Duel.Handler().Lines("HandleEndGame"), std::vector<std::string>{"HandleEndGame 1"});
    // A surrendered game supervises no clock any more.
    m_Duel.Handler().ClearJournal();
    m_Clock.Advance(500 * 1000);
    controller.UpdateTimeoutManagement();
    EXPECT_TRUE(m_Duel.Handler().Journal().empty());
}

TEST_F(QuillTimedDuelTest, TheTimerOfAPlayerWhoIsNotTheOwnerOnlyWarnsNeverWithLessThanNoTime)
{
    Quill& controller = m_Duel.Controller();
    controller.HandleAction("nextphase", nullptr);
    ASSERT_EQ(controller.GetCurrentPlayer(), Player_2);
    m_Clock.Advance(500 * 1000);
    m_Duel.Handler().ClearJournal();
    controller.UpdateTimeoutManagement();
    EXPECT_EQ(m_Duel.Handler().Journal(), std::vector<std::string>{"OnTimeoutWarning 0 0"});
    EXPECT_EQ(m_Duel.GetPlayer(Player_2).GetTurnTimeoutCounter(), 0u);
}

TEST(QuillEndOfGameTest, OnAServerATimeoutOnlyCounts)
{
    TestClock clock;
    DuelScope duel;
    duel.StartDuel(Player_1);
    RecordingServer server;
    Quill& controller = duel.Controller();
    controller.SetCallbackHandler(nullptr);
    controller.SetServerCallbackHandler(&server);
    for (int turn = 0; turn < 3; ++turn)
    {
        controller.IncreaseTurnTimeoutCounter(Player_1);
        controller.GetPlayer(Player_1)->OnTurnBegin(0);
    }
    EXPECT_EQ(duel.GetPlayer(Player_1).GetTurnTimeoutCounter(), 3u);
    EXPECT_EQ(controller.GetSurrenderer(), Player_Invalid);
    EXPECT_FALSE(duel.GetPlayer(Player_1).IsEndTurnForced());
    controller.SetServerCallbackHandler(nullptr);
}

TEST(QuillEndOfGameTest, ATimeoutInTheMulliganKeepsTheOwnersHand)
{
    TestClock clock;
    DuelScope duel;
    Quill& controller = duel.Controller();
    controller.Init();
    controller.SetOwnPlayerAndAuthority(Player_1, Player_1);
    controller.StartMulliganPhase();
    clock.Advance(41 * 1000);
    controller.UpdateTimeoutManagement();
    EXPECT_TRUE(duel.GetPlayer(Player_1).IsMulliganDone());
    EXPECT_TRUE(duel.GetPlayer(Player_1).GetMulliganResult());
    EXPECT_EQ(duel.Handler().Sent(), std::vector<std::string>{"Mulligan 0 1 0 0\n"});
    EXPECT_FALSE(duel.GetPlayer(Player_2).IsMulliganDone());
}

TEST(QuillEndOfGameTest, WhichClocksAreInUse)
{
    struct Case
    {
        const char* name;
        bool ai;
        bool replay;
        U32 duelClock;
        bool enabled;
        bool mulligan;
        bool turnTimer;
        bool duelTimer;
    };
    const Case cases[] = {
        {"a human duel", false, false, 0, true, false, true, false},
        {"the turn timer switched off", false, false, 0, false, false, false, false},
        {"a computer player", true, false, 600, true, true, false, false},
        {"a replay", false, true, 0, true, false, false, false},
        {"the duel clock in the game", false, false, 600, true, false, false, true},
        {"the duel clock in the mulligan", false, false, 600, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DuelScope duel;
        Quill& controller = duel.Controller();
        duel.GetPlayer(Player_2).SetAi(c.ai);
        controller.SetReplayMode(c.replay);
        controller.SetDuelTimeoutDelay(c.duelClock);
        controller.EnableTurnTimeout(c.enabled);
        controller.SetInMulliganPhase(c.mulligan);
        EXPECT_EQ(controller.IsUsingTurnTimeout(), c.turnTimer);
        EXPECT_EQ(controller.IsUsingDuelTimeout(), c.duelTimer);
    }
}

TEST(QuillEndOfGameTest, TheDuelClockIsShownEachFrameAndARunOutClockSurrenders)
{
    TestClock clock;
    DuelScope duel;
    duel.Controller().SetDuelTimeoutDelay(100);
    duel.StartDuel(Player_1);
    Quill& controller = duel.Controller();
    duel.Handler().ClearJournal();
    clock.Advance(30 * 1000);
    controller.UpdateTimeoutManagement();
    EXPECT_EQ(duel.Handler().Journal(),
              (std::vector<std::string>{"OnUpdateDuelTimer 0 70", "OnUpdateDuelTimer 1 100"}));
    clock.Advance(70 * 1000);
    controller.UpdateTimeoutManagement();
    EXPECT_EQ(controller.GetSurrenderer(), Player_1);
    EXPECT_EQ(duel.Handler().Sent().back(), "SURRENDER U0\n");
}

TEST(QuillEndOfGameTest, AServerSynchronisesTheClocksAtEveryEndOfTurn)
{
    DuelScope duel;
    RecordingServer server;
    duel.Controller().SetServerCallbackHandler(&server);
    duel.Controller().SetDuelTimeoutDelay(600);
    duel.StartDuel();
    duel.GetPlayer(Player_1).SetTotalTimePlayedMs(1500);
    duel.GetPlayer(Player_2).SetTotalTimePlayedMs(2500);
    duel.Controller().HandleAction("nextphase", nullptr);
    // Both libraries were shuffled at load.
    EXPECT_EQ(server.m_Lines.back(), "Send 11 SynchronizeTime 1500 2500\n@2");
    duel.Controller().SetServerCallbackHandler(nullptr);
}

TEST(QuillEndOfGameTest, AServerSendsEachClientItsOwnEndOfGameMessage)
{
    struct Case
    {
        S32 winner;
        std::vector<std::string> lines;
    };
    const S32 a[2] = {1, 2};
    const S32 b[2] = {3, 4};
    const S32 c[2] = {5, 6};
    const S32 d[2] = {7, 8};
    const std::string rewards = " 0 0 0 0 0 0 0 0 0 0 0";
    const Case cases[] = {
        {Player_1,
         {"WinLose 10 GameWon 3 5" + rewards + " 1 2 7 8 0\n@0", "WinLose 01 GameLost 4 6" + rewards + " 2 1 8 7 1\n@0"}},
        {Player_2,
         {"WinLose 01 GameWon 4 6" + rewards + " 2 1 8 7 1\n@0", "WinLose 10 GameLost 3 5" + rewards + " 1 2 7 8 0\n@0"}},
        {Player_Both, {"WinLose 10 GameDraw 3 5" + rewards + " 1 2\n@0", "WinLose 01 GameDraw 4 6" + rewards + " 2 1\n@0"}},
        {Player_Invalid, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.winner);
        DuelScope duel;
        RecordingServer server;
        duel.Controller().SetServerCallbackHandler(&server);
        duel.Controller().GenerateWinLoseMessage(test.winner, a, b, c, d);
        EXPECT_EQ(server.m_Lines, test.lines);
        duel.Controller().SetServerCallbackHandler(nullptr);
    }
}
