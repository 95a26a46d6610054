// The device of the local file systems. Its names are the machine's
// file-system roots ("/" here), so every absolute path, and every alias that
// ends in one, is served by it: it opens DiskFiles, answers every path
// operation (access, existence, folders, times, touch, delete, copy, move) and
// lists folders with DiskDevicePathIterator. Pipe names ("\\.\pipe\<name>")
// open the FIFO <name> of the pipe folder. Built once at start-up and
// registered with the device manager for its lifetime; any thread may call it.
#pragma once

#include "vimble/device/Device.h"

namespace Vimble
{
class MemInterface;

class DiskDevice : public Device
{
public:
    // A pipe name is this prefix followed by the pipe's name.
    static constexpr const char* PipePrefix = "\\\\.\\pipe\\";
    // Where the pipes of pipe names live.
    static constexpr const char* PipeFolder = "/tmp/";
    // The modes of a read-only file: READ, CREATE, RANDOM and SHARED.
    static constexpr U32 ReadOnlyModes = 0x65;

    // Files and iterators come from pAllocator (the default allocator when
    // null). pNames: zero-terminated names ended by an empty one; null for the
    // machine's file-system roots. Registers with the device manager.
    explicit DiskDevice(MemInterface* pAllocator = nullptr, const char* pNames = nullptr);
    ~DiskDevice() override;

    MemInterface* GetAllocator() const { return m_pAllocator; }

    // ---- Device slots -------------------------------------------------------
    // Paths are resolved device paths; '\' is read as '/'. Failures leave the
    // device's error (and the thread's) set from the system's error.

    // FULL, or ReadOnlyModes for a file without write permission; a pipe name
    // is not looked at. False (and FULL) when the file cannot be examined.
    bool GetModes(const char* pFileName, U32 deviceNameLength, U32& modes) override;
    U32 GetTypeId() const override;
    // The modes of GetModes. NotFound when the path does not exist.
    bool GetAccess(const PathInterface& path, U32& modes) override;
    // Without WRITE and DELETE the file becomes read-only (no write
    // permission), otherwise writable by its owner.
    bool SetAccess(const PathInterface& path, U32 modes) override;
    // A link that leads nowhere exists (it can be deleted).
    bool Exists(const PathInterface& path) override;
    // A link to a folder is a folder; a text ending with ':' is one.
    bool IsDirectory(const PathInterface& path) override;
    bool IsFile(const PathInterface& path) override;
    // An empty file, replacing an existing one; missing folders are made.
    bool CreateFile(const PathInterface& path) override;
    // The folder and its missing parents; AlreadyExist when it is there.
    bool CreateDirectory(const PathInterface& path) override;
    S32 GetLastAccessTime(const PathInterface& path) override;
    // The birth time where the file system keeps one, else the status change.
    S32 GetCreationTime(const PathInterface& path) override;
    S32 GetLastWriteTime(const PathInterface& path) override;
    bool Touch(const PathInterface& path) override;
    // A file (AccessDenied when it is read-only), or a folder with all it
    // holds. Links are removed, never followed.
    bool Delete(const PathInterface& path) override;
    // A file to a new file (AlreadyExist when the destination is there),
    // keeping its permissions and last-write time. A folder's entries into the
    // destination folder, made when missing; BadParameter when the destination
    // is the folder or inside it. Stops at the first failure.
    bool Copy(const PathInterface& source, const PathInterface& destination) override;
    // A file or link is renamed, never replacing; a folder's entries move into
    // the destination folder, and the emptied source folder goes.
    bool Move(const PathInterface& source, const PathInterface& destination) override;
    // Lists the folder's entries whose names match pPattern ('*', '?', case
    // counts; null for all). Null when the folder cannot be listed.
    PathIteratorInterface* OpenIterator(const PathInterface& folder, const char* pPattern) override;
    void CloseIterator(PathIteratorInterface* pIterator) override;
    // READ and WRITE choose the access; CREATE creates the file and its
    // missing folders, emptying an existing file unless APPEND is set; APPEND
    // starts at the end. Folders cannot be opened (AccessDenied).
    File* OpenFile(const char* pFileName, U32 deviceNameLength, U32 mode) override;
    void CloseFile(File* pFile) override;

private:
    enum class TimeKind : U8;

    // Exists, or the thread's error NotFound.
    bool CheckExists(const PathInterface& path);
    // The device error of a system error about pNativePath: a missing entry
    // in a missing folder is PathNotFound, else FileNotFound; a folder where
    // a file was meant is AccessDenied.
    void SetPathError(const char* pNativePath, int systemError);
    // Opens with the system's flags; with O_CREAT, a missing folder chain is
    // made once. -1 when it fails, the error set.
    int OpenHandle(const char* pNativePath, int flags);
    S32 ReadTime(const PathInterface& path, TimeKind kind);
    bool TransferFolder(const char* pSource, const char* pDestination, bool move);

    MemInterface* m_pAllocator;
};
} // namespace Vimble
