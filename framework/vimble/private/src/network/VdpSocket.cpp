#include "vimble/network/VdpSocket.h"

namespace Vimble
{
VdpSocket::VdpSocket()
{
    Create();
}

VdpSocket::VdpSocket(U16 port)
{
    if (Create())
        Bind(port);
}

VdpSocket::~VdpSocket() = default;

bool VdpSocket::Create()
{
    SetLastError(NoError);
    return false;
}
} // namespace Vimble
