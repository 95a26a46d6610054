// The operations that stream and datagram sockets share over the system's
// Berkeley sockets: the handle, the bound or peer address, and the common
// frame of every call (a socket that is not open is NotSocket; sends and
// receives wait for readiness first). Sends never raise SIGPIPE; Close shuts
// the socket down first, so that a receive blocked on another thread wakes.
#pragma once

#include "vimble/network/Socket.h"
#include "vimble/network/SocketAddress.h"
#include "vimble/network/StreamSocket.h"

#include <atomic>

namespace Vimble
{
// A system socket descriptor; InvalidSocket when not open.
using SocketHandle = int;
constexpr SocketHandle InvalidSocket = -1;

template <class Base> class BerkeleySocket : public Base
{
public:
    void Close() override;
    bool Bind(U16 port) override;
    bool Connect(const char* pHost, U16 port) override;
    S32 Send(const void* pData, S32 size) override;
    S32 Receive(void* pBuffer, S32 size) override;
    bool Select(bool* pReadable, bool* pWritable, bool* pError) override;
    bool SelectFlags(U32 flags) override;
    bool SetReuseAddress(bool reuse) override;
    bool GetReuseAddress() override;
    bool SetBlocking(bool blocking) override;
    bool SetSendBufferSize(S32 size) override;
    S32 GetSendBufferSize() override;
    bool SetReceiveBufferSize(S32 size) override;
    S32 GetReceiveBufferSize() override;
    // -1 when not open or on failure.
    S32 GetPendingSize() override;
    bool IsValid() const override { return GetHandle() != InvalidSocket; }
    U16 GetPort() const override { return m_Address.GetPort(); }

    SocketHandle GetHandle() const { return m_Handle.load(std::memory_order_acquire); }
    const SocketAddress& GetAddress() const { return m_Address; }

protected:
    BerkeleySocket() = default;
    // Adopts an open handle.
    explicit BerkeleySocket(SocketHandle handle)
        : m_Handle(handle)
    {
    }

    // Closes, then opens a socket of the system type (SOCK_STREAM, SOCK_DGRAM).
    bool CreateHandle(int type);
    // NotSocket and false unless open.
    bool CheckOpen();
    // The error code of a system error number.
    void StoreSystemError(int systemError);
    bool SetOption(int level, int option, const void* pValue, U32 size);
    bool GetOption(int level, int option, void* pValue, U32 size);
    // The common frame of the sends and receives: open, then ready.
    bool PrepareTransfer(U32 kind);

    std::atomic<SocketHandle> m_Handle{InvalidSocket};
    SocketAddress m_Address;
};

extern template class BerkeleySocket<Socket>;
extern template class BerkeleySocket<StreamSocket>;
} // namespace Vimble
