// A datagram socket over the system's sockets: sends to and receives from
// given addresses, or from the default peer that Connect sets, and may
// broadcast. Its kinds (UdpSocket, VdpSocket) open the system socket.
#pragma once

#include "vimble/network/BerkeleySocket.h"
#include "vimble/network/BerkeleySocketGroupMember.h"

namespace Vimble
{
class DatagramSocket : public BerkeleySocket<Socket>, public BerkeleySocketGroupMember<DatagramSocket>
{
public:
    ~DatagramSocket() override;

    bool Create() override = 0;

    // Bytes sent to address, or -1; waits for readiness as Send does.
    S32 SendTo(const SocketAddress& address, const void* pData, S32 size);
    // Bytes received, their sender in address, or -1.
    S32 ReceiveFrom(SocketAddress& address, void* pBuffer, S32 size);
    bool GetBroadcast();
    bool SetBroadcast(bool broadcast);

protected:
    DatagramSocket() = default;
};
} // namespace Vimble
