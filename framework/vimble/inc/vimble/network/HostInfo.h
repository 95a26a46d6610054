// A host lookup: the name and first IPv4 address of a host name or a dotted
// address, or of the local host, and the framework error code of the lookup
// (also left as the calling thread's error). A plain value of one thread.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class HostInfo
{
public:
    // At most 358 characters of a name are kept.
    static constexpr U32 NameSize = 359;

    // The local host.
    HostInfo();
    // A host name, or a dotted address when the text holds no letter.
    explicit HostInfo(const char* pName);

    // The dotted text of the address.
    const char* GetAddressText();
    // The host's name; for a dotted address, looked up on the first call.
    const char* GetName();
    // The address in network order.
    U32 GetAddress() const { return m_Address; }
    bool IsValid() const { return m_Error == 0; }
    U32 GetError() const { return m_Error; }

private:
    void Lookup(const char* pName);
    void Fail(U32 error);

    char m_Name[NameSize] = {};
    U32 m_Address = 0;
    U32 m_Error = 0;
    char m_AddressText[16] = {};
};
} // namespace Vimble
