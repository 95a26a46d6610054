// Test helper: a TCP peer on the loopback address that plays a script on a
// thread of its own: it accepts one connection, then sends texts, reads until
// a terminator, waits or hangs up, and records every byte it received. Built
// on the system's sockets directly, apart from the code under test; every
// wait is bounded, so that a script that goes wrong ends instead of hanging.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace VimbleTest
{
// A loopback port on which nothing listens (connections are refused).
unsigned short UnusedLoopbackPort();

class ScriptedTcpPeer
{
public:
    // Listens on 127.0.0.1 on a port the system chooses.
    ScriptedTcpPeer();
    // Waits for the script to end.
    ~ScriptedTcpPeer();
    ScriptedTcpPeer(const ScriptedTcpPeer&) = delete;
    ScriptedTcpPeer& operator=(const ScriptedTcpPeer&) = delete;

    unsigned short GetPort() const { return m_Port; }

    // Steps, in order; Start plays them.
    ScriptedTcpPeer& Send(const std::string& text);
    // Reads until the received bytes end with terminator.
    ScriptedTcpPeer& ReadUntil(const std::string& terminator);
    // Reads whatever comes for a while (a client that should stay silent).
    ScriptedTcpPeer& ReadFor(std::chrono::milliseconds duration);
    // Closes the connection.
    ScriptedTcpPeer& HangUp();

    // Accepts the connection and plays the script on the peer's thread.
    void Start();
    // Waits for the script; false when a step timed out or the client left early.
    bool Finish();
    // Every byte received, in order (after Finish).
    const std::string& Received() const { return m_Received; }

private:
    struct Step
    {
        enum Kind
        {
            SendText,
            ReadToTerminator,
            ReadForAWhile,
            Close,
        };
        Kind m_Kind;
        std::string m_Text;
        std::chrono::milliseconds m_Duration{0};
    };

    void Play();
    bool ReadUntilTerminator(int connection, const std::string& terminator);
    void ReadForAWhile(int connection, std::chrono::milliseconds duration);

    int m_Listener = -1;
    unsigned short m_Port = 0;
    std::vector<Step> m_Steps;
    std::thread m_Thread;
    std::string m_Received;
    bool m_Completed = false;
};
} // namespace VimbleTest
