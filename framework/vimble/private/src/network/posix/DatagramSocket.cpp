#include "vimble/network/DatagramSocket.h"

#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>

namespace Vimble
{
DatagramSocket::~DatagramSocket()
{
    Close();
}

S32 DatagramSocket::SendTo(const SocketAddress& address, const void* pData, S32 size)
{
    if (!PrepareTransfer(WriteReady))
        return -1;
    if (size < 0 || (!pData && size > 0))
    {
        SetLastError(Invalid);
        return -1;
    }
    ssize_t sent = 0;
    do
        sent = ::sendto(GetHandle(), pData, static_cast<std::size_t>(size), MSG_NOSIGNAL,
                        static_cast<const sockaddr*>(address.GetRaw()), SocketAddress::RawSize);
    while (sent < 0 && errno == EINTR);
    if (sent < 0)
    {
        StoreSystemError(errno);
        return -1;
    }
    return static_cast<S32>(sent);
}

S32 DatagramSocket::ReceiveFrom(SocketAddress& address, void* pBuffer, S32 size)
{
    if (!PrepareTransfer(ReadReady))
        return -1;
    if (size < 0 || (!pBuffer && size > 0))
    {
        SetLastError(Invalid);
        return -1;
    }
    sockaddr_in sender = {};
    socklen_t length = sizeof sender;
    ssize_t received = 0;
    do
        received = ::recvfrom(GetHandle(), pBuffer, static_cast<std::size_t>(size), 0,
                              reinterpret_cast<sockaddr*>(&sender), &length);
    while (received < 0 && errno == EINTR);
    if (received < 0)
    {
        StoreSystemError(errno);
        return -1;
    }
    address.SetRaw(&sender);
    return static_cast<S32>(received);
}

bool DatagramSocket::GetBroadcast()
{
    int value = 0;
    return GetOption(SOL_SOCKET, SO_BROADCAST, &value, sizeof value) && value != 0;
}

bool DatagramSocket::SetBroadcast(bool broadcast)
{
    const int value = broadcast ? 1 : 0;
    return SetOption(SOL_SOCKET, SO_BROADCAST, &value, sizeof value);
}
} // namespace Vimble
