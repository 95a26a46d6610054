#include "vimble/network/BerkeleySocket.h"

#include "SocketErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Vimble
{
template <class Base> bool BerkeleySocket<Base>::CheckOpen()
{
    if (IsValid())
        return true;
    this->SetLastError(Socket::NotSocket);
    return false;
}

template <class Base> void BerkeleySocket<Base>::StoreSystemError(int systemError)
{
    this->SetLastError(MapSocketError(systemError));
}

template <class Base> bool BerkeleySocket<Base>::CreateHandle(int type)
{
    Close();
    const SocketHandle handle = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (handle == InvalidSocket)
    {
        StoreSystemError(errno);
        return false;
    }
    m_Handle.store(handle, std::memory_order_release);
    return true;
}

template <class Base> void BerkeleySocket<Base>::Close()
{
    // Shutting down first wakes a receive or accept waiting on another thread.
    const SocketHandle handle = m_Handle.exchange(InvalidSocket, std::memory_order_acq_rel);
    if (handle != InvalidSocket)
    {
        ::shutdown(handle, SHUT_RDWR);
        ::close(handle);
    }
    this->m_Blocking.store(true, std::memory_order_relaxed);
    this->SetTimeoutMs(Socket::NoTimeout);
    this->SetLastError(Socket::NoError);
}

template <class Base> bool BerkeleySocket<Base>::Bind(U16 port)
{
    if (!CheckOpen())
        return false;
    this->SetLastError(Socket::NoError);
    const SocketAddress any(INADDR_ANY, port);
    if (::bind(GetHandle(), static_cast<const sockaddr*>(any.GetRaw()), SocketAddress::RawSize) != 0)
    {
        StoreSystemError(errno);
        return false;
    }
    sockaddr_in bound = {};
    socklen_t length = sizeof bound;
    if (::getsockname(GetHandle(), reinterpret_cast<sockaddr*>(&bound), &length) == 0)
        m_Address.SetRaw(&bound);
    return true;
}

template <class Base> bool BerkeleySocket<Base>::Connect(const char* pHost, U16 port)
{
    if (!CheckOpen())
        return false;
    this->SetLastError(Socket::NoError);
    const SocketAddress peer(pHost, port);
    if (!peer.IsValid())
        return false;
    int result = 0;
    do
        result = ::connect(GetHandle(), static_cast<const sockaddr*>(peer.GetRaw()), SocketAddress::RawSize);
    while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        StoreSystemError(errno);
        return false;
    }
    m_Address = peer;
    return true;
}

template <class Base> bool BerkeleySocket<Base>::PrepareTransfer(U32 kind)
{
    if (!CheckOpen() || !this->WaitReady(kind))
        return false;
    this->SetLastError(Socket::NoError);
    return true;
}

template <class Base> S32 BerkeleySocket<Base>::Send(const void* pData, S32 size)
{
    if (!PrepareTransfer(Socket::WriteReady))
        return -1;
    if (size < 0 || (!pData && size > 0))
    {
        this->SetLastError(Socket::Invalid);
        return -1;
    }
    ssize_t sent = 0;
    do
        sent = ::send(GetHandle(), pData, static_cast<std::size_t>(size), MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent < 0)
    {
        StoreSystemError(errno);
        return -1;
    }
    return static_cast<S32>(sent);
}

template <class Base> S32 BerkeleySocket<Base>::Receive(void* pBuffer, S32 size)
{
    if (!PrepareTransfer(Socket::ReadReady))
        return -1;
    if (size < 0 || (!pBuffer && size > 0))
    {
        this->SetLastError(Socket::Invalid);
        return -1;
    }
    ssize_t received = 0;
    do
        received = ::recv(GetHandle(), pBuffer, static_cast<std::size_t>(size), 0);
    while (received < 0 && errno == EINTR);
    if (received < 0)
    {
        StoreSystemError(errno);
        return -1;
    }
    return static_cast<S32>(received);
}

template <class Base> bool BerkeleySocket<Base>::Select(bool* pReadable, bool* pWritable, bool* pError)
{
    if (!CheckOpen())
        return false;
    short events = 0;
    events |= pReadable ? POLLIN : 0;
    events |= pWritable ? POLLOUT : 0;
    events |= pError ? POLLPRI : 0;
    pollfd entry = {GetHandle(), events, 0};
    const int result = PollFor(&entry, 1, this->GetTimeoutMs());
    const short ready = entry.revents;
    if (result == 0)
    {
        this->SetLastError(Socket::TimedOut);
        return false;
    }
    if (result < 0)
    {
        StoreSystemError(errno);
        return false;
    }
    // A closed or failed connection reads as readable (the receive tells
    // why) and as writable, as it does for select.
    const bool ended = (ready & (POLLHUP | POLLERR)) != 0;
    if (pReadable)
        *pReadable = (ready & POLLIN) != 0 || ended;
    if (pWritable)
        *pWritable = (ready & POLLOUT) != 0 || ended;
    if (pError)
        *pError = (ready & (POLLPRI | POLLERR)) != 0;
    if (ready & POLLNVAL)
    {
        this->SetLastError(Socket::NotSocket);
        return false;
    }
    this->SetLastError(Socket::NoError);
    return true;
}

template <class Base> bool BerkeleySocket<Base>::SelectFlags(U32 flags)
{
    bool readable = false;
    bool writable = false;
    bool error = false;
    return Select(flags & Socket::ReadReady ? &readable : nullptr, flags & Socket::WriteReady ? &writable : nullptr,
                  flags & Socket::ErrorReady ? &error : nullptr);
}

template <class Base> bool BerkeleySocket<Base>::SetOption(int level, int option, const void* pValue, U32 size)
{
    if (!CheckOpen())
        return false;
    this->SetLastError(Socket::NoError);
    if (::setsockopt(GetHandle(), level, option, pValue, size) != 0)
    {
        StoreSystemError(errno);
        return false;
    }
    return true;
}

template <class Base> bool BerkeleySocket<Base>::GetOption(int level, int option, void* pValue, U32 size)
{
    if (!CheckOpen())
        return false;
    this->SetLastError(Socket::NoError);
    socklen_t length = size;
    if (::getsockopt(GetHandle(), level, option, pValue, &length) != 0)
    {
        StoreSystemError(errno);
        return false;
    }
    return true;
}

template <class Base> bool BerkeleySocket<Base>::SetReuseAddress(bool reuse)
{
    const int value = reuse ? 1 : 0;
    return SetOption(SOL_SOCKET, SO_REUSEADDR, &value, sizeof value);
}

template <class Base> bool BerkeleySocket<Base>::GetReuseAddress()
{
    int value = 0;
    return GetOption(SOL_SOCKET, SO_REUSEADDR, &value, sizeof value) && value != 0;
}

template <class Base> bool BerkeleySocket<Base>::SetBlocking(bool blocking)
{
    if (!CheckOpen())
        return false;
    this->SetLastError(Socket::NoError);
    if (blocking == this->m_Blocking.load(std::memory_order_relaxed))
        return true;
    this->m_Blocking.store(blocking, std::memory_order_relaxed);
    const int flags = ::fcntl(GetHandle(), F_GETFL);
    if (flags < 0 || ::fcntl(GetHandle(), F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) != 0)
    {
        StoreSystemError(errno);
        return false;
    }
    return true;
}

template <class Base> bool BerkeleySocket<Base>::SetSendBufferSize(S32 size)
{
    return SetOption(SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
}

template <class Base> S32 BerkeleySocket<Base>::GetSendBufferSize()
{
    S32 size = 0;
    return GetOption(SOL_SOCKET, SO_SNDBUF, &size, sizeof size) ? size : 0;
}

template <class Base> bool BerkeleySocket<Base>::SetReceiveBufferSize(S32 size)
{
    return SetOption(SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

template <class Base> S32 BerkeleySocket<Base>::GetReceiveBufferSize()
{
    S32 size = 0;
    return GetOption(SOL_SOCKET, SO_RCVBUF, &size, sizeof size) ? size : 0;
}

template <class Base> S32 BerkeleySocket<Base>::GetPendingSize()
{
    if (!CheckOpen())
        return -1;
    this->SetLastError(Socket::NoError);
    int pending = 0;
    if (::ioctl(GetHandle(), FIONREAD, &pending) != 0)
    {
        StoreSystemError(errno);
        return -1;
    }
    return pending;
}

template class BerkeleySocket<Socket>;
template class BerkeleySocket<StreamSocket>;
} // namespace Vimble
