// A TCP socket: the stream socket over the system's TCP, with the allocator
// from which the sockets it accepts are made. The network server runs one per
// connection and the SMTP sender one to its server. A socket from Accept
// belongs to the caller, who deletes it through the framework.
#pragma once

#include "vimble/network/BerkeleySocket.h"
#include "vimble/network/BerkeleySocketGroupMember.h"
#include "vimble/network/StreamSocket.h"

namespace Vimble
{
class MemInterface;

class TcpSocket : public BerkeleySocket<StreamSocket>, public BerkeleySocketGroupMember<TcpSocket>
{
public:
    // Opens a socket; a null allocator is the framework's default allocator.
    explicit TcpSocket(MemInterface* pAllocator = nullptr);
    // Adopts an open handle; opens a socket only for InvalidSocket.
    TcpSocket(MemInterface* pAllocator, SocketHandle handle);
    // Opens a socket and binds it to the port.
    TcpSocket(U16 port, MemInterface* pAllocator = nullptr);
    ~TcpSocket() override;

    bool Create() override;
    // The dotted text of its address (the peer's once connected or accepted).
    const char* GetAddressText() const override { return m_Address.GetText(); }
    const char* GetName() const override { return m_Address.GetText(); }

    // The new socket has the peer's address and this socket's blocking mode
    // (set on the system socket as well), without time-out.
    TcpSocket* Accept() override;
    bool Listen(S32 backlog) override;
    bool SetNagle(bool enable) override;
    bool IsNagleEnabled() override;
    bool SetLinger(bool enable) override;
    bool IsLingerEnabled() override;
    bool SetLingerTime(U16 seconds) override;
    U16 GetLingerTime() override;

    MemInterface* GetAllocator() const { return m_pAllocator; }

private:
    // The linger setting as the system keeps it; false when it cannot be read.
    bool ReadLinger(int& enabled, int& seconds);

    MemInterface* m_pAllocator;
    // The system keeps no linger time while lingering is off: it is kept here.
    U16 m_LingerTime = 0;
};
} // namespace Vimble
