// Peer-to-peer duels of the built rulekeep-duel: two processes, one side
// each, their lines relayed through the test (DuelProcess), which may change
// them on the way; and one process facing the test as its peer, for the
// lines and silences a peer must not get away with.
#include "DuelProcess.h"

#include "DuelHost.h"
#include "PeerLink.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <string>
#include <vector>

using RulekeepDuel::DuelHost;
using RulekeepDuel::PeerLink;
using RulekeepDuelTest::DuelLimit;
using RulekeepDuelTest::DuelProcess;
using RulekeepDuelTest::LineStartingWith;
using RulekeepDuelTest::PeerDuel;
using RulekeepDuelTest::PlayPeerDuel;
using RulekeepDuelTest::ScratchFolder;

namespace
{
// The seeds 1 to SeedCount, in shards that ctest runs side by side.
constexpr int SeedCount = 100;
constexpr int ShardCount = 10;

bool CarriesChecksum(const std::string& line)
{
    return line.find('|') != std::string::npos;
}

// The number of the first line from `from` on that carries a checksum; 0
// when none does.
std::size_t FirstChecksumLine(const std::vector<std::string>& lines, std::size_t from)
{
    for (std::size_t number = from; number <= lines.size(); ++number)
    {
        if (CarriesChecksum(lines[number - 1]))
            return number;
    }
    return 0;
}

std::string Describe(const PeerDuel& duel)
{
    std::string text;
    for (int side = 0; side < 2; ++side)
    {
        text += "Player_" + std::to_string(side + 1) + " exit " + std::to_string(duel.m_Status[side]) + ", " +
                std::to_string(duel.m_Received[side].size()) + " lines received; end of output:\n" +
                duel.m_Output[side].substr(duel.m_Output[side].size() > 600 ? duel.m_Output[side].size() - 600 : 0) +
                "errors:\n" + duel.m_Errors[side].substr(0, 2000) + "\n";
    }
    return text;
}

class PeerSeedShard : public ::testing::TestWithParam<int>
{
};
} // namespace

TEST_P(PeerSeedShard, BothSidesMatchEveryChecksumAndEndAlike)
{
    std::size_t checksums = 0;
    for (int seed = GetParam() * SeedCount / ShardCount + 1; seed <= (GetParam() + 1) * SeedCount / ShardCount; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ScratchFolder folder;
        const PeerDuel duel =
            PlayPeerDuel({"--seed", std::to_string(seed), "--quiet", "--final"}, folder.Path(), nullptr, DuelLimit);
        // A side that fails a check prints its line and its own status; a
        // clean duel ends by the rules or at the turn limit, alike on both.
        ASSERT_EQ(duel.m_Status[0], duel.m_Status[1]) << Describe(duel);
        ASSERT_TRUE(duel.m_Status[0] == DuelHost::Exit_EndedByTheRules || duel.m_Status[0] == DuelHost::Exit_TurnLimit)
            << Describe(duel);
        const std::string end = LineStartingWith(duel.m_Output[0], "GAME END ");
        EXPECT_FALSE(end.empty());
        EXPECT_EQ(end, LineStartingWith(duel.m_Output[1], "GAME END "));
        EXPECT_EQ(LineStartingWith(duel.m_Output[0], "FINAL "), LineStartingWith(duel.m_Output[1], "FINAL "));
        for (const std::vector<std::string>& lines : duel.m_Received)
        {
            for (const std::string& line : lines)
                checksums += CarriesChecksum(line) ? 1 : 0;
        }
    }
    // Every received checksum was compared before its line executed.
    EXPECT_GT(checksums, 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PeerSeedShard, ::testing::Range(0, ShardCount));

TEST(PeerDuelTest, ALineChangedOnTheWayIsCaughtAtTheFirstChecksumThatDiffers)
{
    struct Case
    {
        const char* name;
        // Changes the line; true when it did.
        bool (*change)(std::string& line);
    };
    const Case cases[] = {
        // The checksum itself: caught at this very line.
        {"hash",
         [](std::string& line)
         {
             if (!CarriesChecksum(line))
                 return false;
             line.back() = line.back() == '0' ? '1' : '0';
             return true;
         }},
        // A click made a cancel: the duels drift apart from here.
        {"click",
         [](std::string& line)
         {
             const std::size_t click = line.find(" Sclick/ ");
             if (line.compare(0, 8, "GENERIC ") != 0 || click == std::string::npos)
                 return false;
             line = line.substr(0, click) + " Srclick/ o1";
             return true;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        // The first line that can be changed on its way to Player_2, after
        // its first checksum (the duel is well under way).
        std::size_t changed = 0;
        bool underWay = false;
        const PeerDuel duel = PlayPeerDuel(
            {"--seed", "7", "--quiet"}, folder.Path(),
            [&](int to, std::size_t number, std::string& line)
            {
                if (to != 1 || changed != 0)
                    return;
                if (underWay && c.change(line))
                    changed = number;
                underWay = underWay || CarriesChecksum(line);
            },
            DuelLimit);
        ASSERT_NE(changed, 0u) << Describe(duel);
        const std::size_t caught = FirstChecksumLine(duel.m_Received[1], changed);
        ASSERT_NE(caught, 0u) << Describe(duel);
        EXPECT_EQ(duel.m_Status[1], DuelHost::Exit_ChecksumMismatch) << Describe(duel);
        EXPECT_NE(LineStartingWith(duel.m_Output[1], "CHECKSUM MISMATCH line " + std::to_string(caught) + " "), "")
            << Describe(duel);
        // The other side learns that its peer left.
        EXPECT_EQ(duel.m_Status[0], DuelHost::Exit_PeerClosed) << Describe(duel);
    }
}

TEST(PeerDuelTest, ABadLineOrABadPeerEndsTheDuelWithItsOwnStatus)
{
    // The test is Player_1's peer of a Player_2 process.
    struct Case
    {
        const char* name;
        // What the test sends ("" for nothing), and whether it then closes.
        std::string send;
        bool close;
        int status;
        std::string line;
    };
    const Case cases[] = {
        {"no command", "no command at all\n", false, DuelHost::Exit_RefusedLine,
         "REFUSED line 1 is not a command: no command at all"},
        {"server's command", "StartGame\n", false, DuelHost::Exit_RefusedLine,
         "REFUSED line 1 is not a command of a peer: StartGame"},
        {"bad list", "GENERIC SAction U7 Sclick\n", false, DuelHost::Exit_RefusedLine,
         "REFUSED line 1 is not a command that executes: GENERIC SAction U7 Sclick"},
        {"too long", std::string(PeerLink::MaxLineSize + 1, 'x'), false, DuelHost::Exit_RefusedLine,
         "REFUSED line 1 is longer than 65536 bytes"},
        {"other's mulligan", "Mulligan 1 1 0 0\n", false, DuelHost::Exit_WrongPlayer,
         "WRONG PLAYER line 1 from Player_1 acts for Player_2: Mulligan 1 1 0 0"},
        {"other's action", "GENERIC SAction U1 Snextphase\n", false, DuelHost::Exit_WrongPlayer,
         "WRONG PLAYER line 1 from Player_1 acts for Player_2: GENERIC SAction U1 Snextphase"},
        {"other's surrender", "SURRENDER U1\n", false, DuelHost::Exit_WrongPlayer,
         "WRONG PLAYER line 1 from Player_1 acts for Player_2: SURRENDER U1"},
        {"no checksum", "NEXTPHASE 0 0\n", false, DuelHost::Exit_ChecksumMismatch,
         "CHECKSUM MISMATCH line 1 carries no checksum: NEXTPHASE 0 0"},
        {"another checksum", "NEXTPHASE 0 0|0123456789abcdef0123456789abcdef\n", false,
         DuelHost::Exit_ChecksumMismatch, "CHECKSUM MISMATCH line 1 (sent 0123456789abcdef0123456789abcdef, here "},
        {"closed", "", true, DuelHost::Exit_PeerClosed, "PEER CLOSED after line 0"},
        {"closed after a line", "Mulligan 0 0 1 0\n", true, DuelHost::Exit_PeerClosed, "PEER CLOSED after line 1"},
        {"silent", "", false, DuelHost::Exit_PeerSilent, "PEER SILENT for 1 s after line 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        DuelProcess process({"--peer", "2", "--peer-fd", "3", "--peer-timeout", "1", "--quiet"}, folder.Path(), true);
        if (!c.send.empty())
        {
            ASSERT_EQ(send(process.PeerFd(), c.send.data(), c.send.size(), MSG_NOSIGNAL),
                      static_cast<ssize_t>(c.send.size()));
        }
        if (c.close)
            process.ClosePeer();
        EXPECT_EQ(process.Wait(std::chrono::steady_clock::now() + std::chrono::seconds(120)), c.status)
            << process.Output() << process.Errors();
        EXPECT_NE(LineStartingWith(process.Output(), c.line), "") << process.Output();
        // A fault is the end: no "GAME END" follows.
        EXPECT_EQ(LineStartingWith(process.Output(), "GAME END"), "");
    }
}
