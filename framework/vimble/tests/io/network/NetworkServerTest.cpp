#include "vimble/network/NetworkServer.h"

#include "support/ConsoleCapture.h"
#include "support/LoopbackPair.h"
#include "support/NetworkScope.h"
#include "support/RecordingAssertHandler.h"
#include "support/WaitUntil.h"
#include "vimble/core/Platform.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/network/NetworkServerConnection.h"
#include "vimble/network/NetworkServerListener.h"
#include "vimble/network/TcpSocket.h"
#include "vimble/thread/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Vimble::NetworkServer;
using Vimble::NetworkServerConnection;
using Vimble::NetworkServerListener;
using Vimble::S32;
using Vimble::StreamSocket;
using Vimble::TcpSocket;
using Vimble::U16;
using Vimble::U32;
using Vimble::U8;

constexpr U32 Infinite = Vimble::Platform::InfiniteWait;
constexpr U32 NoTimeout = NetworkServerConnection::NoTimeout;

// What one connection went through: "start", "receive:<bytes>", "timeout"
// and "close:<reason>", in order.
class ConnectionLog
{
public:
    void Add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.push_back(event);
    }
    std::vector<std::string> Events() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Events;
    }
    std::size_t Count(const std::string& prefix) const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::size_t count = 0;
        for (const std::string& event : m_Events)
            count += event.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
    bool WaitFor(const std::string& prefix, std::size_t count = 1) const
    {
        return VimbleTest::WaitUntil([&] { return Count(prefix) >= count; });
    }

    // Runs f on the connection while it exists; the server may free a
    // stopped connection at any time, so a gone one answers `ifGone`.
    template <class F> bool WithConnection(F f, bool ifGone = false) const
    {
        std::lock_guard<std::mutex> lock(m_ConnectionMutex);
        return m_pConnection ? f(*m_pConnection) : ifGone;
    }
    void SetConnection(NetworkServerConnection* pConnection)
    {
        std::lock_guard<std::mutex> lock(m_ConnectionMutex);
        m_pConnection = pConnection;
    }

    std::atomic<NetworkServerConnection*> m_pConnection{nullptr};
    std::atomic<U32> m_IdleLimitAtClose{0};

private:
    mutable std::mutex m_ConnectionMutex;
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Events;
};

struct ConnectionSettings
{
    U32 m_BufferSize = 64;
    U32 m_TimeoutMs = 5000;
    U32 m_IdleTimeoutMs = NoTimeout;
    bool m_ResetIdleOnSend = false;
    // Sends the received bytes back.
    bool m_Echo = false;
    // Sends a byte at each time-out.
    bool m_SendOnTimeout = false;
    // Runs on the connection's thread at each receive.
    std::function<void(NetworkServerConnection&)> m_OnReceive;
};

class RecordingConnection : public NetworkServerConnection
{
public:
    RecordingConnection(StreamSocket* pSocket, const ConnectionSettings& settings, ConnectionLog& log)
        : NetworkServerConnection(pSocket, settings.m_BufferSize, settings.m_TimeoutMs, settings.m_IdleTimeoutMs,
                                  settings.m_ResetIdleOnSend)
        , m_Settings(settings)
        , m_Log(log)
    {
        m_Log.SetConnection(this);
    }
    // This class's hooks must outlive the thread.
    ~RecordingConnection() override
    {
        m_Log.SetConnection(nullptr);
        Close(CLOSED_BY_OWNER);
        WaitForExit(Infinite);
    }

    void OnStart() override { m_Log.Add("start"); }
    void OnClose(U32 reason) override
    {
        m_Log.m_IdleLimitAtClose = GetIdleLimit();
        m_Log.Add("close:" + std::to_string(reason));
    }
    void OnTimeout() override
    {
        m_Log.Add("timeout");
        if (m_Settings.m_SendOnTimeout)
            Send("t", 1);
    }
    void OnReceive(U8* pData, S32 size) override
    {
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (pData)
            bytes.assign(reinterpret_cast<const char*>(pData), static_cast<std::size_t>(size));
        else
            bytes.resize(Receive(bytes.data(), size));
        m_Log.Add("receive:" + bytes);
        if (m_Settings.m_Echo)
            Send(bytes.data(), static_cast<S32>(bytes.size()));
        if (m_Settings.m_OnReceive)
            m_Settings.m_OnReceive(*this);
    }

private:
    ConnectionSettings m_Settings;
    ConnectionLog& m_Log;
};

class RecordingServer : public NetworkServer
{
public:
    explicit RecordingServer(const ConnectionSettings& settings = ConnectionSettings())
        : m_Settings(settings)
    {
    }
    // The accept loops call this class: they stop before it goes.
    ~RecordingServer() override
    {
        Stop(Infinite);
        CleanUp(true);
    }

    NetworkServerConnection* CreateConnection(StreamSocket* pSocket, StreamSocket*, NetworkServer* pServer) override
    {
        EXPECT_EQ(pServer, this);
        if (m_Refuse)
            return nullptr;
        ConnectionLog* pLog = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            pLog = &m_Logs.emplace_back();
        }
        auto* const pConnection = Vimble::MemNew<RecordingConnection>(
            GetAllocator(), this, "Test::RecordingConnection", "RecordingConnection", __LINE__, __FILE__, pSocket,
            m_Settings, *pLog);
        pConnection->Start(Vimble::ThreadBase::PRIORITY_NORMAL, 0);
        return pConnection;
    }
    void OnAcceptError(StreamSocket*) override { ++m_AcceptErrors; }

    // The log of the index-th connection, once it came (null after 10 s).
    ConnectionLog* Log(std::size_t index)
    {
        const bool came = VimbleTest::WaitUntil(
            [&]
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                return m_Logs.size() > index;
            });
        std::lock_guard<std::mutex> lock(m_Mutex);
        return came ? &m_Logs[index] : nullptr;
    }

    // Listens on a port the system chooses; its port.
    U16 ListenOnAnyPort()
    {
        NetworkServerListener* const pListener = AddListener(0, NetworkServerListener::DefaultBacklog);
        EXPECT_TRUE(Start());
        EXPECT_TRUE(pListener->WaitUntilListening(10000));
        return pListener->GetPort();
    }

    ConnectionSettings m_Settings;
    bool m_Refuse = false;
    std::atomic<U32> m_AcceptErrors{0};

private:
    std::mutex m_Mutex;
    std::deque<ConnectionLog> m_Logs;
};

// Collects what a for-each operation hands it.
template <class T> struct Collector
{
    void Add(T item) { m_Items.push_back(item); }
    Vimble::Functor<void(T)> Functor() { return Vimble::Functor<void(T)>(this, &Collector::Add); }

    std::vector<T> m_Items;
};

class NetworkServerTest : public ::testing::Test
{
protected:
    VimbleTest::NetworkScope m_Scope;
};

TEST_F(NetworkServerTest, AConnectionClosesForIdlenessOrWhenThePeerCloses)
{
    struct Case
    {
        const char* m_Name;
        U32 m_TimeoutMs;
        U32 m_IdleTimeoutMs;
        bool m_PeerCloses;
        std::vector<std::string> m_Events;
    };
    const Case cases[] = {
        {"three time-outs in a row", 40, 120, false, {"start", "timeout", "timeout", "close:4"}},
        {"the peer closes", 5000, NoTimeout, true, {"start", "close:3"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        ConnectionSettings settings;
        settings.m_TimeoutMs = c.m_TimeoutMs;
        settings.m_IdleTimeoutMs = c.m_IdleTimeoutMs;
        RecordingServer server(settings);
        TcpSocket client;
        ASSERT_TRUE(client.Connect("127.0.0.1", server.ListenOnAnyPort()));
        ConnectionLog* const pLog = server.Log(0);
        ASSERT_NE(pLog, nullptr);
        ASSERT_TRUE(pLog->WaitFor("start"));
        if (c.m_PeerCloses)
            client.Close();
        ASSERT_TRUE(pLog->WaitFor("close:"));
        EXPECT_TRUE(VimbleTest::WaitUntil(
            [&] { return pLog->WithConnection([](NetworkServerConnection& connection) { return connection.IsStopped(); }, true); }));
        EXPECT_EQ(pLog->Events(), c.m_Events);
        EXPECT_EQ(pLog->m_IdleLimitAtClose.load(), c.m_IdleTimeoutMs == NoTimeout ? 0u : 3u);
    }
}

TEST_F(NetworkServerTest, WithoutAnIdleLimitEveryTimeOutIsReported)
{
    ConnectionSettings settings;
    settings.m_TimeoutMs = 20;
    RecordingServer server(settings);
    TcpSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.ListenOnAnyPort()));
    ConnectionLog* const pLog = server.Log(0);
    ASSERT_NE(pLog, nullptr);
    ASSERT_TRUE(pLog->WaitFor("timeout", 5));
    EXPECT_EQ(pLog->Count("close:"), 0u);
    client.Close();
    ASSERT_TRUE(pLog->WaitFor("close:"));
    EXPECT_EQ(pLog->Events().back(), "close:3");
}

TEST_F(NetworkServerTest, SendingRestartsTheIdleCountWhenAsked)
{
    for (bool reset : {true, false})
    {
        SCOPED_TRACE(reset ? "reset on send" : "no reset");
        ConnectionSettings settings;
        settings.m_TimeoutMs = 20;
        settings.m_IdleTimeoutMs = 60;
        settings.m_ResetIdleOnSend = reset;
        settings.m_SendOnTimeout = true;
        RecordingServer server(settings);
        TcpSocket client;
        ASSERT_TRUE(client.Connect("127.0.0.1", server.ListenOnAnyPort()));
        ConnectionLog* const pLog = server.Log(0);
        ASSERT_NE(pLog, nullptr);
        if (reset)
        {
            ASSERT_TRUE(pLog->WaitFor("timeout", 6));
            EXPECT_EQ(pLog->Count("close:"), 0u);
        }
        else
        {
            ASSERT_TRUE(pLog->WaitFor("close:"));
            EXPECT_EQ(pLog->Events(), (std::vector<std::string>{"start", "timeout", "timeout", "close:4"}));
        }
    }
}

TEST_F(NetworkServerTest, ReceivedBytesReachTheConnection)
{
    ConnectionSettings settings;
    settings.m_Echo = true;
    RecordingServer server(settings);
    TcpSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.ListenOnAnyPort()));
    ASSERT_EQ(client.Send("hello", 5), 5);
    client.SetTimeoutMs(5000);
    char echo[5] = {};
    EXPECT_EQ(client.ReceiveAll(echo, sizeof echo), 5u);
    EXPECT_EQ(std::string(echo, 5), "hello");
    ConnectionLog* const pLog = server.Log(0);
    ASSERT_NE(pLog, nullptr);
    EXPECT_EQ(pLog->Events(), (std::vector<std::string>{"start", "receive:hello"}));
    EXPECT_EQ(server.GetConnectionCount(), 1u);
}

TEST_F(NetworkServerTest, AManualConnectionReadsTheWaitingBytesItself)
{
    ConnectionSettings settings;
    settings.m_BufferSize = 0;
    RecordingServer server(settings);
    TcpSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.ListenOnAnyPort()));
    ASSERT_EQ(client.Send("manual", 6), 6);
    ConnectionLog* const pLog = server.Log(0);
    ASSERT_NE(pLog, nullptr);
    ASSERT_TRUE(pLog->WaitFor("receive:"));
    EXPECT_EQ(pLog->Events()[1], "receive:manual");
    EXPECT_TRUE(pLog->m_pConnection.load()->IsInManualMode());
}

TEST_F(NetworkServerTest, CloseCallsOnCloseOnceWhoeverClosesFirst)
{
    for (int round = 0; round < 20; ++round)
    {
        VimbleTest::LoopbackPair pair;
        ConnectionLog log;
        RecordingConnection connection(pair.TakeServer(), ConnectionSettings(), log);
        ASSERT_TRUE(connection.Start(Vimble::ThreadBase::PRIORITY_NORMAL, 0));
        std::thread other([&] { connection.Close(NetworkServerConnection::CLOSED_DUPLICATE); });
        connection.Close(NetworkServerConnection::CLOSED_ON_ERROR);
        other.join();
        connection.Close(NetworkServerConnection::CLOSED_BY_OWNER);
        EXPECT_TRUE(connection.WaitForExit(10000));
        EXPECT_EQ(log.Count("close:"), 1u);
        EXPECT_FALSE(connection.IsConnected());
    }
}

TEST_F(NetworkServerTest, ARefusedSocketIsClosedAndLeavesNoTrace)
{
    RecordingServer server;
    server.m_Refuse = true;
    TcpSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.ListenOnAnyPort()));
    client.SetTimeoutMs(5000);
    char byte = 0;
    EXPECT_EQ(client.Receive(&byte, 1), 0);
    EXPECT_EQ(server.GetConnectionCount(), 0u);
}

TEST_F(NetworkServerTest, CloseDuplicatesClosesTheOtherConnectionsOfThePeer)
{
    RecordingServer server;
    const U16 port = server.ListenOnAnyPort();
    TcpSocket first;
    TcpSocket second;
    ASSERT_TRUE(first.Connect("127.0.0.1", port));
    ConnectionLog* const pFirst = server.Log(0);
    ASSERT_TRUE(second.Connect("127.0.0.1", port));
    ConnectionLog* const pSecond = server.Log(1);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_TRUE(pSecond->WaitFor("start"));
    EXPECT_STREQ(pFirst->m_pConnection.load()->GetPeerAddress(), "127.0.0.1");

    server.CloseDuplicates(pFirst->m_pConnection);
    ASSERT_TRUE(pSecond->WaitFor("close:"));
    EXPECT_EQ(pSecond->Events().back(), "close:2");
    EXPECT_EQ(pFirst->Count("close:"), 0u);
    EXPECT_TRUE(pFirst->m_pConnection.load()->IsConnected());

    VimbleTest::RecordingAssertHandler asserts;
    server.CloseDuplicates(nullptr);
    EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"pClient"}));
}

TEST_F(NetworkServerTest, AnAcceptErrorThatPersistsDoesNotSpin)
{
    RecordingServer server;
    TcpSocket broken;
    broken.Close();
    std::thread loop([&] { server.Listen(&broken); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const U32 errors = server.m_AcceptErrors;
    EXPECT_TRUE(server.Stop(Infinite));
    loop.join();
    // 1, 2, 4 ... 50 ms apart: a dozen tries, not millions.
    EXPECT_GE(errors, 3u);
    EXPECT_LE(errors, 30u);
}

TEST_F(NetworkServerTest, DestroyingTheServerWhileAConnectionRunsDoesNotDeadlock)
{
    Vimble::Event inReceive;
    Vimble::Event gate;
    RecordingServer* const pServer = new RecordingServer();
    pServer->m_Settings.m_OnReceive = [&](NetworkServerConnection& connection)
    {
        inReceive.Set();
        gate.Wait(10000);
        // Takes the connections lock while the server cleans up.
        pServer->CloseDuplicates(&connection);
    };
    TcpSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", pServer->ListenOnAnyPort()));
    ASSERT_EQ(client.Send("x", 1), 1);
    ASSERT_TRUE(inReceive.Wait(10000));

    std::future<void> destroyed = std::async(std::launch::async, [pServer] { delete pServer; });
    // The clean-up has closed the connection and waits for its thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    gate.Set();
    EXPECT_EQ(destroyed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST_F(NetworkServerTest, ARestartedServerListensOnThePortItHadAgain)
{
    RecordingServer server;
    const U16 port = server.ListenOnAnyPort();
    ASSERT_NE(port, 0);
    {
        TcpSocket client;
        EXPECT_TRUE(client.Connect("127.0.0.1", port));
    }
    EXPECT_TRUE(server.Stop(Infinite));
    EXPECT_FALSE(server.IsRunning());
    {
        TcpSocket client;
        EXPECT_FALSE(client.Connect("127.0.0.1", port));
    }
    Collector<NetworkServerListener*> listeners;
    EXPECT_EQ(server.ForEachListener(listeners.Functor()), 1u);
    ASSERT_EQ(listeners.m_Items.size(), 1u);
    EXPECT_TRUE(server.Start());
    ASSERT_TRUE(listeners.m_Items[0]->WaitUntilListening(10000));
    EXPECT_EQ(listeners.m_Items[0]->GetPort(), port);
    TcpSocket client;
    EXPECT_TRUE(client.Connect("127.0.0.1", port));
}

TEST_F(NetworkServerTest, ListenersAreCountedAndFoundByThreadId)
{
    RecordingServer server;
    server.AddListener(0, 4);
    server.ListenOnAnyPort();
    Collector<U32> collected;
    EXPECT_EQ(server.ForEachListenerId(collected.Functor()), 2u);
    const std::vector<U32> ids = collected.m_Items;
    ASSERT_EQ(ids.size(), 2u);
    for (U32 id : ids)
        EXPECT_TRUE(server.IsListenerRunning(id));
    EXPECT_FALSE(server.IsListenerRunning(0));
    EXPECT_EQ(server.ForEachListener(Vimble::Functor<void(NetworkServerListener*)>()), 0u);

    {
        VimbleTest::RecordingAssertHandler asserts;
        server.WaitForListeners();
        EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"!m_bRun"}));
    }
    EXPECT_TRUE(server.Stop(Infinite));
    server.WaitForListeners();
    for (U32 id : ids)
        EXPECT_FALSE(server.IsListenerRunning(id));
}

TEST(NetworkServerWithoutNetworkTest, StartIsRefusedWithAWarning)
{
    VimbleTest::IoThreadScope threads;
    RecordingServer server;
    VimbleTest::ConsoleCapture console;
    EXPECT_FALSE(server.Start());
    EXPECT_FALSE(server.Stop(0));
    EXPECT_EQ(console.Text(), "Could not initialize this server, because Network is not initialize.\n");
}
} // namespace
