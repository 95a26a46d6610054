#include "vimble/network/NetworkServerListener.h"

#include "vimble/core/Console.h"
#include "vimble/core/Platform.h"
#include "vimble/network/NetworkServer.h"

namespace Vimble
{
NetworkServerListener::NetworkServerListener(NetworkServer& server, U16 port, S32 backlog, MemInterface* pAllocator)
    : m_Server(server)
    , m_Port(port)
    , m_Backlog(backlog)
    , m_Socket(pAllocator)
{
    // The socket is opened anew by each run.
    m_Socket.Close();
    SetName("Vimble::NetworkServerListener");
}

NetworkServerListener::~NetworkServerListener()
{
    Stop();
    WaitForExit(Platform::InfiniteWait);
}

void NetworkServerListener::Stop()
{
    m_Socket.Close();
}

bool NetworkServerListener::Start()
{
    m_Ready.Reset();
    m_Listening.store(false, std::memory_order_release);
    return Thread::Start();
}

void NetworkServerListener::Run()
{
    const bool listening = m_Socket.Create() && m_Socket.SetReuseAddress(true) && m_Socket.Bind(GetPort()) &&
                           m_Socket.Listen(m_Backlog);
    if (!listening)
    {
        const U32 error = m_Socket.GetLastError();
        m_Socket.Close();
        if (m_Server.IsRunning() && Trace::IsChannelEnabled(Channel::Error))
            ConsolePrintf(Channel::ClassTagged | Channel::Error,
                          "[Vimble::NetworkServer] ERROR: Could not listen on port %u (socket error %u).\n",
                          static_cast<U32>(GetPort()), error);
        m_Ready.Set();
        return;
    }
    // A port the system chose is kept for the next start.
    m_Port.store(m_Socket.GetPort(), std::memory_order_release);
    m_Listening.store(true, std::memory_order_release);
    m_Ready.Set();
    m_Server.Listen(&m_Socket);
    m_Listening.store(false, std::memory_order_release);
}

bool NetworkServerListener::WaitUntilListening(U32 timeoutMs)
{
    return m_Ready.Wait(timeoutMs) && m_Listening.load(std::memory_order_acquire);
}
} // namespace Vimble
