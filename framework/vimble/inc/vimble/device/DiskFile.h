// An open file of the disk device: a system file descriptor and the position
// the file knows it at. DiskDevice::OpenFile makes it and CloseFile frees it,
// which closes the descriptor. Reads hold the device's read lock when it has
// one. Used by one thread at a time.
#pragma once

#include "vimble/device/File.h"

namespace Vimble
{
class DiskFile : public File
{
public:
    // Takes over handle, an open file descriptor of pDevice's.
    DiskFile(DeviceInterface* pDevice, int handle, U32 mode);
    // Closes the descriptor.
    ~DiskFile() override;

    // 64-bit size of the file; 0 (and the file's error) when it cannot be read.
    U64 GetSize() override;
    // Truncates or extends the file to size and moves the position there.
    bool SetSize(U64 size) override;
    bool IsEof() override;

protected:
    // Reads what one system read brings; at the end of the file it answers
    // false with no bytes and no error.
    bool DoRead(void* pBuffer, U32 size, U32& bytesRead) override;
    // Writes every byte or fails with the system's error.
    bool DoWrite(const void* pBuffer, U32 size, U32& bytesWritten) override;
    bool DoGetRemainingSize(U64& remaining) override;
    // A position that cannot be reached is OutOfRange.
    bool DoSeek(U64 position) override;
    bool DoGetPos(U64& position) override;

private:
    // DiskDevice moves a file opened with APPEND to its end.
    friend class DiskDevice;

    void SetFileError(U32 code);

    int m_Handle;
    U64 m_FilePos = 0;
};
} // namespace Vimble
