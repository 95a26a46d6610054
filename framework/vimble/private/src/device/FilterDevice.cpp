#include "vimble/device/FilterDevice.h"

#include "vimble/core/Error.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/core/TypeId.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/Path.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
namespace
{
DeviceManager* Manager()
{
    DeviceManager* const pManager = DeviceManager::GetInstance();
    return IsSingletonLive(pManager) ? pManager : nullptr;
}

// Runs operation on the manager with the inner path, or answers failure.
template <typename Result, typename Operation>
Result OnInnerPath(const PathInterface& path, Result failure, Operation operation)
{
    DeviceManager* const pManager = Manager();
    Path inner;
    if (!pManager || !FilterDevice::GetInnerPath(path, inner))
        return failure;
    return operation(*pManager, inner);
}
} // namespace

FilterDevice::FilterDevice(MemInterface* pAllocator, const char* pDeviceName)
    : Device(pDeviceName, File::FULL)
    , m_pAllocator(pAllocator ? pAllocator : MemDefaultAllocator::GetInstance())
{
    if (DeviceManager* const pManager = Manager())
        pManager->RegisterDevice(this);
}

FilterDevice::FilterDevice(const char* pDeviceName, MemInterface* pAllocator)
    : FilterDevice(pAllocator, pDeviceName)
{
}

FilterDevice::~FilterDevice()
{
    if (DeviceManager* const pManager = DeviceManager::FindInstance())
        pManager->UnregisterDevice(this);
}

const char* FilterDevice::SkipDevicePrefix(const char* pPath)
{
    const char* const pColon = Zar::Find(pPath, ':');
    if (!pColon)
        return pPath;
    if (pColon[1] == '<')
    {
        const char* const pClose = Zar::Find(pColon + 1, '>');
        return pClose ? pClose + 1 : pColon + 1;
    }
    return pColon + 1;
}

bool FilterDevice::GetInnerPath(const PathInterface& path, Path& innerPath)
{
    return innerPath.SetPath(SkipDevicePrefix(path.GetResolvedPath()));
}

U32 FilterDevice::GetTypeId() const
{
    static const U32 typeId = NextTypeId();
    return typeId;
}

bool FilterDevice::GetAccess(const PathInterface& path, U32& modes)
{
    if (!Exists(path))
    {
        Error::Set(Error::FileNotFound);
        return false;
    }
    return GetModes(path.GetResolvedPath(), path.GetDeviceNameLength(), modes);
}

bool FilterDevice::SetAccess(const PathInterface& path, U32 modes)
{
    return OnInnerPath(path, false,
                       [modes](DeviceManager& manager, Path& inner) { return manager.SetAccess(inner, modes); });
}

bool FilterDevice::Exists(const PathInterface& path)
{
    return OnInnerPath(path, false, [](DeviceManager& manager, Path& inner) { return manager.Exists(inner); });
}

bool FilterDevice::IsDirectory(const PathInterface& path)
{
    return OnInnerPath(path, false, [](DeviceManager& manager, Path& inner) { return manager.IsDirectory(inner); });
}

bool FilterDevice::IsFile(const PathInterface& path)
{
    return OnInnerPath(path, false, [](DeviceManager& manager, Path& inner) { return manager.IsFile(inner); });
}

bool FilterDevice::CreateFile(const PathInterface& path)
{
    return OnInnerPath(path, false, [](DeviceManager& manager, Path& inner) { return manager.CreateFile(inner); });
}

bool FilterDevice::CreateDirectory(const PathInterface& path)
{
    return OnInnerPath(path, false, [](DeviceManager& manager, Path& inner) { return manager.CreateDirectory(inner); });
}

S32 FilterDevice::GetLastAccessTime(const PathInterface& path)
{
    return OnInnerPath(path, S32{-1},
                       [](DeviceManager& manager, Path& inner) { return manager.GetLastAccessTime(inner); });
}

S32 FilterDevice::GetCreationTime(const PathInterface& path)
{
    return OnInnerPath(path, S32{-1},
                       [](DeviceManager& manager, Path& inner) { return manager.GetCreationTime(inner); });
}

S32 FilterDevice::GetLastWriteTime(const PathInterface& path)
{
    return OnInnerPath(path, S32{-1},
                       [](DeviceManager& manager, Path& inner) { return manager.GetLastWriteTime(inner); });
}

bool FilterDevice::Touch(const PathInterface& path)
{
    return OnInnerPath(path, false, [](DeviceManager& manager, Path& inner) { return manager.Touch(inner); });
}

bool FilterDevice::Delete(const PathInterface& path)
{
    return OnInnerPath(path, false, [](DeviceManager& manager, Path& inner) { return manager.Delete(inner); });
}

bool FilterDevice::Copy(const PathInterface& source, const PathInterface& destination)
{
    return OnInnerPath(source, false,
                       [&destination](DeviceManager& manager, Path& innerSource)
                       {
                           Path innerDestination;
                           return GetInnerPath(destination, innerDestination) &&
                                  manager.Copy(innerSource, innerDestination);
                       });
}

bool FilterDevice::Move(const PathInterface& source, const PathInterface& destination)
{
    return OnInnerPath(source, false,
                       [&destination](DeviceManager& manager, Path& innerSource)
                       {
                           Path innerDestination;
                           return GetInnerPath(destination, innerDestination) &&
                                  manager.Move(innerSource, innerDestination);
                       });
}

PathIteratorInterface* FilterDevice::OpenIterator(const PathInterface& folder, const char* pPattern)
{
    return OnInnerPath(folder, static_cast<PathIteratorInterface*>(nullptr),
                       [pPattern](DeviceManager& manager, Path& inner)
                       { return manager.OpenIterator(inner, pPattern); });
}

void FilterDevice::CloseIterator(PathIteratorInterface* pIterator)
{
    if (DeviceManager* const pManager = Manager())
        pManager->CloseIterator(pIterator);
}
} // namespace Vimble
