#include "vimble/network/TcpSocket.h"

#include "SocketErrors.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Vimble
{
TcpSocket::TcpSocket(MemInterface* pAllocator)
    : m_pAllocator(pAllocator ? pAllocator : MemDefaultAllocator::GetInstance())
{
    Create();
}

TcpSocket::TcpSocket(MemInterface* pAllocator, SocketHandle handle)
    : BerkeleySocket(handle)
    , m_pAllocator(pAllocator ? pAllocator : MemDefaultAllocator::GetInstance())
{
    if (handle == InvalidSocket)
        Create();
}

TcpSocket::TcpSocket(U16 port, MemInterface* pAllocator)
    : TcpSocket(pAllocator)
{
    if (IsValid())
        Bind(port);
}

TcpSocket::~TcpSocket()
{
    Close();
}

bool TcpSocket::Create()
{
    return CreateHandle(SOCK_STREAM);
}

TcpSocket* TcpSocket::Accept()
{
    if (!PrepareTransfer(ReadReady))
        return nullptr;
    sockaddr_in peer = {};
    socklen_t length = sizeof peer;
    // The system does not pass the listener's mode on: it is set here.
    const bool blocking = IsBlocking();
    SocketHandle handle = InvalidSocket;
    do
        handle = ::accept4(GetHandle(), reinterpret_cast<sockaddr*>(&peer), &length,
                           SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK));
    while (handle == InvalidSocket && errno == EINTR);
    if (handle == InvalidSocket)
    {
        StoreSystemError(errno);
        return nullptr;
    }
    TcpSocket* const pAccepted =
        MemNew<TcpSocket>(m_pAllocator, this, "Vimble::TcpSocket", "TcpSocket", __LINE__, __FILE__, m_pAllocator, handle);
    if (!pAccepted)
    {
        ::close(handle);
        SetLastError(NoBuffers);
        return nullptr;
    }
    pAccepted->m_Address.SetRaw(&peer);
    pAccepted->m_Blocking.store(blocking, std::memory_order_relaxed);
    return pAccepted;
}

bool TcpSocket::Listen(S32 backlog)
{
    if (!CheckOpen())
        return false;
    SetLastError(NoError);
    if (::listen(GetHandle(), backlog) != 0)
    {
        StoreSystemError(errno);
        return false;
    }
    return true;
}

bool TcpSocket::SetNagle(bool enable)
{
    const int noDelay = enable ? 0 : 1;
    return SetOption(IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
}

bool TcpSocket::IsNagleEnabled()
{
    int noDelay = 0;
    return GetOption(IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay) && noDelay == 0;
}

bool TcpSocket::ReadLinger(int& enabled, int& seconds)
{
    linger setting = {};
    if (!GetOption(SOL_SOCKET, SO_LINGER, &setting, sizeof setting))
        return false;
    enabled = setting.l_onoff;
    seconds = setting.l_linger;
    return true;
}

bool TcpSocket::SetLinger(bool enable)
{
    int enabled = 0;
    int seconds = 0;
    if (!ReadLinger(enabled, seconds))
        return false;
    if ((enabled != 0) == enable)
        return true;
    const linger setting = {enable ? 1 : 0, m_LingerTime};
    return SetOption(SOL_SOCKET, SO_LINGER, &setting, sizeof setting);
}

bool TcpSocket::IsLingerEnabled()
{
    int enabled = 0;
    int seconds = 0;
    return ReadLinger(enabled, seconds) && enabled != 0;
}

bool TcpSocket::SetLingerTime(U16 seconds)
{
    int enabled = 0;
    int current = 0;
    if (!ReadLinger(enabled, current))
        return false;
    if (m_LingerTime == seconds && (enabled == 0 || current == seconds))
        return true;
    m_LingerTime = seconds;
    if (enabled == 0)
        return true;
    const linger setting = {1, seconds};
    return SetOption(SOL_SOCKET, SO_LINGER, &setting, sizeof setting);
}

U16 TcpSocket::GetLingerTime()
{
    int enabled = 0;
    int seconds = 0;
    if (!ReadLinger(enabled, seconds))
        return 0;
    return enabled != 0 ? static_cast<U16>(seconds) : m_LingerTime;
}
} // namespace Vimble
