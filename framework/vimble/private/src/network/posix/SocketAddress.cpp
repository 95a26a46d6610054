#include "vimble/network/SocketAddress.h"

#include "vimble/network/HostInfo.h"

#include <arpa/inet.h>
#include <cstddef>
#include <cstring>
#include <netinet/in.h>

namespace Vimble
{
static_assert(sizeof(sockaddr_in) == SocketAddress::RawSize, "an IPv4 socket address takes 16 bytes");

SocketAddress::SocketAddress()
{
    UpdateText();
}

SocketAddress::SocketAddress(U32 address, U16 port)
    : m_Family(AF_INET)
    , m_Port(htons(port))
    , m_Address(htonl(address))
{
    UpdateText();
}

SocketAddress::SocketAddress(const char* pHost, U16 port)
{
    HostInfo host(pHost);
    if (host.IsValid())
    {
        m_Family = AF_INET;
        m_Port = htons(port);
        m_Address = host.GetAddress();
    }
    UpdateText();
}

bool SocketAddress::IsValid() const
{
    return (m_Family != 0 || m_Port != 0) && m_Address != 0;
}

U16 SocketAddress::GetPort() const
{
    return ntohs(m_Port);
}

U32 SocketAddress::GetAddress() const
{
    return ntohl(m_Address);
}

void SocketAddress::SetRaw(const void* pRaw)
{
    sockaddr_in raw;
    std::memcpy(&raw, pRaw, sizeof raw);
    m_Family = raw.sin_family;
    m_Port = raw.sin_port;
    m_Address = raw.sin_addr.s_addr;
    std::memset(m_Zero, 0, sizeof m_Zero);
    UpdateText();
}

void SocketAddress::UpdateText()
{
    in_addr address;
    address.s_addr = m_Address;
    if (!::inet_ntop(AF_INET, &address, m_Text, sizeof m_Text))
        m_Text[0] = '\0';
}
} // namespace Vimble
