// The base of the device manager's aliases: a name that stands for the start
// of a device path. DeviceAlias is the framework's alias record.
#pragma once

namespace Vimble
{
class DeviceAliasInterface
{
public:
    virtual ~DeviceAliasInterface() = default;

protected:
    DeviceAliasInterface() = default;
    DeviceAliasInterface(const DeviceAliasInterface&) = default;
    DeviceAliasInterface& operator=(const DeviceAliasInterface&) = default;
};
} // namespace Vimble
