// A small framework for TCP servers: accepts connections on listening sockets
// (the accept loop, Listen, runs on the calling thread, typically a listener
// thread of the server) and keeps the connections it accepted, one thread
// each, until they end. A subclass decides which connection serves a socket.
// The connections list and the listeners list have a lock each.
#pragma once

#include "vimble/container/VimbleList.h"
#include "vimble/core/BaseClass.h"
#include "vimble/core/Functor.h"
#include "vimble/thread/CriticalSection.h"

#include <atomic>

namespace Vimble
{
class MemInterface;
class NetworkServerConnection;
class NetworkServerListener;
class StreamSocket;

class NetworkServer : public BaseClass
{
public:
    static constexpr U32 ListenerStackSize = 0x8000;
    // Accept errors in a row wait up to this long before the next try.
    static constexpr U32 MaxAcceptBackOffMs = 50;

    explicit NetworkServer(MemInterface* pAllocator = nullptr);
    // Cleans every connection up, stops and deletes the listeners.
    virtual ~NetworkServer();
    NetworkServer(const NetworkServer&) = delete;
    NetworkServer& operator=(const NetworkServer&) = delete;

    virtual void OnListenStart(StreamSocket* pListeningSocket) {}
    virtual void OnListenStop(StreamSocket* pListeningSocket) {}
    // A started connection for the accepted socket (the server owns it from
    // then on, and it owns the socket), or null to refuse the socket.
    virtual NetworkServerConnection* CreateConnection(StreamSocket* pAcceptedSocket, StreamSocket* pListeningSocket,
                                                      NetworkServer* pServer) = 0;
    virtual void OnAcceptError(StreamSocket* pListeningSocket) {}

    // Starts the listener threads that are not running; false without network.
    bool Start();
    // Stops the accept loops and waits for each listener up to timeoutMs
    // (0xFFFFFFFF: no limit); false without network.
    bool Stop(U32 timeoutMs);
    bool Restart();
    void WaitForListeners();
    // Accepts connections on the socket until the server stops, then closes it.
    void Listen(StreamSocket* pListeningSocket);
    // Deletes the connections whose thread ended (every one with force).
    void CleanUp(bool force);
    // Closes every other connection from pClient's peer address.
    void CloseDuplicates(NetworkServerConnection* pClient);
    U32 ForEachListener(const Functor<void(NetworkServerListener*)>& function);
    U32 ForEachListenerId(const Functor<void(U32)>& function);
    bool IsListenerRunning(U32 threadId);
    MemInterface* GetAllocator() const { return m_pAllocator; }

    // A listener thread for port, started by Start.
    NetworkServerListener* AddListener(U16 port, S32 backlog);
    bool IsRunning() const { return m_bRun.load(std::memory_order_acquire); }
    U32 GetConnectionCount();

private:
    void StopListeners(U32 timeoutMs);

    MemInterface* m_pAllocator;
    VimbleList<NetworkServerConnection*> m_Connections;
    std::atomic<bool> m_bRun{true};
    CriticalSection m_ConnectionsLock;
    VimbleList<NetworkServerListener*> m_Listeners;
    CriticalSection m_ListenersLock;
};
} // namespace Vimble
