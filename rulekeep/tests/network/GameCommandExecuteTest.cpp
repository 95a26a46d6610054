// The execution of every command kind: what each changes in the duel and
// tells the host, and the result it gives.
#include "rulekeep/network/GameCommand.h"

#include "rulekeep/dllsupport/QuillServerCallbackHandler.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/missions/MissionReward.h"
#include "rulekeep/network/DebugConfigCommand.h"
#include "rulekeep/network/GameNetwork.h"
#include "rulekeep/network/GameWonCommand.h"
#include "rulekeep/network/GenericGameCommand.h"
#include "rulekeep/player/ClickInfo.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"
#include "rulekeep/quill/Quill_GameDescriptor.h"
#include "rulekeep/quill/Quill_MetaGameDescriptor.h"
#include "rulekeep/random/RandomGenerator.h"
#include "rulekeep/savegame/SavegameManager.h"

#include "support/DuelScope.h"
#include "support/OwnedCommand.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using RulekeepTest::ParseOwned;
using Vimble::S32;
using Vimble::U32;

namespace
{
class EndGameServer : public QuillServerCallbackHandler
{
public:
    void HandleEndGame(EPlayers winner) override { m_Winners.push_back(winner); }
    std::vector<EPlayers> m_Winners;
};

std::string Result(const GameCommandResult& result)
{
    return std::string(result.IsValid() ? "valid" : "not valid") + (result.IsEffective() ? " effective" : "");
}
} // namespace

TEST(GameCommandExecuteTest, GenericListsThatExecutionDoesNotKnowAreRefused)
{
    struct Case
    {
        const char* line;
        std::string result;
        std::string report;
    };
    const Case cases[] = {
        {"GENERIC SAction U0 Sclick Sextra", "not valid", " / GameplayError: Invalid GenericGameCommand\n"},
        {"GENERIC SClickInfo U0 B0 U0 P(null) P(null) I-1 B0 U0 P(null) P(null)", "not valid",
         " / GameplayError: Invalid GenericGameCommand\n"},
        {"GENERIC B1 U0 Sclick", "not valid", " / GameplayError: Invalid GenericGameCommand\n"},
        {"GENERIC", "not valid", " / GameplayError: Invalid GenericGameCommand\n"},
        // Of a known kind, but for no player: refused with a warning only.
        {"GENERIC SAction U2 Sclick", "not valid", ""},
        {"GENERIC SAction U0 Sclick", "valid", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        DuelScope duel;
        duel.StartDuel();
        const U32 id = duel.Controller().GetCurrentCommandId();
        RulekeepTest::OwnedCommand command = ParseOwned(c.line);
        ASSERT_NE(command, nullptr);
        VimbleTest::RecordingAssertHandler asserts;
        EXPECT_EQ(Result(command->Execute()), c.result);
        const std::vector<std::string> reports = asserts.ConditionsAndMessages();
        EXPECT_EQ(reports.empty() ? std::string() : reports[0], c.report);
        EXPECT_EQ(duel.Controller().GetCurrentCommandId(), id);
    }
}

TEST(GameCommandExecuteTest, AClickInfoListReachesThePlayersClickHandling)
{
    DuelScope duel;
    duel.StartDuel();
    // A right click with the option 1 forces the end of the turn only with an
    // open transaction; without one nothing changes.
    RulekeepTest::OwnedCommand command =
        ParseOwned("GENERIC SClickInfo U0 B0 U0 P(null) P(null) I-1 B1 U4 P(null) P(null) I1");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(Result(command->Execute()), "valid");
    const ClickInfo click = static_cast<GenericGameCommand&>(*command).GetClickInfo();
    EXPECT_TRUE(click.GetRightButton().IsClicked());
    EXPECT_EQ(click.GetRightButton().GetButtonClickContext().GetOption(), 1);
    EXPECT_FALSE(duel.GetPlayer(Player_1).IsEndTurnForced());
}

TEST(GameCommandExecuteTest, ASurrenderTellsBothHandlersTheOtherPlayerWon)
{
    DuelScope duel;
    EndGameServer server;
    duel.Controller().SetServerCallbackHandler(&server);
    RulekeepTest::OwnedCommand command = ParseOwned("SURRENDER U0");
    EXPECT_EQ(Result(command->Execute()), "valid effective");
    EXPECT_EQ(duel.Controller().GetSurrenderer(), Player_1);
    EXPECT_EQ(server.m_Winners, std::vector<EPlayers>{Player_2});
    EXPECT_EQ(duel.Handler().Lines("HandleEndGame"), std::vector<std::string>{"HandleEndGame 1"});
    duel.Controller().SetServerCallbackHandler(nullptr);
}

TEST(GameCommandExecuteTest, APhaseEndSetsTheForcedEndOfTurnAndStepsThePhase)
{
    DuelScope duel;
    duel.StartDuel();
    RulekeepTest::OwnedCommand command = ParseOwned("NEXTPHASE 0 1");
    EXPECT_EQ(Result(command->Execute()), "valid effective");
    EXPECT_EQ(duel.Controller().GetCurrentPlayer(), Player_2);
    // The flag is cleared when the turn ends.
    EXPECT_FALSE(duel.GetPlayer(Player_1).IsEndTurnForced());
}

TEST(GameCommandExecuteTest, MulliganAndTimeCommandsReachThePlayers)
{
    DuelScope duel;
    duel.Controller().Init();
    EXPECT_EQ(Result(ParseOwned("Mulligan 1 0 1 1")->Execute()), "valid effective");
    EXPECT_TRUE(duel.GetPlayer(Player_2).IsMulliganStarted());
    EXPECT_TRUE(duel.GetPlayer(Player_2).IsIPad());
    EXPECT_EQ(Result(ParseOwned("SynchronizeTime 1500 2500")->Execute()), "valid effective");
    EXPECT_EQ(duel.GetPlayer(Player_1).GetTotalTimePlayedMs(), 1500u);
    EXPECT_EQ(duel.GetPlayer(Player_2).GetTotalTimePlayedMs(), 2500u);
    EXPECT_EQ(Result(ParseOwned("RevealToOther 1 2 3 4")->Execute()), "valid effective");
}

TEST(GameCommandExecuteTest, EndOfGameCommandsFillTheOwnersRewardAndTellTheHost)
{
    struct Case
    {
        std::string line;
        std::string report;
    };
    const std::string compositions = " 1 2 3 4 5 6 7 8 9 10 11";
    const Case cases[] = {
        {"GameWon 10 20" + compositions + " 30 40 50 60 1", "OnGameWon 10 20 30 40 50 60"},
        {"GameLost 10 20" + compositions + " 30 40 50 60 0", "OnGameLost 10 20 30 40 50 60"},
        {"GameDraw 10 20" + compositions + " 30 40", "OnGameDraw 10 20 30 40"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        DuelScope duel;
        // The owner is Player_1 even where the line's recipient is Player_2.
        duel.Controller().SetOwnPlayerAndAuthority(Player_1, Player_1);
        EXPECT_EQ(Result(ParseOwned(c.line.c_str())->Execute()), "valid effective");
        EXPECT_EQ(duel.Handler().Journal().back(), c.report);
        const MissionReward& reward = SavegameManager::Instance()->GetPlayerSaveRecord(Player_1).GetReward();
        EXPECT_EQ(reward.GetXPComposition().m_VictoryXP, 1);
        EXPECT_EQ(reward.GetXPComposition().m_BonusXP, 3);
        EXPECT_EQ(reward.GetCurrencyComposition().m_HeroDamage, 4);
        EXPECT_EQ(reward.GetCurrencyComposition().m_CarriedValue2, 11);
    }
}

TEST(GameCommandExecuteTest, TwoReceivedDebugConfigurationsSeedTheGenerator)
{
    struct Case
    {
        bool executeFirst;
        S32 seed;
        S32 secondSeed;
    };
    // Reveal on in both, A's seed -1, B's 77.
    const Case cases[] = {{true, 77, 154}, {false, 77, -2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.executeFirst);
        DuelScope duel;
        Quill::SetDebugCommandsEnabled(true);
        duel.Controller().Init();
        // The slots fill as their lines arrive; the second line seeds.
        GameNetwork* const network = GameNetwork::Instance();
        if (c.executeFirst)
        {
            network->ExecuteCommand("DebugConfig 0 -1 1 1 -1 1 120 0 \n");
            network->ExecuteCommand("DebugConfig 1 77 1 1 -1 1 120 0 \n");
        }
        else
        {
            network->ExecuteCommand("DebugConfig 1 77 1 1 -1 1 120 0 \n");
            network->ExecuteCommand("DebugConfig 0 -1 1 1 -1 1 120 0 \n");
        }
        const RandomGenerator* const random = RandomGenerator::GetExisting();
        ASSERT_TRUE(random != nullptr && random->IsReady());
        EXPECT_EQ(random->GetSeed(), -c.seed);
        RandomGenerator reference;
        reference.Init(c.seed, c.secondSeed);
        for (int draw = 0; draw < 8; ++draw)
            EXPECT_EQ(RandomGenerator::Instance()->MtRandInt(0, 1000000), reference.MtRandInt(0, 1000000));
    }
}

TEST(GameCommandExecuteTest, ADeckOverrideReplacesTheDeckBeforeTheGameStarts)
{
    DuelScope duel;
    Quill::SetDebugCommandsEnabled(true);
    Quill& controller = duel.Controller();
    controller.Init();
    const S32 seed = 5;
    controller.InitRandomGenerator(&seed, &seed);
    controller.NewGame(Quill_GameDescriptor(), Quill_MetaGameDescriptor());
    GameNetwork::Instance()->ExecuteCommand("DebugConfig 0 -1 1 1 -1 1 120 0 Her_One;Uni_Two\n");
    EXPECT_STREQ(duel.GetPlayer(Player_2).GetDeckDefinition().CZar(), "Her_One\nUni_Two");
    EXPECT_STREQ(controller.GetDebugConfig(false).GetDeckOverride().CZar(), "Her_One\nUni_Two");
}

TEST(GameCommandExecuteTest, InGameTheDebugConfigurationForcesTurnsAndResources)
{
    struct Case
    {
        S32 firstResources;
        S32 expected;
    };
    // Infinite resources leave both alone when either has 1000 already.
    const Case cases[] = {{3, 1000}, {1000, 1000}};
    for (const Case& c : cases)
    {
        DuelScope duel;
        Quill::SetDebugCommandsEnabled(true);
        duel.StartDuel();
        RulekeepTest::RecordingLog log;
        GameplayLogger::Instance()->RegisterLogImplementation(&log);
        duel.GetPlayer(Player_1).SetResources(c.firstResources);
        GameNetwork::Instance()->ExecuteCommand("DebugConfig 1 -1 1 1 3 1 60 1 \n");
        EXPECT_EQ(duel.Controller().GetTurnTimeoutDelay(), 60u);
        EXPECT_EQ(duel.GetPlayer(Player_1).GetResources(), c.expected);
        EXPECT_EQ(duel.GetPlayer(Player_2).GetResources(), c.firstResources == 1000 ? 0 : 1000);
        bool lagTraced = false;
        for (const std::string& line : log.Lines())
            lagTraced |= line == "GameplayTrace: Server-side lag simulation of 3s\n";
        EXPECT_TRUE(lagTraced);
        GameplayLogger::Instance()->UnregisterLogImplementation();
    }
}
