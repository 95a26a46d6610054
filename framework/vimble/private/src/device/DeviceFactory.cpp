#include "vimble/device/DeviceFactory.h"

#include "vimble/core/Config.h"
#include "vimble/core/SingletonGuard.h"

namespace Vimble
{
DeviceFactory* DeviceFactory::ms_Instance = nullptr;

DeviceFactory::DeviceFactory()
{
    ms_Instance = this;
    m_ZLibDevice.SetNames(ZLibDeviceName);
    m_AsynchGeneric.SetNames(AsynchGenericName);
    const Config* const config = GetConfig();
    m_GameAlias.SetToFolder("game:", config->m_GameAliasTarget);
    m_DvdAlias.SetToFolder("dvd:", config->m_DvdAliasTarget);
    m_HostAlias.SetToFolder("host:", config->m_HostAliasTarget);
}

DeviceFactory::~DeviceFactory()
{
    ms_Instance = SingletonShutDownMark<DeviceFactory>();
}

DeviceFactory* DeviceFactory::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(DeviceFactory, ms_Instance);
    return ms_Instance;
}
} // namespace Vimble
