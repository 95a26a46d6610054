#include "vimble/network/UdpSocket.h"

#include "support/NetworkScope.h"
#include "vimble/network/VdpSocket.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Vimble::S32;
using Vimble::Socket;
using Vimble::SocketAddress;
using Vimble::U32;
using Vimble::UdpSocket;

class UdpSocketTest : public ::testing::Test
{
protected:
    VimbleTest::NetworkScope m_Scope;
};

TEST_F(UdpSocketTest, DatagramsGoToAnAddressAndComeWithTheirSender)
{
    UdpSocket receiver(0);
    UdpSocket sender(0);
    ASSERT_TRUE(receiver.IsValid());
    ASSERT_NE(receiver.GetPort(), 0);
    const SocketAddress target("127.0.0.1", receiver.GetPort());
    EXPECT_EQ(sender.SendTo(target, "ping", 4), 4);

    receiver.SetTimeoutMs(5000);
    SocketAddress from;
    char buffer[16] = {};
    EXPECT_EQ(receiver.ReceiveFrom(from, buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "ping");
    EXPECT_STREQ(from.GetText(), "127.0.0.1");
    EXPECT_EQ(from.GetPort(), sender.GetPort());
    // A datagram socket has no address text of its own.
    EXPECT_EQ(receiver.GetAddressText(), nullptr);
}

TEST_F(UdpSocketTest, ConnectSetsTheDefaultPeer)
{
    UdpSocket receiver(0);
    UdpSocket sender;
    ASSERT_TRUE(sender.Connect("127.0.0.1", receiver.GetPort()));
    EXPECT_EQ(sender.Send("pong", 4), 4);
    receiver.SetTimeoutMs(5000);
    char buffer[8] = {};
    EXPECT_EQ(receiver.Receive(buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "pong");
}

TEST_F(UdpSocketTest, AReceiveWithoutDatagramTimesOut)
{
    UdpSocket receiver(0);
    receiver.SetTimeoutMs(50);
    SocketAddress from;
    char buffer[4];
    EXPECT_EQ(receiver.ReceiveFrom(from, buffer, sizeof buffer), -1);
    EXPECT_EQ(receiver.GetLastError(), static_cast<U32>(Socket::TimedOut));
}

TEST_F(UdpSocketTest, BroadcastIsASwitch)
{
    UdpSocket socket;
    EXPECT_FALSE(socket.GetBroadcast());
    EXPECT_TRUE(socket.SetBroadcast(true));
    EXPECT_TRUE(socket.GetBroadcast());
}

TEST_F(UdpSocketTest, AVdpSocketIsNeverValid)
{
    Vimble::VdpSocket socket(1234);
    EXPECT_FALSE(socket.IsValid());
    EXPECT_FALSE(socket.Create());
    EXPECT_EQ(socket.GetLastError(), static_cast<U32>(Socket::NoError));
    SocketAddress from;
    char buffer[4];
    EXPECT_EQ(socket.ReceiveFrom(from, buffer, sizeof buffer), -1);
    EXPECT_EQ(socket.GetLastError(), static_cast<U32>(Socket::NotSocket));
}
} // namespace
