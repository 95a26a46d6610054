#include "rulekeep/network/GameNetwork.h"

#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/entity/GameEntity.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/network/DebugConfigCommand.h"
#include "rulekeep/network/GenericGameCommand.h"
#include "rulekeep/network/MulliganCommand.h"
#include "rulekeep/network/NextPhaseGameCommand.h"
#include "rulekeep/network/SurrenderCommand.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/tutorials/TutorialManager.h"
#include "rulekeep/typesdef/CardChecksumInfo.h"

#include "support/DuelScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using Vimble::S32;
using Vimble::U32;

namespace
{
class GameNetworkTest : public ::testing::Test
{
protected:
    void SetUp() override { GameplayLogger::Instance()->RegisterLogImplementation(&m_Log); }
    void TearDown() override { GameplayLogger::Instance()->UnregisterLogImplementation(); }

    GameNetwork& Network() { return *GameNetwork::Instance(); }
    std::vector<std::string> NetworkTraces() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_Log.Lines())
        {
            if (line.rfind("NetworkTrace: GameNetwork::AddCommand", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    RulekeepTest::RecordingLog m_Log;
    DuelScope m_Duel;
};

// An entity that makes commands of its own while the turn machine runs: a
// surrender at the end of a turn, a mulligan choice when the active player
// changes.
class CommandingEntity : public GameEntity
{
public:
    void OnTurnEnd() override
    {
        SurrenderCommand surrender(Player_2);
        GameNetwork::Instance()->AddCommand(&surrender, false);
    }
    void OnChangeActivePlayer(EPlayers /*player*/) override
    {
        MulliganCommand mulligan(Player_1, true, false, false);
        GameNetwork::Instance()->AddCommand(&mulligan, false);
    }
};
} // namespace

TEST_F(GameNetworkTest, AnActionThatChangesNothingIsExecutedButNeitherSentNorLogged)
{
    m_Duel.StartDuel();
    GenericGameCommand command;
    command.AddParameter("Action");
    command.AddParameter(Player_1);
    command.AddParameter("click");
    Network().AddCommand(&command, false);
    EXPECT_TRUE(m_Duel.Handler().Sent().empty());
    EXPECT_TRUE(m_Duel.Handler().Lines("OnExecuteCommand").empty());
    EXPECT_TRUE(NetworkTraces().empty());
}

TEST_F(GameNetworkTest, WhatIsSentDependsOnTheAuthority)
{
    struct Case
    {
        const char* name;
        S32 authority;
        GameCommand* (*make)();
        bool sent;
    };
    const Case cases[] = {
        {"authority both, a phase", Player_Both, [] { return static_cast<GameCommand*>(new NextPhaseGameCommand(0, false)); }, true},
        {"the active player's, a phase", Player_1, [] { return static_cast<GameCommand*>(new NextPhaseGameCommand(0, false)); }, true},
        {"the other player's, a phase", Player_2, [] { return static_cast<GameCommand*>(new NextPhaseGameCommand(0, false)); }, false},
        {"the other player's, a surrender", Player_2, [] { return static_cast<GameCommand*>(new SurrenderCommand(Player_2)); }, true},
        {"the other player's, a mulligan", Player_2, [] { return static_cast<GameCommand*>(new MulliganCommand(Player_2, true, false, false)); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DuelScope duel;
        duel.StartDuel(c.authority);
        GameCommand* const command = c.make();
        GameNetwork::Instance()->AddCommand(command, false);
        EXPECT_EQ(duel.Handler().Sent().size(), c.sent ? 1u : 0u);
        EXPECT_EQ(duel.Handler().Lines("OnExecuteCommand").size(), 1u);
        delete command;
    }
}

TEST_F(GameNetworkTest, AChecksumTravelsAsFortyBytesARecordAndStaysAsTheLastChecksum)
{
    m_Duel.StartDuel();
    Vimble::VimbleStringA before;
    m_Duel.Controller().GetPlayerChecksumDebugInfo(Player_1, before);
    m_Duel.Controller().HandleAction("nextphase", nullptr);
    ASSERT_EQ(m_Duel.Handler().SentData().size(), 1u);
    EXPECT_EQ(m_Duel.Handler().SentData()[0].size(), 2 * sizeof(CardChecksumInfo));
    EXPECT_STREQ(Network().GetLastChecksum().CZar(), before.CZar());
    EXPECT_EQ(m_Log.Lines().back(), std::string("NetworkDetails: ") + before.CZar() + "\n");
    // The record of Player_1 as it stood before the phase ended.
    const S32* const words = reinterpret_cast<const S32*>(m_Duel.Handler().SentData()[0].data());
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[4], 1);
}

TEST_F(GameNetworkTest, ReceivedLinesAreExecutedAndReportedWhole)
{
    struct Case
    {
        const char* line;
        bool valid;
        bool effective;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"StartGame\n|42|x", true, true, {"OnExecuteCommand StartGame\n|42|x"}},
        {"bogus|StartGame\n", false, true, {"OnExecuteCommand bogus|StartGame\n"}},
        {"NEXTPHASE 0 0\n", true, true, {"OnExecuteCommand NEXTPHASE 0 0\n"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        DuelScope duel;
        duel.Controller().Init();
        const GameCommandResult result = GameNetwork::Instance()->ExecuteCommand(c.line);
        EXPECT_EQ(result.IsValid(), c.valid);
        EXPECT_EQ(result.IsEffective(), c.effective);
        EXPECT_EQ(duel.Handler().Lines("OnExecuteCommand"), c.reported);
        EXPECT_TRUE(duel.Handler().Sent().empty());
    }
}

TEST_F(GameNetworkTest, ADebugConfigLineFillsItsSlotAndIsNeverReported)
{
    Quill::SetDebugCommandsEnabled(true);
    m_Duel.Controller().Init();
    const GameCommandResult result = Network().ExecuteCommand("DebugConfig 1 -1 1 1 -1 1 120 0 \n");
    EXPECT_TRUE(result.IsValid());
    EXPECT_TRUE(m_Duel.Controller().GetDebugConfig(true).IsReceived());
    EXPECT_TRUE(m_Duel.Handler().Lines("OnExecuteCommand").empty());

    // Sent when added here, but never traced.
    DebugConfigCommand config(false, 9, true, true, -1, true, 120, false, "");
    Network().AddCommand(&config, false);
    EXPECT_EQ(m_Duel.Handler().Sent(), std::vector<std::string>{"DebugConfig 0 9 1 1 -1 1 120 0 \n"});
    EXPECT_TRUE(NetworkTraces().empty());
}

TEST_F(GameNetworkTest, WithDebugCommandsOffADebugConfigLineChangesNothingAndOtherLinesStillWork)
{
    m_Duel.StartDuel();
    VimbleTest::RecordingAssertHandler asserts;
    const GameCommandResult result = Network().ExecuteCommand("DebugConfig 1 77 0 0 -1 0 5 1 deck\n");
    EXPECT_FALSE(result.IsValid());
    EXPECT_FALSE(m_Duel.Controller().GetDebugConfig(true).IsReceived());
    EXPECT_EQ(m_Duel.Controller().GetTurnTimeoutDelay(), 120u);
    EXPECT_TRUE(m_Duel.Handler().Lines("OnExecuteCommand").empty());
    EXPECT_TRUE(Network().ExecuteCommand("NEXTPHASE 0 0\n").IsValid());
    EXPECT_EQ(m_Duel.Controller().GetCurrentPlayer(), Player_2);
}

TEST_F(GameNetworkTest, APreviewRunsOnlyPhasesAndActionsWhilePlayer1IsActive)
{
    m_Duel.StartDuel();
    EXPECT_FALSE(Network().PreviewCommand("SURRENDER U0\n").IsValid());
    EXPECT_EQ(m_Duel.Controller().GetSurrenderer(), Player_Invalid);
    EXPECT_FALSE(Network().PreviewCommand("bogus").IsValid());
    // A previewed end of phase is awaited, not carried out.
    EXPECT_TRUE(Network().PreviewCommand("NEXTPHASE 0 0\n").IsValid());
    EXPECT_EQ(m_Duel.GetPlayer(Player_1).GetPhase(), PlayerPhase_Action);
    EXPECT_TRUE(TutorialManager::Instance()->IsAwaitingNextPhase());
    EXPECT_FALSE(TutorialManager::Instance()->IsPreviewing());

    TutorialManager::Instance()->SetAwaitingNextPhase(false);
    m_Duel.Controller().HandleAction("nextphase", nullptr);
    ASSERT_EQ(m_Duel.Controller().GetCurrentPlayer(), Player_2);
    EXPECT_FALSE(Network().PreviewCommand("NEXTPHASE 0 0\n").IsValid());
    EXPECT_EQ(m_Duel.Controller().GetCurrentPlayer(), Player_2);
}

TEST_F(GameNetworkTest, ACommandAddedWhileAnotherExecutesIsSentAfterIt)
{
    m_Duel.StartDuel();
    CommandingEntity entity;
    entity.SetActive(true);
    m_Duel.Controller().HandleAction("nextphase", nullptr);
    // Both were executed inside the end of the phase, and travel after it.
    EXPECT_EQ(m_Duel.Handler().Sent(),
              (std::vector<std::string>{"NEXTPHASE 0 0\n", "SURRENDER U1\n", "Mulligan 0 1 0 0\n"}));
    EXPECT_EQ(m_Duel.Controller().GetSurrenderer(), Player_2);
    entity.SetActive(false);
}

TEST_F(GameNetworkTest, ALogLineOfAVeryLongActionIsBounded)
{
    m_Duel.StartDuel();
    const std::string action = "click " + std::string(5000, 'x');
    Quill_HandleAction(action.c_str(), nullptr);
    ASSERT_FALSE(m_Log.Lines().empty());
    bool found = false;
    for (const std::string& line : m_Log.Lines())
    {
        if (line.rfind("GameplayTrace: HandleAction parameters", 0) != 0)
            continue;
        found = true;
        EXPECT_LT(line.size(), 2048u);
        EXPECT_EQ(line.back(), '\n');
    }
    EXPECT_TRUE(found);
}
