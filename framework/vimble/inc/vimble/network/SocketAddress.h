// An IPv4 socket address: family, port and address in network order as the
// system lays them out, followed by the dotted text of the address. A default
// address is all zero. A plain value owned by its socket or caller.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class SocketAddress
{
public:
    static constexpr U32 TextSize = 16;
    // Bytes of the system's IPv4 socket address (sockaddr_in).
    static constexpr U32 RawSize = 16;

    SocketAddress();
    // address in host order.
    SocketAddress(U32 address, U16 port);
    // Resolves pHost (a name or a dotted address); when it does not resolve,
    // the thread's framework error tells why and the address stays zero.
    SocketAddress(const char* pHost, U16 port);

    // False when family and port are both zero or the address is zero.
    bool IsValid() const;
    // In host order.
    U16 GetPort() const;
    U32 GetAddress() const;
    // The dotted text of the address.
    const char* GetText() const { return m_Text; }

    // The system's layout, for the socket calls.
    const void* GetRaw() const { return &m_Family; }
    void SetRaw(const void* pRaw);

private:
    void UpdateText();

    // The system's sockaddr_in, field by field.
    U16 m_Family = 0;
    U16 m_Port = 0;    // network order
    U32 m_Address = 0; // network order
    U8 m_Zero[8] = {};
    char m_Text[TextSize] = {};
};
} // namespace Vimble
