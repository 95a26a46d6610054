// Peer-to-peer duels of the built rulekeep-duel: one process facing the test
// as its peer, for the lines and silences a peer must not get away with.
#include "DuelProcess.h"

#include "DuelHost.h"
#include "PeerLink.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <string>

using RulekeepDuel::DuelHost;
using RulekeepDuel::PeerLink;
using RulekeepDuelTest::DuelProcess;
using RulekeepDuelTest::LineStartingWith;
using RulekeepDuelTest::ScratchFolder;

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
