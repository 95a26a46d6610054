// The framework's socket interface: the socket error codes, the blocking
// switch and the time-out that a blocking socket waits for readiness, and the
// virtual operations, each of which fails harmlessly here. A socket is used by
// one thread at a time; only Close may come from another thread, to end a
// wait (the fields are atomic for that).
#pragma once

#include "vimble/core/Types.h"

#include <atomic>

namespace Vimble
{
class Socket
{
public:
    // The last-error codes (the Winsock conditions they stand for).
    enum ErrorCode : U32
    {
        NoError = 0,
        WouldBlock = 1,
        InProgress = 2,
        Already = 3,
        NotSocket = 4, // also any operation on a socket that is not open
        Invalid = 5,
        DestinationAddressRequired = 6,
        MessageSize = 7,
        ProtocolType = 8,
        NoProtocolOption = 9,
        ProtocolNotSupported = 10,
        OperationNotSupported = 11,
        AddressFamilyNotSupported = 12,
        AddressInUse = 13,
        AddressNotAvailable = 14,
        NetworkDown = 15,
        NetworkUnreachable = 16,
        NetworkReset = 17,
        ConnectionAborted = 18,
        ConnectionReset = 19,
        NoBuffers = 20,
        IsConnected = 21,
        NotConnected = 22,
        TimedOut = 23, // also a wait for readiness that ran out of time
        ConnectionRefused = 24,
        HostDown = 25,
        HostUnreachable = 26,
        TooManySockets = 27,
        OtherError = 28,
    };

    // The time-out that waits without limit.
    static constexpr U32 NoTimeout = 0xFFFFFFFFu;
    // Kinds of readiness (SelectFlags, WaitReady).
    enum ReadyKind : U32
    {
        ReadReady = 1,
        WriteReady = 2,
        ErrorReady = 4,
    };

    virtual ~Socket() = default;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    virtual bool Create() { return false; }
    virtual void Close() {}
    virtual bool Bind(U16) { return false; }
    virtual bool Connect(const char*, U16) { return false; }
    // Bytes sent, or -1.
    virtual S32 Send(const void*, S32) { return 0; }
    // Bytes received (0 when the peer closed), or -1.
    virtual S32 Receive(void*, S32) { return 0; }
    // Waits up to the time-out for the kinds asked (null: not asked).
    virtual bool Select(bool*, bool*, bool*) { return false; }
    // Select for the kinds flagged (ReadyKind bits); the answers are dropped.
    virtual bool SelectFlags(U32) { return false; }
    virtual bool SetReuseAddress(bool) { return false; }
    virtual bool GetReuseAddress() { return false; }
    virtual bool SetBlocking(bool) { return false; }
    virtual bool IsBlocking() const { return m_Blocking; }
    virtual bool SetSendBufferSize(S32) { return false; }
    virtual S32 GetSendBufferSize() { return 0; }
    virtual bool SetReceiveBufferSize(S32) { return false; }
    virtual S32 GetReceiveBufferSize() { return 0; }
    // Bytes waiting to be read.
    virtual S32 GetPendingSize() { return 0; }
    virtual bool IsValid() const { return false; }
    // In host order.
    virtual U16 GetPort() const { return 0; }
    virtual const char* GetAddressText() const { return nullptr; }
    virtual const char* GetName() const { return nullptr; }

    // The error code of the last operation.
    U32 GetLastError() const { return m_LastError.load(std::memory_order_relaxed); }
    // Seconds; NoTimeout stays NoTimeout.
    void SetTimeout(U32 seconds);
    void SetTimeoutMs(U32 milliseconds) { m_TimeoutMs.store(milliseconds, std::memory_order_relaxed); }
    U32 GetTimeoutMs() const { return m_TimeoutMs.load(std::memory_order_relaxed); }
    // Receives until size bytes came or a receive brought less than one;
    // answers the bytes received before that.
    U32 ReceiveAll(void* pBuffer, U32 size);
    // Only a blocking socket with a time-out waits (SelectFlags); true when ready.
    bool WaitReady(U32 kind);

protected:
    Socket() = default;

    void SetLastError(U32 code) { m_LastError.store(code, std::memory_order_relaxed); }

    std::atomic<U32> m_LastError{NoError};
    std::atomic<bool> m_Blocking{true};
    std::atomic<U32> m_TimeoutMs{NoTimeout};
};
} // namespace Vimble
