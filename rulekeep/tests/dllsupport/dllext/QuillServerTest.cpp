#include "rulekeep/dllsupport/dllext/QuillServer.h"

#include "rulekeep/card/CardVector.h"
#include "rulekeep/log/GameplayLogger.h"
#include "rulekeep/player/Player.h"
#include "rulekeep/quill/Quill.h"

#include "support/DuelScope.h"
#include "support/RecordingLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RulekeepTest::DuelScope;
using RulekeepTest::RecordingLog;
using Vimble::U32;

namespace
{
// A started duel.
class QuillServerTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Duel.StartDuel(); }

    DuelScope m_Duel;
};
} // namespace

TEST(QuillServerNewGameTest, TheServerReplaysADuelOfBothSidesWithTheComputerOnTheSideNamed)
{
    RecordingLog log;
    DuelScope duel;
    GameplayLogger::Instance()->RegisterLogImplementation(&log);
    Quill& controller = duel.Controller();
    controller.Init();
    const Vimble::S32 seed = 3;
    controller.InitRandomGenerator(&seed, &seed);

    Quill_Server_NewGame(Player_2);
    EXPECT_EQ(controller.GetOwnerPlayer(), Player_1);
    EXPECT_EQ(controller.GetAuthority(), Player_Both);
    EXPECT_FALSE(duel.GetPlayer(Player_1).IsAI());
    EXPECT_TRUE(duel.GetPlayer(Player_2).IsAI());
    EXPECT_TRUE(controller.IsReplayMode());
    EXPECT_EQ(log.Lines("GameplayTrace: Server_NewGame\r\n").size(), 1u);
}

TEST_F(QuillServerTest, ARecordedDuelIsReplayedWithoutItsFirstLineOrWithItAlone)
{
    // A comment and an empty line come before the first line; line ends of
    // every kind.
    const char* const recorded = "; a recorded duel\n\nNEXTPHASE 1 0\r\nNEXTPHASE 0 0\rNEXTPHASE 2 0\n";
    const struct
    {
        bool onlyFirst;
        std::vector<std::string> executed;
        bool replayAfter;
    } cases[] = {
        {false,
         {"GameplayTrace: \r\n   SyncGameState_ReceiveCommand(NEXTPHASE 0 0)\n",
          "GameplayTrace: \r\n   SyncGameState_ReceiveCommand(NEXTPHASE 2 0)\n"},
         false},
        {true, {"GameplayTrace: \r\n   SyncGameState_ReceiveCommand(NEXTPHASE 1 0)\n"}, true},
    };
    for (const auto& c : cases)
    {
        RecordingLog log;
        DuelScope duel;
        GameplayLogger::Instance()->RegisterLogImplementation(&log);
        duel.StartDuel();
        Quill_Server_SyncGameState(recorded, c.onlyFirst);
        std::vector<std::string> executed;
        for (const std::string& line : log.Lines("GameplayTrace: "))
        {
            if (line.find("SyncGameState_ReceiveCommand") != std::string::npos)
                executed.push_back(line);
        }
        EXPECT_EQ(executed, c.executed) << c.onlyFirst;
        EXPECT_EQ(log.Lines("GameplayTrace: \r\nServer_SyncGameState parameters : (\r\n").size(), 1u);
        EXPECT_EQ(duel.Controller().IsReplayMode(), c.replayAfter) << c.onlyFirst;
    }
}

TEST_F(QuillServerTest, AClientsLineIsExecutedWithTheShuffleCountAtZero)
{
    Quill& controller = m_Duel.Controller();
    const U32 turns = controller.GetTurnCounter();
    controller.SetShuffleIndex(5);
    // The line comes without its line feed.
    Quill_Server_ReceiveCommand("NEXTPHASE 0 0");
    EXPECT_EQ(controller.GetShuffleIndex(), 0u);
    EXPECT_EQ(controller.GetTurnCounter(), turns + 1);
    EXPECT_EQ(controller.GetCurrentPlayer(), Player_2);
    EXPECT_EQ(m_Duel.Handler().Lines("OnExecuteCommand"),
              (std::vector<std::string>{"OnExecuteCommand NEXTPHASE 0 0\n"}));
}

TEST_F(QuillServerTest, ADepartedPlayerSurrendersAndTheGameEnds)
{
    EXPECT_FALSE(Quill_Server_IsGameEnded());
    Quill_Server_GenerateSurrender(Player_2);
    EXPECT_TRUE(Quill_Server_IsGameEnded());
    EXPECT_EQ(m_Duel.Controller().GetSurrenderer(), Player_2);
    EXPECT_EQ(m_Duel.Handler().Lines("HandleEndGame"), std::vector<std::string>{"HandleEndGame 0"});
    EXPECT_EQ(m_Duel.Handler().Lines("OnExecuteCommand"),
              (std::vector<std::string>{"OnExecuteCommand SURRENDER U1\n"}));
}

TEST(QuillServerDeckTest, TheHiddenDeckIsAHostBufferThatIsFreedOnce)
{
    DuelScope duel;
    const char* const deck = "1,Her_Qrn_001\n3,Spe_001\n";
    Vimble::VimbleStringA definition(deck);
    Vimble::VimbleStringA expected;
    CardVector::GenerateObfuscatedDeckFromDefinition(definition, expected);

    char* buffer = nullptr;
    Quill_Server_GenerateOffuscatedDeckFromDefinition(deck, buffer);
    ASSERT_NE(buffer, nullptr);
    EXPECT_STREQ(buffer, expected.CZar());
    Quill_Server_ReleaseGeneratedOffuscated(buffer);
    EXPECT_EQ(buffer, nullptr);
    Quill_Server_ReleaseGeneratedOffuscated(buffer);
    EXPECT_EQ(buffer, nullptr);

    // A null text is an empty deck.
    Quill_Server_GenerateOffuscatedDeckFromDefinition(nullptr, buffer);
    ASSERT_NE(buffer, nullptr);
    Vimble::VimbleStringA empty;
    Vimble::VimbleStringA hiddenEmpty;
    CardVector::GenerateObfuscatedDeckFromDefinition(empty, hiddenEmpty);
    EXPECT_STREQ(buffer, hiddenEmpty.CZar());
    Quill_Server_ReleaseGeneratedOffuscated(buffer);
}
