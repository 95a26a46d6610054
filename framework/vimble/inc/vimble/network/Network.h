// The network singleton: made by framework start-up after the default
// allocator and destroyed at shut-down; sockets work while it is initialised.
// It knows the local host's name and address, looked up on the first question
// so that start-up never waits for a name service. Any thread may ask.
#pragma once

#include "vimble/core/Types.h"

#include <mutex>

namespace Vimble
{
class Network
{
public:
    static constexpr U32 HostNameSize = 359;
    static constexpr U32 AddressSize = 16;

    Network();
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Reports an access before start-up or after shut-down.
    static Network* GetInstance();
    // The network while it lives, else null without a report.
    static Network* FindInstance();

    // Asserts "!m_Initialized" when called again; true once initialised.
    bool Initialize();
    bool IsInitialized() const { return m_Initialized; }
    // The local host's name and dotted address; empty when they cannot be found.
    const char* GetHostName();
    const char* GetIPAddress();

private:
    void LookUpLocalHost();

    char m_HostName[HostNameSize] = {};
    char m_IPAddress[AddressSize] = {};
    bool m_Initialized = false;
    std::once_flag m_LookedUp;

    static Network* ms_Instance;
};
} // namespace Vimble
