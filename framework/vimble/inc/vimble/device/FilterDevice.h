// The base of devices that transform the data of another device's files (the
// compression device): a path on it is its device name, optional parameters in
// angle brackets, then the inner path, as in "zlib:<CHUNK,SIZE>/data/deck.z".
// Every path operation is passed on to the device manager with the inner
// path; derived devices open and close the files. Registers itself with the
// device manager while it lives; any thread may call it.
#pragma once

#include "vimble/device/Device.h"

namespace Vimble
{
class MemInterface;
class Path;

class FilterDevice : public Device
{
public:
    // pAllocator, from which the derived device allocates its files, is the
    // framework's default allocator when null.
    FilterDevice(MemInterface* pAllocator, const char* pDeviceName);
    explicit FilterDevice(const char* pDeviceName, MemInterface* pAllocator = nullptr);
    ~FilterDevice() override;

    MemInterface* GetAllocator() const { return m_pAllocator; }

    // The text after the device name and its parameters: after the first '>'
    // when '<' follows the first ':', else after the first ':'; a text
    // without ':' whole.
    static const char* SkipDevicePrefix(const char* pPath);
    // The inner path of path's resolved text, resolved on its own device.
    static bool GetInnerPath(const PathInterface& path, Path& innerPath);

    // One type number for every filter device.
    U32 GetTypeId() const override;
    // FileNotFound when the inner file does not exist; else the device's
    // modes for the file.
    bool GetAccess(const PathInterface& path, U32& modes) override;
    bool SetAccess(const PathInterface& path, U32 modes) override;
    bool Exists(const PathInterface& path) override;
    bool IsDirectory(const PathInterface& path) override;
    bool IsFile(const PathInterface& path) override;
    bool CreateFile(const PathInterface& path) override;
    bool CreateDirectory(const PathInterface& path) override;
    S32 GetLastAccessTime(const PathInterface& path) override;
    S32 GetCreationTime(const PathInterface& path) override;
    S32 GetLastWriteTime(const PathInterface& path) override;
    bool Touch(const PathInterface& path) override;
    bool Delete(const PathInterface& path) override;
    bool Copy(const PathInterface& source, const PathInterface& destination) override;
    bool Move(const PathInterface& source, const PathInterface& destination) override;
    PathIteratorInterface* OpenIterator(const PathInterface& folder, const char* pPattern) override;
    void CloseIterator(PathIteratorInterface* pIterator) override;

private:
    MemInterface* m_pAllocator;
};
} // namespace Vimble
