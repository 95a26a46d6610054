#include "vimble/network/TcpSocket.h"

#include "support/LoopbackPair.h"
#include "support/NetworkScope.h"
#include "support/ScriptedTcpPeer.h"
#include "vimble/core/Error.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/network/StreamSocketFactory.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
using Vimble::Error;
using Vimble::S32;
using Vimble::Socket;
using Vimble::TcpSocket;
using Vimble::U16;
using Vimble::U32;
using Clock = std::chrono::steady_clock;

// The port the system gives the descriptor, read apart from the socket.
U16 SystemPort(int handle)
{
    sockaddr_in address = {};
    socklen_t length = sizeof address;
    EXPECT_EQ(::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length), 0);
    return ntohs(address.sin_port);
}

bool IsSystemNonBlocking(int handle)
{
    return (::fcntl(handle, F_GETFL) & O_NONBLOCK) != 0;
}

class TcpSocketTest : public ::testing::Test
{
protected:
    VimbleTest::NetworkScope m_Scope;
};

TEST_F(TcpSocketTest, BindingToPortZeroGivesThePortTheSystemChose)
{
    TcpSocket socket;
    ASSERT_TRUE(socket.IsValid());
    EXPECT_TRUE(socket.Bind(0));
    EXPECT_NE(socket.GetPort(), 0);
    EXPECT_EQ(socket.GetPort(), SystemPort(socket.GetHandle()));
    EXPECT_STREQ(socket.GetAddressText(), "0.0.0.0");

    // The port constructor binds; a port in use leaves an open, unbound socket.
    TcpSocket taken(socket.GetPort());
    EXPECT_TRUE(taken.IsValid());
    EXPECT_EQ(taken.GetPort(), 0);
    EXPECT_EQ(taken.GetLastError(), static_cast<U32>(Socket::AddressInUse));
}

TEST_F(TcpSocketTest, BytesFlowBothWaysAndReceiveAllWaitsForThemAll)
{
    VimbleTest::LoopbackPair pair;
    ASSERT_NE(pair.Server(), nullptr);
    EXPECT_STREQ(pair.Client().GetAddressText(), "127.0.0.1");
    EXPECT_EQ(pair.Client().GetPort(), pair.Listener().GetPort());
    EXPECT_STREQ(pair.Server()->GetAddressText(), "127.0.0.1");

    EXPECT_EQ(pair.Client().Send("hello", 5), 5);
    std::thread later([&] { pair.Client().Send(" world", 6); });
    char text[11] = {};
    EXPECT_EQ(pair.Server()->ReceiveAll(text, sizeof text), 11u);
    later.join();
    EXPECT_EQ(std::string(text, 11), "hello world");

    EXPECT_EQ(pair.Server()->Send("abc", 3), 3);
    pair.Server()->Close();
    char reply[8] = {};
    EXPECT_EQ(pair.Client().ReceiveAll(reply, sizeof reply), 3u);
    EXPECT_EQ(std::string(reply, 3), "abc");
}

TEST_F(TcpSocketTest, AReceiveThatWaitsTooLongFailsWithTimedOut)
{
    VimbleTest::LoopbackPair pair;
    pair.Client().SetTimeoutMs(100);
    char buffer[4];
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(pair.Client().Receive(buffer, sizeof buffer), -1);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_EQ(pair.Client().GetLastError(), static_cast<U32>(Socket::TimedOut));
    EXPECT_GE(waited, 90);
    EXPECT_LT(waited, 5000);
}

TEST_F(TcpSocketTest, AReceiveAfterThePeerClosedGivesZeroAndNoError)
{
    VimbleTest::LoopbackPair pair;
    pair.Server()->Close();
    pair.Client().SetTimeoutMs(5000);
    char buffer[4];
    EXPECT_EQ(pair.Client().Receive(buffer, sizeof buffer), 0);
    EXPECT_EQ(pair.Client().GetLastError(), static_cast<U32>(Socket::NoError));
}

TEST_F(TcpSocketTest, SendingToAClosedPeerFailsAndTheProcessGoesOn)
{
    VimbleTest::LoopbackPair pair;
    pair.Server()->Close();
    // The first sends may still be taken; the peer's reset then fails them.
    S32 result = 0;
    for (int attempt = 0; attempt < 200 && result != -1; ++attempt)
    {
        result = pair.Client().Send("data", 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(pair.Client().GetLastError(), static_cast<U32>(Socket::ConnectionReset));
}

TEST_F(TcpSocketTest, AHostThatDoesNotResolveFailsBeforeConnecting)
{
    struct Case
    {
        const char* m_Host;
        U32 m_ThreadError;
    };
    const Case cases[] = {
        {"no-such-host.invalid", Error::NotFound},
        {"0.0.0.0", Error::Ok},
        {"999.1.2.3", Error::BadParameter},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Host);
        TcpSocket socket;
        Error::Clear();
        EXPECT_FALSE(socket.Connect(c.m_Host, 80));
        EXPECT_EQ(socket.GetLastError(), static_cast<U32>(Socket::NoError));
        EXPECT_EQ(Error::Get(), c.m_ThreadError);
        EXPECT_TRUE(socket.IsValid());
    }
}

TEST_F(TcpSocketTest, ARefusedConnectionIsReported)
{
    TcpSocket socket;
    EXPECT_FALSE(socket.Connect("127.0.0.1", VimbleTest::UnusedLoopbackPort()));
    EXPECT_EQ(socket.GetLastError(), static_cast<U32>(Socket::ConnectionRefused));
}

TEST_F(TcpSocketTest, EveryOperationOnASocketThatIsNotOpenFailsWithNotSocket)
{
    TcpSocket socket;
    socket.Close();
    ASSERT_FALSE(socket.IsValid());
    char buffer[4] = {};
    bool readable = false;
    const struct Case
    {
        const char* m_Name;
        bool m_Failed;
    } cases[] = {
        {"Bind", !socket.Bind(0)},
        {"Connect", !socket.Connect("127.0.0.1", 80)},
        {"Send", socket.Send(buffer, 4) == -1},
        {"Receive", socket.Receive(buffer, 4) == -1},
        {"Select", !socket.Select(&readable, nullptr, nullptr)},
        {"SelectFlags", !socket.SelectFlags(Socket::ReadReady)},
        {"SetReuseAddress", !socket.SetReuseAddress(true)},
        {"GetReuseAddress", !socket.GetReuseAddress()},
        {"SetBlocking", !socket.SetBlocking(false)},
        {"SetSendBufferSize", !socket.SetSendBufferSize(4096)},
        {"GetSendBufferSize", socket.GetSendBufferSize() == 0},
        {"SetReceiveBufferSize", !socket.SetReceiveBufferSize(4096)},
        {"GetReceiveBufferSize", socket.GetReceiveBufferSize() == 0},
        {"GetPendingSize", socket.GetPendingSize() == -1},
        {"Accept", socket.Accept() == nullptr},
        {"Listen", !socket.Listen(4)},
        {"SetNagle", !socket.SetNagle(false)},
        {"IsNagleEnabled", !socket.IsNagleEnabled()},
        {"SetLinger", !socket.SetLinger(true)},
        {"IsLingerEnabled", !socket.IsLingerEnabled()},
        {"SetLingerTime", !socket.SetLingerTime(3)},
        {"GetLingerTime", socket.GetLingerTime() == 0},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.m_Failed) << c.m_Name;
    EXPECT_EQ(socket.GetLastError(), static_cast<U32>(Socket::NotSocket));
    // Each failure left NotSocket, not only the last one.
    EXPECT_FALSE(socket.SetBlocking(true));
    EXPECT_EQ(socket.GetLastError(), static_cast<U32>(Socket::NotSocket));
}

TEST_F(TcpSocketTest, CloseReturnsToBlockingWithoutTimeout)
{
    TcpSocket socket;
    EXPECT_TRUE(socket.SetBlocking(true));
    EXPECT_TRUE(socket.SetBlocking(false));
    EXPECT_FALSE(socket.IsBlocking());
    EXPECT_TRUE(IsSystemNonBlocking(socket.GetHandle()));
    socket.SetTimeout(200);
    EXPECT_EQ(socket.GetTimeoutMs(), 200000u);
    socket.Close();
    EXPECT_TRUE(socket.IsBlocking());
    EXPECT_EQ(socket.GetTimeoutMs(), Socket::NoTimeout);
    socket.SetTimeout(Socket::NoTimeout);
    EXPECT_EQ(socket.GetTimeoutMs(), Socket::NoTimeout);
    EXPECT_TRUE(socket.Create());
    EXPECT_TRUE(socket.IsValid());
}

TEST_F(TcpSocketTest, AnAcceptedSocketTakesTheListenersBlockingModeWithoutTimeout)
{
    for (bool blocking : {true, false})
    {
        SCOPED_TRACE(blocking ? "blocking" : "non-blocking");
        TcpSocket listener;
        ASSERT_TRUE(listener.Bind(0));
        ASSERT_TRUE(listener.Listen(4));
        ASSERT_TRUE(listener.SetBlocking(blocking));
        listener.SetTimeoutMs(5000);
        TcpSocket client;
        ASSERT_TRUE(client.Connect("127.0.0.1", listener.GetPort()));
        // A non-blocking listener may not have the connection yet.
        TcpSocket* pAccepted = nullptr;
        for (int attempt = 0; attempt < 500 && !pAccepted; ++attempt)
        {
            pAccepted = listener.Accept();
            if (!pAccepted)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_NE(pAccepted, nullptr);
        EXPECT_EQ(pAccepted->IsBlocking(), blocking);
        EXPECT_EQ(IsSystemNonBlocking(pAccepted->GetHandle()), !blocking);
        EXPECT_EQ(pAccepted->GetTimeoutMs(), Socket::NoTimeout);
        EXPECT_EQ(pAccepted->GetAllocator(), listener.GetAllocator());
        Vimble::MemDelete(pAccepted, __LINE__, __FILE__);
    }
}

TEST_F(TcpSocketTest, ANonBlockingAcceptWithoutConnectionWouldBlock)
{
    TcpSocket listener;
    ASSERT_TRUE(listener.Bind(0));
    ASSERT_TRUE(listener.Listen(4));
    ASSERT_TRUE(listener.SetBlocking(false));
    EXPECT_EQ(listener.Accept(), nullptr);
    EXPECT_EQ(listener.GetLastError(), static_cast<U32>(Socket::WouldBlock));
}

TEST_F(TcpSocketTest, NagleAndLingerSwitchesKeepEachOther)
{
    VimbleTest::LoopbackPair pair;
    TcpSocket& socket = pair.Client();
    EXPECT_TRUE(socket.IsNagleEnabled());
    EXPECT_TRUE(socket.SetNagle(false));
    EXPECT_FALSE(socket.IsNagleEnabled());
    EXPECT_FALSE(socket.IsLingerEnabled());
    EXPECT_TRUE(socket.SetLingerTime(7));
    EXPECT_FALSE(socket.IsLingerEnabled());
    EXPECT_TRUE(socket.SetLinger(true));
    EXPECT_TRUE(socket.IsLingerEnabled());
    EXPECT_EQ(socket.GetLingerTime(), 7);
    EXPECT_TRUE(socket.SetLinger(true));
    EXPECT_TRUE(socket.SetReuseAddress(true));
    EXPECT_TRUE(socket.GetReuseAddress());
    EXPECT_TRUE(socket.SetReceiveBufferSize(65536));
    EXPECT_GE(socket.GetReceiveBufferSize(), 65536);
}

TEST_F(TcpSocketTest, SelectTellsWhatIsReadyAndPendingSizeWhatWaits)
{
    VimbleTest::LoopbackPair pair;
    TcpSocket& server = *pair.Server();
    server.SetTimeoutMs(50);
    bool readable = true;
    bool writable = false;
    EXPECT_FALSE(server.Select(&readable, nullptr, nullptr));
    EXPECT_EQ(server.GetLastError(), static_cast<U32>(Socket::TimedOut));
    EXPECT_TRUE(server.Select(nullptr, &writable, nullptr));
    EXPECT_TRUE(writable);

    ASSERT_EQ(pair.Client().Send("12345", 5), 5);
    server.SetTimeoutMs(5000);
    EXPECT_TRUE(server.Select(&readable, nullptr, nullptr));
    EXPECT_TRUE(readable);
    EXPECT_EQ(server.GetPendingSize(), 5);
}

TEST_F(TcpSocketTest, TheFactoryMakesTcpSocketsFromTheGivenAllocator)
{
    Vimble::StreamSocket* const pSocket = Vimble::StreamSocketFactory::Create(0, nullptr);
    ASSERT_NE(pSocket, nullptr);
    EXPECT_TRUE(pSocket->IsValid());
    EXPECT_NE(dynamic_cast<TcpSocket*>(pSocket), nullptr);
    Vimble::MemDelete(pSocket, __LINE__, __FILE__);
}
} // namespace
