// Duels played from outside the rules library: through its exported
// functions, as a host plays them, and through rulekeep-duel's host.
#include "rulekeep/dllsupport/QuillCallbackHandler.h"
#include "rulekeep/dllsupport/QuillClock.h"
#include "rulekeep/dllsupport/dllext/QuillDuel.h"
#include "rulekeep/dllsupport/dllext/QuillEngine.h"
#include "rulekeep/dllsupport/dllext/QuillGame.h"
#include "rulekeep/dllsupport/dllext/QuillPlayer.h"
#include "rulekeep/network/DebugConfigCommand.h"
#include "rulekeep/quill/Quill_GameDescriptor.h"
#include "rulekeep/quill/Quill_MetaGameDescriptor.h"
#include "vimble/core/Config.h"

#include "DuelHost.h"
#include "DuelOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using RulekeepDuel::DuelHost;
using RulekeepDuel::DuelOptions;

namespace
{
// The host's view of a duel: what it was told, in order.
class RecordingHost : public QuillCallbackHandler
{
public:
    void PhaseChanged(EPlayers player, PlayerPhase phase) override
    {
        m_Events.push_back("phase " + std::to_string(player) + " " + std::to_string(phase));
    }
    void ActivePlayerChanged(EPlayers player) override { m_Events.push_back("active " + std::to_string(player)); }
    void OnSendCommand(const char* text, const char*, Vimble::U32 size) override
    {
        m_Sent.push_back(text);
        m_SentSizes.push_back(size);
    }
    void HandleEndGame(EPlayers winner) override { m_Events.push_back("end " + std::to_string(winner)); }

    std::vector<std::string> m_Events;
    std::vector<std::string> m_Sent;
    std::vector<Vimble::U32> m_SentSizes;
};

// A fresh folder that is the working directory while the scope lasts, removed
// with what was written into it.
class WorkingFolderScope
{
public:
    WorkingFolderScope()
        : m_Previous(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "rulekeep-duel-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_Path = pattern;
        std::filesystem::current_path(m_Path);
    }
    ~WorkingFolderScope()
    {
        std::filesystem::current_path(m_Previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    WorkingFolderScope(const WorkingFolderScope&) = delete;
    WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Previous;
    std::filesystem::path m_Path;
};

class ManualClock : public QuillClock
{
public:
    Vimble::U32 GetTickCount() override { return m_Now; }
    Vimble::U32 m_Now = 1;
};

// A local duel of empty decks started through the exports.
class ExportedDuelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quill_InitEngine(false);
        Quill_SetClock(&m_Clock);
        Quill_SetQuillCallback(&m_Host);
        Quill_Init();
        const Vimble::S32 seed = 5;
        Quill_InitRandomGenerator(&seed, nullptr);
        Quill_GameDescriptor game;
        game.owner = Player_1;
        game.authority = Player_Both;
        Quill_NewGame(&game, &m_Meta);
        // Empty decks break the deck rules; the phases are what is tested.
        Quill_GetCurrentDebugConfig(true).SetDeckValidationEnabled(false);
        Quill_Player_SetDeck(Player_1, "");
        Quill_Player_SetDeck(Player_2, "");
        ASSERT_TRUE(Quill_LoadDecks(Player_1));
        ASSERT_TRUE(Quill_LoadDecks(Player_2));
        Quill_Game_StartMulliganPhase();
        for (const EPlayers player : {Player_1, Player_2})
        {
            Quill_Player_Mulligan(player, false, true);
            Quill_Player_Mulligan(player, true, false);
        }
        Quill_StartGame();
    }

    void TearDown() override
    {
        Quill_ShutDown();
        Quill_SetQuillCallback(nullptr);
        Quill_SetClock(nullptr);
        Quill_ShutdownPersistentManagers();
    }

    Quill_MetaGameDescriptor m_Meta;
    ManualClock m_Clock;
    RecordingHost m_Host;
};

std::vector<std::string> TurnOf(EPlayers player)
{
    const std::string p = std::to_string(player);
    std::vector<std::string> events{"active " + p};
    for (int phase = 1; phase <= 5; ++phase)
        events.push_back("phase " + p + " " + std::to_string(phase));
    return events;
}
} // namespace

TEST_F(ExportedDuelTest, EachNextphaseRunsTheRestOfOneTurnAndTheNextPlayersStart)
{
    EXPECT_EQ(m_Host.m_Sent, (std::vector<std::string>{"Mulligan 0 0 1 0\n", "Mulligan 0 1 0 0\n",
                                                       "Mulligan 1 0 1 0\n", "Mulligan 1 1 0 0\n"}));
    EXPECT_TRUE(Quill_Game_IsStarted());
    EXPECT_EQ(Quill_Game_GetTurnCounter(), 1u);
    for (Vimble::U32 turn = 1; turn <= 4; ++turn)
    {
        SCOPED_TRACE(turn);
        const EPlayers active = Quill_Game_GetCurrentPlayer();
        const EPlayers next = active == Player_1 ? Player_2 : Player_1;
        m_Host.m_Events.clear();
        m_Host.m_Sent.clear();
        Quill_HandleAction("nextphase", nullptr);
        std::vector<std::string> expected{"phase " + std::to_string(active) + " 6",
                                          "phase " + std::to_string(active) + " 7"};
        const std::vector<std::string> nextTurn = TurnOf(next);
        expected.insert(expected.end(), nextTurn.begin(), nextTurn.end());
        EXPECT_EQ(m_Host.m_Events, expected);
        EXPECT_EQ(m_Host.m_Sent, std::vector<std::string>{"NEXTPHASE 0 0\n"});
        // Two checksum records travel with it, 40 bytes each.
        EXPECT_EQ(m_Host.m_SentSizes.back(), 80u);
        EXPECT_EQ(Quill_Common_GetPlayerCurrentPhase(next), PlayerPhase_Action);
        EXPECT_EQ(Quill_Common_GetPlayerCurrentPhase(active), PlayerPhase_OtherPlayersTurn);
        EXPECT_EQ(Quill_Game_GetTurnCounter(), turn + 1);
    }
    EXPECT_NE(std::string(Quill_GetLastChecksum()).find("[Player 1]"), std::string::npos);
}

TEST_F(ExportedDuelTest, ASurrenderEndsTheGameWithTheOtherPlayerWinning)
{
    Quill_HandleAction("nextphase", nullptr);
    m_Host.m_Events.clear();
    Quill_HandleAction("surrender", nullptr);
    EXPECT_EQ(m_Host.m_Events, std::vector<std::string>{"end 0"});
    EXPECT_EQ(m_Host.m_Sent.back(), "SURRENDER U1\n");
    EXPECT_EQ(Quill_Game_GetSurrenderer(), Player_2);
    EXPECT_EQ(Quill_Game_GetWinner(), Player_Invalid);
    EXPECT_TRUE(Quill_Game_IsSurrenderedBeforeThreeTurn());
}

TEST_F(ExportedDuelTest, ALineOfTheOtherSideRunsTheSameTurnMachine)
{
    Quill_ReceiveCommand("NEXTPHASE 0 0\n");
    EXPECT_EQ(Quill_Game_GetCurrentPlayer(), Player_2);
    // Executed, not sent back.
    EXPECT_EQ(m_Host.m_Sent.size(), 4u);
    EXPECT_EQ(Quill_Game_ParseCommand("nextphase"), nullptr);
}

TEST(DuelHostTest, EmptyDecksAndNextphaseFromBothSidesRunTurnsUntilTheLimit)
{
    for (const char* ai : {"none", "both"})
    {
        SCOPED_TRACE(ai);
        DuelOptions options;
        std::string error;
        ASSERT_TRUE(RulekeepDuel::ParseDuelOptions({"--ai", ai, "--max-turns", "4", "--quiet"}, options, error));
        std::ostringstream out;
        std::ostringstream log;
        DuelHost host(out, log);
        EXPECT_EQ(host.Run(options), DuelHost::Exit_TurnLimit);
        EXPECT_EQ(out.str(), "SEND Mulligan 0 0 1 0\nSEND Mulligan 0 1 0 0\nSEND Mulligan 1 0 1 0\n"
                             "SEND Mulligan 1 1 0 0\nSEND NEXTPHASE 0 0\nSEND NEXTPHASE 0 0\nSEND NEXTPHASE 0 0\n"
                             "SEND NEXTPHASE 0 0\nGAME END winner=None turns=4 reason=max-turns\n");
        EXPECT_EQ(log.str(), "");
    }
}

TEST(DuelHostTest, TheSameSeedsGiveTheSameDuelAndItsLogSaysSo)
{
    // The draws of each run, as its log shows them ("Result: N").
    std::string draws[2];
    std::string logs[2];
    for (int run = 0; run < 2; ++run)
    {
        DuelOptions options;
        std::string error;
        ASSERT_TRUE(RulekeepDuel::ParseDuelOptions({"--seed", "42", "--max-turns", "3"}, options, error));
        std::ostringstream out;
        std::ostringstream log;
        DuelHost host(out, log);
        host.Run(options);
        logs[run] = log.str();
        for (std::size_t at = logs[run].find("Result: "); at != std::string::npos;
             at = logs[run].find("Result: ", at + 1))
            draws[run] += logs[run].substr(at + 8, logs[run].find('\n', at) - at - 8) + " ";
    }
    EXPECT_FALSE(draws[0].empty());
    EXPECT_EQ(draws[0], draws[1]);
    EXPECT_NE(logs[0].find("Initializing RandomGenerator with seed (42)"), std::string::npos);
}

TEST(DuelHostTest, TheFrameworksMemoryLogIsWrittenOnlyWhenAsked)
{
    const Vimble::Config saved = *Quill_GetFrameworkConfig();
    for (const bool asked : {false, true})
    {
        SCOPED_TRACE(asked);
        // The framework's defaults: memory tracking on.
        *Quill_GetFrameworkConfig() = Vimble::Config();
        const WorkingFolderScope folder;
        DuelOptions options;
        options.m_MaxTurns = 1;
        options.m_Quiet = true;
        options.m_MemoryLog = asked;
        std::ostringstream out;
        std::ostringstream log;
        DuelHost host(out, log);
        EXPECT_EQ(host.Run(options), DuelHost::Exit_TurnLimit);
        const std::filesystem::path memoryLog = folder.Path() / "Norix.gml";
        EXPECT_EQ(std::filesystem::exists(memoryLog), asked);
        if (asked)
        {
            EXPECT_GT(std::filesystem::file_size(memoryLog), 0u);
        }
    }
    *Quill_GetFrameworkConfig() = saved;
}

TEST(DuelHostTest, AMissingDeckIsAnError)
{
    DuelOptions options;
    options.m_Decks[1] = "no such deck.txt";
    std::ostringstream out;
    std::ostringstream log;
    DuelHost host(out, log);
    EXPECT_EQ(host.Run(options), DuelHost::Exit_Error);
    EXPECT_EQ(out.str(), "");
    const std::string message = "rulekeep-duel: no deck file or built-in deck named no such deck.txt\n";
    ASSERT_GE(log.str().size(), message.size());
    EXPECT_EQ(log.str().substr(log.str().size() - message.size()), message);
}

TEST(DuelHostTest, OptionsAreReadOrRefused)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
        std::string read;
    };
    const auto describe = [](const DuelOptions& o)
    {
        return std::to_string(o.m_Seed) + " " + (o.m_HasMtSeed ? std::to_string(o.m_MtSeed) : "-") + " " +
               o.m_Decks[0] + "," + o.m_Decks[1] + " " + (o.m_Ai[0] ? "1" : "0") + (o.m_Ai[1] ? "1" : "0") + " " +
               std::to_string(o.m_MaxTurns) + (o.m_Quiet ? " quiet" : "") + (o.m_MemoryLog ? " memory-log" : "") +
               (o.m_Random[0] || o.m_Random[1] ? std::string(" random=") + (o.m_Random[0] ? "1" : "0") +
                                                     (o.m_Random[1] ? "1" : "0")
                                               : "") +
               (o.m_Peer != 0 ? " peer=" + std::to_string(o.m_Peer) + " fd=" + std::to_string(o.m_PeerReadFd) + "," +
                                    std::to_string(o.m_PeerWriteFd) + " wait=" + std::to_string(o.m_PeerTimeout)
                              : "") +
               (o.m_Record.empty() ? "" : " record=" + o.m_Record) + (o.m_Replay.empty() ? "" : " replay=" + o.m_Replay) +
               (o.m_Final ? " final" : "");
    };
    const Case cases[] = {
        {{}, "", "1 - starter1.txt,starter2.txt 11 200"},
        {{"--seed", "-7", "--mt-seed", "9", "--decks", "a.txt,b", "--ai", "p2", "--max-turns", "12", "--quiet",
          "--memory-log"},
         "",
         "-7 9 a.txt,b 01 12 quiet memory-log"},
        {{"--ai", "p1"}, "", "1 - starter1.txt,starter2.txt 10 200"},
        {{"--seed"}, "--seed needs a value", ""},
        {{"--seed", "12x"}, "bad value for --seed: 12x", ""},
        {{"--seed", "4294967296"}, "bad value for --seed: 4294967296", ""},
        {{"--max-turns", "-1"}, "bad value for --max-turns: -1", ""},
        {{"--decks", "onlyone"}, "bad value for --decks: onlyone", ""},
        {{"--decks", "a,b,c"}, "bad value for --decks: a,b,c", ""},
        {{"--ai", "p3"}, "bad value for --ai: p3", ""},
        {{"--fast"}, "unknown option --fast", ""},
        {{"--random", "p2", "--record", "r.txt", "--final"}, "", "1 - starter1.txt,starter2.txt 11 200 random=01 record=r.txt final"},
        {{"--ai", "p1", "--random", "p2"}, "", "1 - starter1.txt,starter2.txt 10 200 random=01"},
        {{"--peer", "2", "--peer-fd", "3"}, "", "1 - starter1.txt,starter2.txt 11 200 peer=2 fd=3,3 wait=30"},
        {{"--peer", "1", "--peer-fd", "4,5", "--peer-timeout", "2"}, "", "1 - starter1.txt,starter2.txt 11 200 peer=1 fd=4,5 wait=2"},
        {{"--replay", "r.txt", "--final"}, "", "1 - starter1.txt,starter2.txt 11 200 replay=r.txt final"},
        {{"--random", "p3"}, "bad value for --random: p3", ""},
        {{"--peer", "3", "--peer-fd", "3"}, "bad value for --peer: 3", ""},
        {{"--peer", "1", "--peer-fd", "3,x"}, "bad value for --peer-fd: 3,x", ""},
        {{"--peer", "1", "--peer-fd", "-1"}, "bad value for --peer-fd: -1", ""},
        {{"--peer-timeout", "0"}, "bad value for --peer-timeout: 0", ""},
        {{"--record", ""}, "bad value for --record: ", ""},
        {{"--peer", "1"}, "--peer and --peer-fd go together", ""},
        {{"--peer-fd", "3"}, "--peer and --peer-fd go together", ""},
        {{"--peer", "1", "--peer-fd", "3", "--ai", "none"},
         "--peer plays its side by random input, without --ai, --random or --mission", ""},
        {{"--replay", "r.txt", "--random", "both"}, "--replay plays no side: without --peer, --ai, --random or --mission", ""},
        {{"--ai", "both", "--random", "p1"}, "--ai and --random name the same side", ""},
    };
    for (const Case& c : cases)
    {
        DuelOptions options;
        std::string error;
        const bool read = RulekeepDuel::ParseDuelOptions(c.arguments, options, error);
        EXPECT_EQ(read, c.error.empty()) << c.error;
        EXPECT_EQ(error, c.error);
        if (read)
        {
            EXPECT_EQ(describe(options), c.read);
        }
    }
}
