// Test helper: a device that keeps its files and folders in memory, for tests
// of the device layer without the disk. Entries are named by the text after
// the device name ('\' read as '/', leading separators dropped; "" is the
// root folder). A file can be made read-only (its modes are then those of a
// read-only disk file, 0x65) and the next read or write can be made to fail.
// It offers every path operation; its times come from a clock the test sets.
// It does not register itself (tests register it with their device manager),
// but leaves the manager when it goes.
#pragma once

#include "vimble/device/Device.h"

#include <map>
#include <set>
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
    void PutFolder(const std::string& name);
    bool HasFolder(const std::string& name) const;
    // "name|name|..." of every file and folder (folders end with '/').
    std::string Listing() const;
    // The time that new and touched entries take.
    void SetClock(Vimble::S32 now) { m_Clock = now; }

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
    bool GetAccess(const Vimble::PathInterface& path, Vimble::U32& modes) override;
    bool Exists(const Vimble::PathInterface& path) override;
    bool IsDirectory(const Vimble::PathInterface& path) override;
    bool IsFile(const Vimble::PathInterface& path) override;
    bool CreateFile(const Vimble::PathInterface& path) override;
    bool CreateDirectory(const Vimble::PathInterface& path) override;
    Vimble::S32 GetLastWriteTime(const Vimble::PathInterface& path) override;
    bool Touch(const Vimble::PathInterface& path) override;
    bool Delete(const Vimble::PathInterface& path) override;
    bool Copy(const Vimble::PathInterface& source, const Vimble::PathInterface& destination) override;
    bool Move(const Vimble::PathInterface& source, const Vimble::PathInterface& destination) override;
    Vimble::PathIteratorInterface* OpenIterator(const Vimble::PathInterface& folder, const char* pPattern) override;
    void CloseIterator(Vimble::PathIteratorInterface* pIterator) override;

    // The name of a file in the store: the text after the device name, '\' as '/'.
    static std::string KeyOf(const char* pFileName, Vimble::U32 deviceNameLength);

private:
    struct Entry
    {
        std::string m_Contents;
        bool m_ReadOnly = false;
        Vimble::S32 m_Time = 0;
    };

    static std::string KeyOf(const Vimble::PathInterface& path);
    // NotFound when key names nothing.
    bool CheckExists(const std::string& key);
    void AddFolders(const std::string& key);
    // Copies (or moves) the entry key and everything below it to destination.
    bool Transfer(const std::string& source, const std::string& destination, bool move);

    std::map<std::string, Entry> m_Files;
    std::set<std::string> m_Folders;
    Vimble::S32 m_Clock = 0;
    Vimble::U32 m_PendingFailure = 0;
    Vimble::U32 m_OpenCount = 0;
    Vimble::U32 m_CloseCount = 0;
};
} // namespace VimbleTest
