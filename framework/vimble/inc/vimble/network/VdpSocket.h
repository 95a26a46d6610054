// A datagram kind that this platform does not offer: it never opens, and is
// never valid.
#pragma once

#include "vimble/network/DatagramSocket.h"

namespace Vimble
{
class VdpSocket : public DatagramSocket
{
public:
    VdpSocket();
    explicit VdpSocket(U16 port);
    ~VdpSocket() override;

    // False, with the last error 0.
    bool Create() override;
};
} // namespace Vimble
