// An alias of device paths, such as "game:" for the game's folder: a name
// ending with ':', '\' or '/' and the target text that replaces it at the
// start of a path. Setting the alias registers it with the device manager
// (again, when it was set before); destroying a set alias removes it. Set it
// from one thread; the manager reads it under its lock.
#pragma once

#include "vimble/container/DListNode.h"
#include "vimble/device/DeviceAliasInterface.h"
#include "vimble/device/DeviceLimits.h"

namespace Vimble
{
class DeviceAlias : public DeviceAliasInterface, public DListNode<1>
{
public:
    DeviceAlias() = default;
    ~DeviceAlias() override;
    DeviceAlias(const DeviceAlias&) = delete;
    DeviceAlias& operator=(const DeviceAlias&) = delete;

    // "name=target", as "game:=/home/skirmane/". A text without '=' leaves the
    // alias out of the registry.
    void Set(const char* pAliasString);
    void Set(const char* pAlias, const char* pTarget);
    // Sets pName ("game:") to the folder pFolder, or to the process's working
    // directory when pFolder is null or empty, with a final '\' unless the
    // folder already ends with a separator: the default aliases of start-up.
    void SetToFolder(const char* pName, const char* pFolder);

    // Reports an alias without a name.
    const char* GetName() const;
    // Empty before the first Set.
    const char* GetTarget() const { return m_pTarget ? m_pTarget : ""; }
    // Whether the alias has a name, without a report.
    bool HasName() const { return m_pAlias && m_pAlias[0] != 0; }

private:
    // Takes the alias out of the registry if it was set, and puts it in again
    // when it has a target.
    void Register(bool wasSet);

    char* m_pAlias = nullptr;
    char* m_pTarget = nullptr;
    char m_Buffer[VIMBLE_CFG_FILENAME_MAXLENGTH + 1] = {};
};
} // namespace Vimble
