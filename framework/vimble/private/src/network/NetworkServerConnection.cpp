#include "vimble/network/NetworkServerConnection.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"
#include "vimble/core/System.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/network/StreamSocket.h"

namespace Vimble
{
NetworkServerConnection::NetworkServerConnection(StreamSocket* pSocket, U32 rxBufferSize, U32 timeoutMs,
                                                 U32 idleTimeoutMs, bool resetIdleOnSend, MemInterface* pAllocator)
    : m_pAllocator(pAllocator ? pAllocator : MemDefaultAllocator::GetInstance())
    , m_pSocket(pSocket)
    , m_TimeoutMs(timeoutMs)
    , m_ResetIdleOnSend(resetIdleOnSend)
    , m_RxBufferSize(rxBufferSize)
{
    VerifyCondition(pSocket != nullptr, "pSocket");
    // A wait of no time would spin: it waits without limit instead.
    if (!VerifyCondition(timeoutMs > 0, "TimeoutMs > 0"))
        m_TimeoutMs = NoTimeout;
    if (m_TimeoutMs != NoTimeout && idleTimeoutMs != NoTimeout)
        SetIdleTimeout(idleTimeoutMs);
    if (rxBufferSize != 0)
    {
        m_pRxBuffer = static_cast<U8*>(MemAllocBytes(VIMBLE_MEMOP_NEW_ARRAY, rxBufferSize, m_pAllocator, this,
                                                     "Vimble::NetworkConnection::Buffer", "U8", __LINE__, __FILE__));
        if (!VerifyCondition(m_pRxBuffer != nullptr, "m_pRxBuffer"))
            m_RxBufferSize = 0;
    }
    SetName("Vimble::NetworkServerConnection");
}

NetworkServerConnection::~NetworkServerConnection()
{
    Close(CLOSED_BY_OWNER);
    WaitForExit(Platform::InfiniteWait);
    MemFreeWithAllocator(VIMBLE_MEMOP_DELETE_ARRAY, m_pRxBuffer, m_pAllocator, __LINE__, __FILE__);
    MemDelete(m_pSocket, __LINE__, __FILE__);
}

void NetworkServerConnection::Close(U32 reason)
{
    // One caller closes; the others, on any thread, find it closed.
    if (m_Closing.exchange(true, std::memory_order_acq_rel))
        return;
    OnClose(reason);
    m_Closed.store(true, std::memory_order_release);
    if (m_pSocket)
    {
        OnSocketClose();
        m_pSocket->Close();
    }
}

S32 NetworkServerConnection::Send(const void* pData, S32 size)
{
    if (m_ResetIdleOnSend)
        m_IdleCount.store(0, std::memory_order_relaxed);
    return m_pSocket ? m_pSocket->Send(pData, size) : -1;
}

S32 NetworkServerConnection::Receive(void* pBuffer, S32 size)
{
    VerifyCondition(IsInManualMode(), "IsInManualMode()");
    if (!pBuffer || size <= 0 || !m_pSocket)
        return 0;
    return m_pSocket->Receive(pBuffer, size);
}

U32 NetworkServerConnection::ReceiveAll(void* pBuffer, U32 size)
{
    VerifyCondition(IsInManualMode(), "IsInManualMode()");
    return m_pSocket ? m_pSocket->ReceiveAll(pBuffer, size) : 0;
}

void NetworkServerConnection::SetIdleTimeout(U32 milliseconds)
{
    m_IdleLimit = m_TimeoutMs == 0 || m_TimeoutMs == NoTimeout ? 0 : milliseconds / m_TimeoutMs;
}

bool NetworkServerConnection::IsConnected() const
{
    return m_pSocket && m_pSocket->IsValid();
}

U32 NetworkServerConnection::GetLastError() const
{
    return m_pSocket ? m_pSocket->GetLastError() : static_cast<U32>(Socket::NotSocket);
}

const char* NetworkServerConnection::GetPeerAddress() const
{
    return m_pSocket ? m_pSocket->GetAddressText() : nullptr;
}

bool NetworkServerConnection::Claim()
{
    U32 expected = 0;
    return m_Claim.compare_exchange_strong(expected, 1, std::memory_order_acq_rel);
}

void NetworkServerConnection::Release()
{
    U32 expected = 1;
    m_Claim.compare_exchange_strong(expected, 0, std::memory_order_acq_rel);
}

void NetworkServerConnection::Run()
{
    if (!m_pSocket)
        return;
    m_pSocket->SetTimeoutMs(m_TimeoutMs);
    OnStart();
    while (!IsClosed())
    {
        S32 received = 0;
        if (m_pRxBuffer)
            received = m_pSocket->Receive(m_pRxBuffer, static_cast<S32>(m_RxBufferSize));
        else
        {
            bool readable = false;
            if (m_pSocket->Select(&readable, nullptr, nullptr) && readable && m_pSocket->IsValid())
                received = m_pSocket->GetPendingSize();
        }
        if (IsClosed())
            break;

        if (received > 0)
        {
            m_IdleCount.store(0, std::memory_order_relaxed);
            OnReceive(m_pRxBuffer, received);
            if (!m_pRxBuffer)
                YieldThread();
        }
        else if (m_pSocket->GetLastError() == Socket::TimedOut)
        {
            if (m_IdleLimit == 0 || m_IdleCount.fetch_add(1, std::memory_order_relaxed) + 1 < m_IdleLimit)
                OnTimeout();
            else
                Close(CLOSED_IDLE);
        }
        else
            Close(CLOSED_ON_ERROR);

        if (!m_pSocket->IsValid())
            Close(CLOSED_ON_ERROR);
    }
}
} // namespace Vimble
