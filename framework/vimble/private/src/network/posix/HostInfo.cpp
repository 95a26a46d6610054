#include "vimble/network/HostInfo.h"

#include "SocketErrors.h"
#include "vimble/core/Error.h"
#include "vimble/string/Zar.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Vimble
{
namespace
{
bool HoldsLetter(const char* pText)
{
    for (; *pText != '\0'; ++pText)
    {
        if (Zar::IsAlpha(*pText))
            return true;
    }
    return false;
}
} // namespace

HostInfo::HostInfo()
{
    char name[NameSize + 1] = {};
    if (::gethostname(name, NameSize) != 0)
    {
        Fail(Error::Unsupported);
        return;
    }
    Lookup(name);
}

HostInfo::HostInfo(const char* pName)
{
    if (!pName)
    {
        Fail(Error::BadParameter);
        return;
    }
    if (HoldsLetter(pName))
    {
        Lookup(pName);
        return;
    }
    in_addr address;
    if (::inet_aton(pName, &address) == 0)
    {
        Fail(Error::BadParameter);
        return;
    }
    m_Address = address.s_addr;
    Error::Clear();
}

void HostInfo::Fail(U32 error)
{
    m_Error = error;
    Error::Set(error);
}

void HostInfo::Lookup(const char* pName)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* pResults = nullptr;
    const int result = ::getaddrinfo(pName, nullptr, &hints, &pResults);
    if (result != 0 || !pResults)
    {
        Fail(result != 0 ? MapLookupError(result, errno) : static_cast<U32>(Error::BadParameter));
        return;
    }
    Zar::Copy(m_Name, pResults->ai_canonname ? pResults->ai_canonname : pName, NameSize);
    sockaddr_in address;
    std::memcpy(&address, pResults->ai_addr, sizeof address);
    m_Address = address.sin_addr.s_addr;
    ::freeaddrinfo(pResults);
    Error::Clear();
}

const char* HostInfo::GetAddressText()
{
    in_addr address;
    address.s_addr = m_Address;
    if (!::inet_ntop(AF_INET, &address, m_AddressText, sizeof m_AddressText))
        m_AddressText[0] = '\0';
    return m_AddressText;
}

const char* HostInfo::GetName()
{
    if (!IsValid() || m_Name[0] != '\0')
        return m_Name;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = m_Address;
    const int result = ::getnameinfo(reinterpret_cast<const sockaddr*>(&address), sizeof address, m_Name,
                                     NameSize, nullptr, 0, NI_NAMEREQD);
    if (result != 0)
    {
        m_Name[0] = '\0';
        Fail(MapLookupError(result, errno));
    }
    return m_Name;
}
} // namespace Vimble
