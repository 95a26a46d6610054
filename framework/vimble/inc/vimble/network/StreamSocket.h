// A connected byte-stream socket: the socket interface and the operations of
// listening, accepting, Nagle's algorithm and lingering. TcpSocket is the one
// kind; the network server and the SMTP sender work on this interface.
#pragma once

#include "vimble/network/Socket.h"

namespace Vimble
{
class TcpSocket;

class StreamSocket : public Socket
{
public:
    // A new socket for the next connection, owned by the caller (framework
    // delete); null when none came.
    virtual TcpSocket* Accept() = 0;
    virtual bool Listen(S32 backlog) = 0;
    // Nagle's algorithm on or off (TCP_NODELAY is the opposite).
    virtual bool SetNagle(bool enable) = 0;
    virtual bool IsNagleEnabled() = 0;
    // Lingering on close, keeping its time; true at once when unchanged.
    virtual bool SetLinger(bool enable) = 0;
    virtual bool IsLingerEnabled() = 0;
    // The linger time, keeping the switch; true at once when unchanged.
    virtual bool SetLingerTime(U16 seconds) = 0;
    virtual U16 GetLingerTime() = 0;

protected:
    StreamSocket() = default;
};
} // namespace Vimble
