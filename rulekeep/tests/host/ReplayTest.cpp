// Replays of the built rulekeep-duel: the lines a duel executed (--record),
// given to a fresh process of the same seeds (--replay), end the duel alike
// and leave both players' views with the same checksums (--final); a peer's
// record replays to the state both peers reached. A replay file is read like
// a peer's lines: a line that fails ends the replay, named by its number.
#include "DuelProcess.h"

#include "DuelHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using RulekeepDuel::DuelHost;
using RulekeepDuelTest::DuelLimit;
using RulekeepDuelTest::DuelProcess;
using RulekeepDuelTest::LineStartingWith;
using RulekeepDuelTest::PeerDuel;
using RulekeepDuelTest::PlayPeerDuel;
using RulekeepDuelTest::ScratchFolder;

namespace
{
struct DuelRun
{
    int m_Status;
    std::string m_Output;
};

DuelRun RunDuel(const std::vector<std::string>& arguments, const ScratchFolder& folder)
{
    DuelProcess process(arguments, folder.Path(), false);
    const int status = process.Wait(std::chrono::steady_clock::now() + DuelLimit);
    return {status, process.Output() + (status == DuelHost::Exit_Error ? process.Errors() : "")};
}

std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

void WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::ofstream file(path);
    for (const std::string& line : lines)
        file << line << '\n';
}
} // namespace

TEST(ReplayTest, ALocalDuelsRecordReplaysToTheSameEndAndChecksums)
{
    for (const char* seed : {"3", "11"})
    {
        SCOPED_TRACE(seed);
        ScratchFolder folder;
        const std::string record = folder.File("duel.txt");
        const DuelRun played = RunDuel(
            {"--seed", seed, "--random", "both", "--max-turns", "12", "--quiet", "--final", "--record", record}, folder);
        const DuelRun replayed =
            RunDuel({"--seed", seed, "--max-turns", "12", "--quiet", "--final", "--replay", record}, folder);
        EXPECT_EQ(replayed.m_Status, played.m_Status) << replayed.m_Output;
        EXPECT_NE(LineStartingWith(played.m_Output, "GAME END "), "");
        EXPECT_EQ(LineStartingWith(replayed.m_Output, "GAME END "), LineStartingWith(played.m_Output, "GAME END "));
        EXPECT_NE(LineStartingWith(played.m_Output, "FINAL "), "");
        EXPECT_EQ(LineStartingWith(replayed.m_Output, "FINAL "), LineStartingWith(played.m_Output, "FINAL "));
        // The record is the duel's lines: the mulligans, the start, then what
        // the sides sent.
        const std::vector<std::string> lines = ReadLines(record);
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[4], "StartGame");
    }
}

TEST(ReplayTest, EachPeersRecordReplaysToTheStateBothPeersReached)
{
    ScratchFolder folder;
    const PeerDuel duel =
        PlayPeerDuel({"--seed", "5", "--quiet", "--final"}, folder.Path(), nullptr, DuelLimit,
                     [&](int side) { return std::vector<std::string>{"--record", folder.File("peer" + std::to_string(side) + ".txt")}; });
    ASSERT_EQ(duel.m_Status[0], duel.m_Status[1]) << duel.m_Output[0] << duel.m_Output[1];
    const std::string final = LineStartingWith(duel.m_Output[0], "FINAL ");
    ASSERT_NE(final, "");
    ASSERT_EQ(LineStartingWith(duel.m_Output[1], "FINAL "), final);
    for (int side = 0; side < 2; ++side)
    {
        SCOPED_TRACE(side);
        const DuelRun replayed =
            RunDuel({"--seed", "5", "--quiet", "--final", "--replay", folder.File("peer" + std::to_string(side) + ".txt")},
                    folder);
        EXPECT_EQ(replayed.m_Status, duel.m_Status[side]) << replayed.m_Output;
        EXPECT_EQ(LineStartingWith(replayed.m_Output, "GAME END "), LineStartingWith(duel.m_Output[side], "GAME END "));
        EXPECT_EQ(LineStartingWith(replayed.m_Output, "FINAL "), final);
    }
}

TEST(ReplayTest, AReplayLineThatFailsEndsTheReplayNamingItsLine)
{
    // The file's own comments count as lines.
    const std::vector<std::string> opening = {"; mulligans and start", "Mulligan 0 0 1 0", "Mulligan 0 1 0 0",
                                              "Mulligan 1 0 1 0", "Mulligan 1 1 0 0", "StartGame"};
    struct Case
    {
        const char* name;
        std::string line;
        int status;
        std::string fault;
    };
    const Case cases[] = {
        {"not a command", "Mulligan x", DuelHost::Exit_RefusedLine, "REFUSED line 7 is not a command: Mulligan x"},
        {"no list that executes", "GENERIC SAction U9 Sclick", DuelHost::Exit_RefusedLine,
         "REFUSED line 7 is not a command that executes: GENERIC SAction U9 Sclick"},
        {"another checksum", "NEXTPHASE 0 0|00000000000000000000000000000000", DuelHost::Exit_ChecksumMismatch,
         "CHECKSUM MISMATCH line 7 (sent 00000000000000000000000000000000, here "},
        {"no checksum", "NEXTPHASE 0 0", DuelHost::Exit_ChecksumMismatch,
         "CHECKSUM MISMATCH line 7 carries no checksum: NEXTPHASE 0 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        std::vector<std::string> lines = opening;
        lines.push_back(c.line);
        lines.push_back("NEXTPHASE 0 1");
        WriteLines(folder.File("replay.txt"), lines);
        const DuelRun replayed = RunDuel({"--quiet", "--replay", folder.File("replay.txt")}, folder);
        EXPECT_EQ(replayed.m_Status, c.status) << replayed.m_Output;
        EXPECT_NE(LineStartingWith(replayed.m_Output, c.fault), "") << replayed.m_Output;
        EXPECT_EQ(LineStartingWith(replayed.m_Output, "GAME END"), "");
    }
}

TEST(ReplayTest, AMissingReplayFileIsAnError)
{
    ScratchFolder folder;
    const DuelRun replayed = RunDuel({"--replay", folder.File("none.txt")}, folder);
    EXPECT_EQ(replayed.m_Status, DuelHost::Exit_Error);
    EXPECT_NE(replayed.m_Output.find("cannot read the replay file"), std::string::npos);
}
