#include "vimble/network/UdpSocket.h"

#include <sys/socket.h>

namespace Vimble
{
UdpSocket::UdpSocket()
{
    Create();
}

UdpSocket::UdpSocket(U16 port)
{
    if (Create())
        Bind(port);
}

UdpSocket::~UdpSocket() = default;

bool UdpSocket::Create()
{
    return CreateHandle(SOCK_DGRAM);
}
} // namespace Vimble
