// A listener thread of a network server: it owns one listening socket on a
// port, runs the server's accept loop on it and closes it when told to stop,
// which ends a wait in Accept. A port of 0 takes the one the system gives and
// keeps it for later starts. The server starts, stops and deletes it.
#pragma once

#include "vimble/network/TcpSocket.h"
#include "vimble/thread/Event.h"
#include "vimble/thread/Thread.h"

#include <atomic>

namespace Vimble
{
class MemInterface;
class NetworkServer;

class NetworkServerListener : public Thread
{
public:
    static constexpr S32 DefaultBacklog = 16;

    NetworkServerListener(NetworkServer& server, U16 port, S32 backlog, MemInterface* pAllocator = nullptr);
    ~NetworkServerListener() override;

    // Closes the listening socket: the accept loop ends.
    virtual void Stop();

    using Thread::Start;
    bool Start() override;
    // Opens the socket, listens and runs the server's accept loop.
    void Run() override;

    // Waits up to timeoutMs until the socket listens or could not; whether it listens.
    bool WaitUntilListening(U32 timeoutMs);
    // The port it listens on (0 before it first listened on a port of 0).
    U16 GetPort() const { return m_Port.load(std::memory_order_acquire); }

private:
    NetworkServer& m_Server;
    std::atomic<U16> m_Port;
    S32 m_Backlog;
    TcpSocket m_Socket;
    Event m_Ready;
    std::atomic<bool> m_Listening{false};
};
} // namespace Vimble
