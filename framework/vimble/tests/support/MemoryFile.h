// Test helper: an open file of MemoryDevice over one of its byte stores. Reads
// at the end fail without an error code, as the disk's do; the device can make
// the next read or write fail with an error code.
#pragma once

#include "vimble/device/File.h"

#include <string>

namespace VimbleTest
{
class MemoryDevice;

class MemoryFile : public Vimble::File
{
public:
    // Opened on contents at position (the end when APPEND is in mode).
    MemoryFile(MemoryDevice* pDevice, std::string* pContents, Vimble::U32 mode);

    Vimble::U64 GetSize() override;
    bool SetSize(Vimble::U64 size) override;
    bool IsEof() override;
    void Flush() override {}

protected:
    bool DoRead(void* pBuffer, Vimble::U32 size, Vimble::U32& bytesRead) override;
    bool DoWrite(const void* pBuffer, Vimble::U32 size, Vimble::U32& bytesWritten) override;
    bool DoGetRemainingSize(Vimble::U64& remaining) override;
    bool DoSeek(Vimble::U64 position) override;
    bool DoGetPos(Vimble::U64& position) override;

private:
    MemoryDevice& Owner() const;

    std::string* m_pContents;
    Vimble::U64 m_Position = 0;
};
} // namespace VimbleTest
