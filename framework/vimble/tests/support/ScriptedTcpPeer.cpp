#include "support/ScriptedTcpPeer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace VimbleTest
{
namespace
{
constexpr int StepTimeoutMs = 10000;

// Waits until the descriptor is readable; false after timeoutMs.
bool WaitReadable(int handle, int timeoutMs)
{
    pollfd entry = {handle, POLLIN, 0};
    return ::poll(&entry, 1, timeoutMs) > 0;
}
} // namespace

unsigned short UnusedLoopbackPort()
{
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(handle);
    return ntohs(address.sin_port);
}

ScriptedTcpPeer::ScriptedTcpPeer()
{
    m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::listen(m_Listener, 4), 0);
    EXPECT_EQ(::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    m_Port = ntohs(address.sin_port);
}

ScriptedTcpPeer::~ScriptedTcpPeer()
{
    if (m_Thread.joinable())
        m_Thread.join();
    ::close(m_Listener);
}

ScriptedTcpPeer& ScriptedTcpPeer::Send(const std::string& text)
{
    m_Steps.push_back({Step::SendText, text});
    return *this;
}

ScriptedTcpPeer& ScriptedTcpPeer::ReadUntil(const std::string& terminator)
{
    m_Steps.push_back({Step::ReadToTerminator, terminator});
    return *this;
}

ScriptedTcpPeer& ScriptedTcpPeer::ReadFor(std::chrono::milliseconds duration)
{
    m_Steps.push_back({Step::ReadForAWhile, "", duration});
    return *this;
}

ScriptedTcpPeer& ScriptedTcpPeer::HangUp()
{
    m_Steps.push_back({Step::Close, ""});
    return *this;
}

void ScriptedTcpPeer::Start()
{
    m_Thread = std::thread([this] { Play(); });
}

bool ScriptedTcpPeer::Finish()
{
    if (m_Thread.joinable())
        m_Thread.join();
    return m_Completed;
}

bool ScriptedTcpPeer::ReadUntilTerminator(int connection, const std::string& terminator)
{
    const std::size_t start = m_Received.size();
    for (;;)
    {
        const std::size_t length = m_Received.size() - start;
        if (length >= terminator.size() && m_Received.compare(m_Received.size() - terminator.size(),
                                                              terminator.size(), terminator) == 0)
            return true;
        char chunk[256];
        if (!WaitReadable(connection, StepTimeoutMs))
            return false;
        const ssize_t count = ::recv(connection, chunk, sizeof chunk, 0);
        if (count <= 0)
            return false;
        m_Received.append(chunk, static_cast<std::size_t>(count));
    }
}

void ScriptedTcpPeer::ReadForAWhile(int connection, std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    for (;;)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !WaitReadable(connection, static_cast<int>(left)))
            return;
        char chunk[256];
        const ssize_t count = ::recv(connection, chunk, sizeof chunk, 0);
        if (count <= 0)
            return;
        m_Received.append(chunk, static_cast<std::size_t>(count));
    }
}

void ScriptedTcpPeer::Play()
{
    if (!WaitReadable(m_Listener, StepTimeoutMs))
        return;
    int connection = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    bool completed = true;
    for (const Step& step : m_Steps)
    {
        switch (step.m_Kind)
        {
        case Step::SendText:
            completed = ::send(connection, step.m_Text.data(), step.m_Text.size(), MSG_NOSIGNAL) ==
                        static_cast<ssize_t>(step.m_Text.size());
            break;
        case Step::ReadToTerminator:
            completed = ReadUntilTerminator(connection, step.m_Text);
            break;
        case Step::ReadForAWhile:
            ReadForAWhile(connection, step.m_Duration);
            break;
        case Step::Close:
            ::close(connection);
            connection = -1;
            break;
        }
        if (!completed)
            break;
    }
    if (connection >= 0)
        ::close(connection);
    m_Completed = completed;
}
} // namespace VimbleTest
