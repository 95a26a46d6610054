// Test helper: a device that keeps its files in memory, for tests of the device
// layer without the disk. Files are named by the text after the device name
// ('\' read as '/'); a file can be made read-only (its modes are then those of
// a read-only disk file, 0x65) and the next read or write can be made to fail.
// It does not register itself: tests register it with their device manager.
#pragma once

#include "vimble/device/Device.h"

#include <map>
#include <string>

namespace VimbleTest
{
class MemoryDevice : public Vimble::Device
{
public:
    explicit MemoryDevice(const char* pName = "mem:", Vimble::U32 modes = Vimble::File::FULL);
    ~MemoryDevice() override;

    // ---- Contents -----------------------------------------------------------

    void PutFile(const std::string& name, const std::string& contents);
    bool HasFile(const std::string& name) const;
    std::string Contents(const std::string& name) const;
    void SetReadOnly(const std::string& name);

    // The next read or write of one of its files fails with errorCode.
    void FailNextTransfer(Vimble::U32 errorCode) { m_PendingFailure = errorCode; }
    // Reports the pending failure on pFile, once.
    bool TakeFailure(Vimble::File* pFile);

    Vimble::U32 GetOpenCount() const { return m_OpenCount; }
    Vimble::U32 GetCloseCount() const { return m_CloseCount; }

    // ---- Device slots -------------------------------------------------------

    Vimble::U32 GetTypeId() const override;
    bool GetModes(const char* pFileName, Vimble::U32 deviceNameLength, Vimble::U32& modes) override;
    Vimble::File* OpenFile(const char* pFileName, Vimble::U32 deviceNameLength, Vimble::U32 mode) override;
    void CloseFile(Vimble::File* pFile) override;

    // The name of a file in the store: the text after the device name, '\' as '/'.
    static std::string KeyOf(const char* pFileName, Vimble::U32 deviceNameLength);

private:
    struct Entry
    {
        std::string m_Contents;
        bool m_ReadOnly = false;
    };

    std::map<std::string, Entry> m_Files;
    Vimble::U32 m_PendingFailure = 0;
    Vimble::U32 m_OpenCount = 0;
    Vimble::U32 m_CloseCount = 0;
};
} // namespace VimbleTest
