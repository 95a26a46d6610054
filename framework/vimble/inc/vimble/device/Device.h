// The base of the framework's concrete devices: a DeviceInterface that keeps
// the list of its open files. Its OpenFile adds each new file with AddFile and
// its CloseFile takes it off with RemoveFile; the list has its own lock, so any
// thread may open, close and list files.
#pragma once

#include "vimble/container/DList.h"
#include "vimble/device/DeviceInterface.h"
#include "vimble/device/File.h"
#include "vimble/thread/SpinLock.h"

namespace Vimble
{
class Device : public DeviceInterface
{
public:
    Device(const char* pDeviceName, U32 modes);
    // A device must not go while it has open files: that is reported, and the
    // files are taken off the list.
    ~Device() override;

    File* GetOpenFile(U32 index) override;

    void AddFile(File* pFile);
    void RemoveFile(File* pFile);

    // Checks a requested open mode: false and the device error Unsupported when
    // requested has a bit that allowed lacks.
    bool CheckModeAllowed(U32 allowed, U32 requested);
    // False and the device error Unsupported unless mode has READ, WRITE or CREATE.
    bool CheckAccessBits(U32 mode);

private:
    DList<File, 0> m_FileList;
    SpinLock m_FileListLock;
};
} // namespace Vimble
