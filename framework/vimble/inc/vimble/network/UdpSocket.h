// A UDP socket. Offered by the framework; nothing in the system uses it yet.
#pragma once

#include "vimble/network/DatagramSocket.h"

namespace Vimble
{
class UdpSocket : public DatagramSocket
{
public:
    UdpSocket();
    // Opens the socket and binds it to the port.
    explicit UdpSocket(U16 port);
    ~UdpSocket() override;

    bool Create() override;
};
} // namespace Vimble
