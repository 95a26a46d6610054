// One connection of a network server: a framework thread that waits for data
// with a time-out, hands what arrives to its subclass, counts the time-outs in
// a row and closes the connection on a socket error, the peer's close,
// idleness or request. It owns its socket. Close may come from any thread and
// calls OnClose once; the server deletes a connection once its thread ended.
#pragma once

#include "vimble/thread/Thread.h"

#include <atomic>

namespace Vimble
{
class MemInterface;
class StreamSocket;

class NetworkServerConnection : public Thread
{
public:
    // Why a connection was closed.
    enum CloseReason : U32
    {
        CLOSED_BY_OWNER = 0,  // the server's clean-up or the destructor
        CLOSED_DUPLICATE = 2, // another connection came from the same peer address
        CLOSED_ON_ERROR = 3,  // a socket error, the peer closed, or the socket became invalid
        CLOSED_IDLE = 4,      // the idle limit was reached
    };
    static constexpr U32 NoTimeout = 0xFFFFFFFFu;

    // Serves pSocket (taken over). A receive buffer of rxBufferSize bytes, or
    // none (0): manual mode, where OnReceive reads the waiting bytes itself.
    // Each wait for data lasts timeoutMs; after idleTimeoutMs without data
    // (idleTimeoutMs / timeoutMs waits in a row) the connection closes, unless
    // either time-out is NoTimeout. The thread is not started here.
    NetworkServerConnection(StreamSocket* pSocket, U32 rxBufferSize, U32 timeoutMs, U32 idleTimeoutMs,
                            bool resetIdleOnSend, MemInterface* pAllocator = nullptr);
    // Closes with CLOSED_BY_OWNER (the subclass's hooks are gone by then),
    // waits for the thread, frees the buffer and deletes the socket. A
    // subclass whose thread may still call it closes and waits in its own
    // destructor.
    ~NetworkServerConnection() override;

    // Does nothing when closed already; otherwise OnClose, then the socket's
    // OnSocketClose and Close, which ends a wait on the connection's thread.
    void Close(U32 reason);
    // Sends on the socket; restarts the idle count when asked to.
    S32 Send(const void* pData, S32 size);
    // Manual mode: reads waiting bytes (0 for no buffer or size).
    S32 Receive(void* pBuffer, S32 size);
    U32 ReceiveAll(void* pBuffer, U32 size);
    bool IsInManualMode() const { return m_pRxBuffer == nullptr; }
    // The idle limit becomes milliseconds / the time-out of one wait.
    void SetIdleTimeout(U32 milliseconds);
    U32 GetIdleLimit() const { return m_IdleLimit; }
    bool IsConnected() const;
    bool IsClosed() const { return m_Closed.load(std::memory_order_acquire); }
    U32 GetLastError() const;
    const char* GetPeerAddress() const;
    // Takes the connection for deletion; true for the one caller that did.
    bool Claim();
    void Release();
    MemInterface* GetAllocator() const { return m_pAllocator; }

    // The receive loop.
    void Run() override;

    virtual void OnStart() {}
    virtual void OnClose(U32 reason) {}
    virtual void OnSocketClose() {}
    // A wait ran out of time and the idle limit was not reached.
    virtual void OnTimeout() {}
    // The received bytes; in manual mode a null pointer and the bytes waiting.
    virtual void OnReceive(U8* pData, S32 size) = 0;

protected:
    StreamSocket* GetSocket() const { return m_pSocket; }

private:
    MemInterface* m_pAllocator;
    StreamSocket* m_pSocket;
    std::atomic<U32> m_Claim{0};
    std::atomic<bool> m_Closing{false};
    std::atomic<bool> m_Closed{false};
    U32 m_TimeoutMs;
    U32 m_IdleLimit = 0;
    std::atomic<U32> m_IdleCount{0};
    bool m_ResetIdleOnSend;
    U8* m_pRxBuffer = nullptr;
    U32 m_RxBufferSize;
};
} // namespace Vimble
