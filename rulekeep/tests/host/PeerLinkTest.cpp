// The peer connection of rulekeep-duel over the two kinds of descriptors a
// parent hands it: a socket both ways and a pipe each way.
#include "PeerLink.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include <string>

using RulekeepDuel::PeerLink;
using namespace std::chrono_literals;

namespace
{
// Two ends that talk to each other: a socket pair, or two pipes.
struct Ends
{
    explicit Ends(bool socket)
    {
        if (socket)
        {
            int pair[2];
            EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
            m_Fds = {pair[0], pair[0], pair[1], pair[1]};
            return;
        }
        int there[2];
        int back[2];
        EXPECT_EQ(pipe(there), 0);
        EXPECT_EQ(pipe(back), 0);
        // Here reads back[0] and writes there[1]; there reads there[0] and writes back[1].
        m_Fds = {back[0], there[1], there[0], back[1]};
    }
    ~Ends()
    {
        CloseThere();
        CloseHere();
    }
    void CloseHere()
    {
        CloseOnce(m_Fds[0]);
        CloseOnce(m_Fds[1]);
    }
    void CloseThere()
    {
        CloseOnce(m_Fds[2]);
        CloseOnce(m_Fds[3]);
    }
    static void CloseOnce(int& fd)
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    // read and write descriptors of here, then of there.
    std::array<int, 4> m_Fds;
};
} // namespace

TEST(PeerLinkTest, LinesGoBothWaysAndAnEndIsClosedOrSilent)
{
    // A pipe without a reader answers its writer with this signal, which
    // rulekeep-duel ignores too.
    std::signal(SIGPIPE, SIG_IGN);
    for (const bool socket : {true, false})
    {
        SCOPED_TRACE(socket ? "socket" : "pipes");
        Ends ends(socket);
        PeerLink here(ends.m_Fds[0], ends.m_Fds[1]);
        PeerLink there(ends.m_Fds[2], ends.m_Fds[3]);
        std::string line;
        EXPECT_EQ(here.Receive(line, 0ms), PeerLink::Result::Silent);
        EXPECT_EQ(here.Receive(line, 50ms), PeerLink::Result::Silent);

        EXPECT_EQ(here.Send("NEXTPHASE 0 0|0123", 1s), PeerLink::Result::Line);
        EXPECT_EQ(here.Send("", 1s), PeerLink::Result::Line);
        EXPECT_EQ(there.Receive(line, 1s), PeerLink::Result::Line);
        EXPECT_EQ(line, "NEXTPHASE 0 0|0123");
        EXPECT_EQ(there.Receive(line, 1s), PeerLink::Result::Line);
        EXPECT_EQ(line, "");

        // Lines that arrive together, or in pieces, or ending in "\r\n".
        EXPECT_EQ(write(ends.m_Fds[3], "StartGame\r\nMulli", 16), 16);
        EXPECT_EQ(here.Receive(line, 1s), PeerLink::Result::Line);
        EXPECT_EQ(line, "StartGame");
        EXPECT_EQ(here.Receive(line, 0ms), PeerLink::Result::Silent);
        EXPECT_EQ(write(ends.m_Fds[3], "gan 0 0 1 0\n", 12), 12);
        EXPECT_EQ(here.Receive(line, 1s), PeerLink::Result::Line);
        EXPECT_EQ(line, "Mulligan 0 0 1 0");

        // What came before the end is still read; then the end.
        EXPECT_EQ(write(ends.m_Fds[3], "SURRENDER U1\nhalf", 17), 17);
        ends.CloseThere();
        EXPECT_EQ(here.Receive(line, 1s), PeerLink::Result::Line);
        EXPECT_EQ(line, "SURRENDER U1");
        EXPECT_EQ(here.Receive(line, 1s), PeerLink::Result::Closed);
        EXPECT_EQ(here.Send("NEXTPHASE 0 1", 1s), PeerLink::Result::Closed);
    }
}

TEST(PeerLinkTest, ALineLongerThanTheLimitIsRefusedAndAFullPeerIsSilent)
{
    Ends ends(true);
    PeerLink here(ends.m_Fds[0], ends.m_Fds[1]);
    PeerLink there(ends.m_Fds[2], ends.m_Fds[3]);
    const std::string longest(PeerLink::MaxLineSize, 'x');
    EXPECT_EQ(there.Send(longest, 5s), PeerLink::Result::Line);
    std::string line;
    EXPECT_EQ(here.Receive(line, 5s), PeerLink::Result::Line);
    EXPECT_EQ(line.size(), PeerLink::MaxLineSize);

    EXPECT_EQ(there.Send(longest + "x", 5s), PeerLink::Result::Line);
    EXPECT_EQ(here.Receive(line, 5s), PeerLink::Result::TooLong);

    // Nobody reads here: the socket's buffers fill, and the sender gives up
    // after its time.
    PeerLink::Result sent = PeerLink::Result::Line;
    for (int count = 0; count < 1000 && sent == PeerLink::Result::Line; ++count)
        sent = there.Send(longest, 100ms);
    EXPECT_EQ(sent, PeerLink::Result::Silent);
}
