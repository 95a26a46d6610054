#include "vimble/network/NetworkServer.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"
#include "vimble/core/Platform.h"
#include "vimble/core/Time.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/network/Network.h"
#include "vimble/network/NetworkServerConnection.h"
#include "vimble/network/NetworkServerListener.h"
#include "vimble/network/TcpSocket.h"
#include "vimble/thread/ScopedLock.h"
#include "vimble/string/Zar.h"

#include <algorithm>

namespace Vimble
{
namespace
{
bool IsNetworkInitialized()
{
    const Network* const pNetwork = Network::FindInstance();
    return pNetwork && pNetwork->IsInitialized();
}
} // namespace

NetworkServer::NetworkServer(MemInterface* pAllocator)
    : m_pAllocator(pAllocator ? pAllocator : MemDefaultAllocator::GetInstance())
{
}

NetworkServer::~NetworkServer()
{
    // No listener may accept a connection after the last clean-up.
    m_bRun.store(false, std::memory_order_release);
    StopListeners(Platform::InfiniteWait);
    CleanUp(true);
    ScopedLock<CriticalSection> guard(m_ListenersLock);
    for (auto it = m_Listeners.Begin(); it != m_Listeners.End(); ++it)
        MemDelete(*it, m_pAllocator, __LINE__, __FILE__);
    m_Listeners.Clear();
}

bool NetworkServer::Start()
{
    if (!IsNetworkInitialized())
    {
        if (Trace::IsChannelEnabled(Channel::Warning))
            ConsolePrint(Channel::Warning, "Could not initialize this server, because Network is not initialize.\n");
        return false;
    }
    m_bRun.store(true, std::memory_order_release);
    ScopedLock<CriticalSection> guard(m_ListenersLock);
    for (auto it = m_Listeners.Begin(); it != m_Listeners.End(); ++it)
    {
        if ((*it)->IsStopped())
            (*it)->Start(ThreadBase::PRIORITY_NORMAL, ListenerStackSize);
    }
    return true;
}

bool NetworkServer::Stop(U32 timeoutMs)
{
    if (!IsNetworkInitialized())
        return false;
    m_bRun.store(false, std::memory_order_release);
    StopListeners(timeoutMs);
    return true;
}

void NetworkServer::StopListeners(U32 timeoutMs)
{
    // Waited for outside the lock: an accept loop may ask about its listeners.
    // Listeners are deleted only with the server, so the copies stay valid.
    VimbleList<NetworkServerListener*> running;
    {
        ScopedLock<CriticalSection> guard(m_ListenersLock);
        for (auto it = m_Listeners.Begin(); it != m_Listeners.End(); ++it)
        {
            if (!(*it)->IsStopped())
                running.PushBack(*it);
        }
    }
    for (auto it = running.Begin(); it != running.End(); ++it)
        (*it)->Stop();
    for (auto it = running.Begin(); it != running.End(); ++it)
        (*it)->WaitForExit(timeoutMs);
}

bool NetworkServer::Restart()
{
    Stop(Platform::InfiniteWait);
    return Start();
}

void NetworkServer::WaitForListeners()
{
    // Waiting for listeners that run would never end.
    if (!VerifyCondition(!IsRunning(), "!m_bRun"))
        return;
    for (auto it = m_Listeners.Begin(); it != m_Listeners.End(); ++it)
        (*it)->WaitForExit(Platform::InfiniteWait);
}

void NetworkServer::Listen(StreamSocket* pListeningSocket)
{
    OnListenStart(pListeningSocket);
    U32 failures = 0;
    while (IsRunning())
    {
        TcpSocket* const pAccepted = pListeningSocket->Accept();
        if (pAccepted)
        {
            failures = 0;
            NetworkServerConnection* const pConnection = CreateConnection(pAccepted, pListeningSocket, this);
            if (pConnection)
            {
                ScopedLock<CriticalSection> guard(m_ConnectionsLock);
                m_Connections.PushBack(pConnection);
            }
            else
                MemDelete(pAccepted, __LINE__, __FILE__);
        }
        else if (pListeningSocket->GetLastError() == Socket::NetworkDown)
        {
            if (Trace::IsChannelEnabled(Channel::Error))
                ConsolePrint(Channel::ClassTagged | Channel::Error,
                             "[Vimble::NetworkServer] ERROR: Fatal network error: network is down (ENetDown). Shutting "
                             "down thread.\n");
            m_bRun.store(false, std::memory_order_release);
        }
        else
        {
            const bool waited = pListeningSocket->GetLastError() == Socket::TimedOut;
            OnAcceptError(pListeningSocket);
            // An error that comes back at once (no socket, no descriptors
            // left, nothing to accept) must not make the loop spin.
            if (!waited)
                Sleep(std::min<U32>(1u << std::min<U32>(failures++, 6), MaxAcceptBackOffMs));
        }
        CleanUp(false);
    }
    pListeningSocket->Close();
    OnListenStop(pListeningSocket);
}

void NetworkServer::CleanUp(bool force)
{
    // Closed and taken off the list under the lock; waited for and deleted
    // outside it, since a connection's thread may need the lock to end.
    VimbleList<NetworkServerConnection*> finished;
    {
        ScopedLock<CriticalSection> guard(m_ConnectionsLock);
        for (auto it = m_Connections.Begin(); it != m_Connections.End();)
        {
            NetworkServerConnection* const pConnection = *it;
            if ((!force && !pConnection->IsStopped()) || !pConnection->Claim())
            {
                ++it;
                continue;
            }
            if (!pConnection->IsStopped())
                pConnection->Close(NetworkServerConnection::CLOSED_BY_OWNER);
            it = m_Connections.Erase(it);
            finished.PushBack(pConnection);
        }
    }
    for (auto it = finished.Begin(); it != finished.End(); ++it)
    {
        (*it)->WaitForExit(Platform::InfiniteWait);
        MemDelete(*it, __LINE__, __FILE__);
    }
}

void NetworkServer::CloseDuplicates(NetworkServerConnection* pClient)
{
    if (!VerifyCondition(pClient != nullptr, "pClient"))
        return;
    const char* const pAddress = pClient->GetPeerAddress();
    if (!pAddress)
        return;
    ScopedLock<CriticalSection> guard(m_ConnectionsLock);
    for (auto it = m_Connections.Begin(); it != m_Connections.End(); ++it)
    {
        const char* const pOther = (*it)->GetPeerAddress();
        if (*it != pClient && pOther && Zar::StringCompare(pOther, pAddress) == 0)
            (*it)->Close(NetworkServerConnection::CLOSED_DUPLICATE);
    }
}

U32 NetworkServer::ForEachListener(const Functor<void(NetworkServerListener*)>& function)
{
    if (!function.IsBound())
        return 0;
    ScopedLock<CriticalSection> guard(m_ListenersLock);
    U32 calls = 0;
    for (auto it = m_Listeners.Begin(); it != m_Listeners.End(); ++it, ++calls)
        function(*it);
    return calls;
}

U32 NetworkServer::ForEachListenerId(const Functor<void(U32)>& function)
{
    if (!function.IsBound())
        return 0;
    ScopedLock<CriticalSection> guard(m_ListenersLock);
    U32 calls = 0;
    for (auto it = m_Listeners.Begin(); it != m_Listeners.End(); ++it, ++calls)
        function((*it)->GetThreadId());
    return calls;
}

bool NetworkServer::IsListenerRunning(U32 threadId)
{
    ScopedLock<CriticalSection> guard(m_ListenersLock);
    for (auto it = m_Listeners.Begin(); it != m_Listeners.End(); ++it)
    {
        if ((*it)->GetThreadId() == threadId)
            return (*it)->IsRunning();
    }
    return false;
}

NetworkServerListener* NetworkServer::AddListener(U16 port, S32 backlog)
{
    NetworkServerListener* const pListener =
        MemNew<NetworkServerListener>(m_pAllocator, this, "Vimble::NetworkServerListener", "NetworkServerListener",
                                      __LINE__, __FILE__, *this, port, backlog, m_pAllocator);
    if (!pListener)
        return nullptr;
    ScopedLock<CriticalSection> guard(m_ListenersLock);
    m_Listeners.PushBack(pListener);
    return pListener;
}

U32 NetworkServer::GetConnectionCount()
{
    ScopedLock<CriticalSection> guard(m_ConnectionsLock);
    return m_Connections.Size();
}
} // namespace Vimble
