#include "SocketErrors.h"

#include "vimble/core/Error.h"
#include "vimble/network/Socket.h"

#include <cerrno>
#include <chrono>
#include <netdb.h>

namespace Vimble
{
U32 MapSocketError(int systemError)
{
    switch (systemError)
    {
    case 0:
        return Socket::NoError;
    case EWOULDBLOCK:
        return Socket::WouldBlock;
    case EINPROGRESS:
        return Socket::InProgress;
    case EALREADY:
        return Socket::Already;
    case ENOTSOCK:
    case EBADF:
        return Socket::NotSocket;
    case EINVAL:
        return Socket::Invalid;
    case EDESTADDRREQ:
        return Socket::DestinationAddressRequired;
    case EMSGSIZE:
        return Socket::MessageSize;
    case EPROTOTYPE:
        return Socket::ProtocolType;
    case ENOPROTOOPT:
        return Socket::NoProtocolOption;
    case EPROTONOSUPPORT:
        return Socket::ProtocolNotSupported;
    case EOPNOTSUPP:
        return Socket::OperationNotSupported;
    case EAFNOSUPPORT:
        return Socket::AddressFamilyNotSupported;
    case EADDRINUSE:
        return Socket::AddressInUse;
    case EADDRNOTAVAIL:
        return Socket::AddressNotAvailable;
    case ENETDOWN:
        return Socket::NetworkDown;
    case ENETUNREACH:
        return Socket::NetworkUnreachable;
    case ENETRESET:
        return Socket::NetworkReset;
    case ECONNABORTED:
        return Socket::ConnectionAborted;
    // Sending on a connection the peer closed.
    case ECONNRESET:
    case EPIPE:
        return Socket::ConnectionReset;
    case ENOBUFS:
    case ENOMEM:
        return Socket::NoBuffers;
    case EISCONN:
        return Socket::IsConnected;
    case ENOTCONN:
        return Socket::NotConnected;
    case ETIMEDOUT:
        return Socket::TimedOut;
    case ECONNREFUSED:
        return Socket::ConnectionRefused;
    case EHOSTDOWN:
        return Socket::HostDown;
    case EHOSTUNREACH:
        return Socket::HostUnreachable;
    case EMFILE:
    case ENFILE:
        return Socket::TooManySockets;
    default:
        return Socket::OtherError;
    }
}

U32 MapLookupError(int lookupError, int systemError)
{
    switch (lookupError)
    {
    case 0:
        return Error::Ok;
    case EAI_NONAME:
        return Error::NotFound;
    case EAI_AGAIN:
        return Error::DeviceNotReady;
    case EAI_FAIL:
        return Error::LowLevelError;
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
        return Error::BadParameter;
    case EAI_SYSTEM:
        return systemError == EINTR || systemError == ENETDOWN ? Error::LowLevelError : Error::Unsupported;
    default:
        return Error::Unsupported;
    }
}

int PollFor(pollfd* pEntries, std::size_t count, U32 timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const bool endless = timeoutMs == Socket::NoTimeout;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(endless ? 0 : timeoutMs);
    for (;;)
    {
        int wait = -1;
        if (!endless)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            wait = left > 0 ? static_cast<int>(left < 0x7FFFFFFF ? left : 0x7FFFFFFF) : 0;
        }
        const int result = ::poll(pEntries, count, wait);
        if (result >= 0 || errno != EINTR)
            return result;
    }
}
} // namespace Vimble
