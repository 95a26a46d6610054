#include "vimble/network/Network.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"
#include "vimble/core/Error.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/network/HostInfo.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
Network* Network::ms_Instance = nullptr;

Network::Network()
{
    ms_Instance = this;
    if (!Initialize() && Trace::IsChannelEnabled(Channel::Warning))
        ConsolePrint(Channel::ClassTagged | Channel::Warning, "[Vimble::Network] WARNING: Network not initialized!\n");
}

Network::~Network()
{
    m_Initialized = false;
    ms_Instance = SingletonShutDownMark<Network>();
}

Network* Network::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(Network, ms_Instance);
    return ms_Instance;
}

Network* Network::FindInstance()
{
    return IsSingletonLive(ms_Instance) ? ms_Instance : nullptr;
}

bool Network::Initialize()
{
    if (!VIMBLE_VERIFY_MSG(!m_Initialized, "Network already initialized!"))
        return true;
    Error::Clear();
    m_HostName[0] = '\0';
    m_IPAddress[0] = '\0';
    // The system's sockets need no start-up; sends never raise SIGPIPE.
    m_Initialized = true;
    return true;
}

void Network::LookUpLocalHost()
{
    std::call_once(m_LookedUp,
                   [this]
                   {
                       const U32 error = Error::Get();
                       HostInfo local;
                       if (local.IsValid())
                       {
                           Zar::Copy(m_IPAddress, local.GetAddressText(), AddressSize);
                           Zar::Copy(m_HostName, local.GetName(), HostNameSize);
                       }
                       Error::Set(error);
                   });
}

const char* Network::GetHostName()
{
    LookUpLocalHost();
    return m_HostName;
}

const char* Network::GetIPAddress()
{
    LookUpLocalHost();
    return m_IPAddress;
}
} // namespace Vimble
