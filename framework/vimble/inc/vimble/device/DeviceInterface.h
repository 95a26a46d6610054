// The abstract device of the framework's I/O layer: its names, the file modes
// it supports, its error state and the virtual operations through which the
// device manager opens files and runs path operations on it. Devices register
// with the device manager, which keeps them in its list (the list links) and
// receives their error changes. Any thread may call a device; a device guards
// its own state.
#pragma once

#include "vimble/container/DListNode.h"
#include "vimble/core/Types.h"
#include "vimble/device/DeviceLimits.h"
#include "vimble/device/TransferCounters.h"

namespace Vimble
{
class CriticalSection;
class File;
class PathInterface;
class PathIteratorInterface;
class DeviceInterface;

// Told about every change of a device's error state: (cookie, device, file or
// null, new error code). Installed by the device manager.
using DeviceErrorCallback = S32 (*)(void* pCookie, DeviceInterface* pDevice, File* pFile, U32 errorCode);

class DeviceInterface : public DListNode<1>
{
public:
    DeviceInterface(const char* pDeviceName, const char* pTypeName, U32 modes);
    DeviceInterface(const DeviceInterface&) = delete;
    DeviceInterface& operator=(const DeviceInterface&) = delete;

    // ---- Names ----------------------------------------------------------------
    // A device answers to every path that starts with one of its names.

    // Replaces every name by the list pNames: zero-terminated names one after
    // the other, ended by an empty name. Each name ends with ':', '/' or '\'.
    // A list longer than VIMBLE_CFG_DEVICE_DRIVENAME_LENGTH is refused (false)
    // and the names stay as they were.
    bool SetNames(const char* pNames);
    U32 GetNameCount() const { return m_NameCount; }
    // The index-th name; null past the last one.
    const char* GetName(U32 index) const;
    // The first name that starts pText; false when none does.
    bool MatchName(const char* pText, U32& index) const;
    // Compares count characters (the whole texts when count is 0) with '/'
    // read as '\' and, unless the device is case-sensitive, 'A'-'Z' folded.
    S32 CompareName(const char* lhs, const char* rhs, U32 count) const;
    // Removes the first name that equals pName over pName's length. Error
    // NotFound when there is none, Conflict when it is the only name.
    bool RemoveName(const char* pName);

    // ---- Errors ---------------------------------------------------------------

    void SetErrorCallback(DeviceErrorCallback callback, void* pCookie);
    // Stores code (32 and more as Unknown) as the device's last error and the
    // thread's error, and tells the error callback.
    void SetError(U32 code, File* pFile);
    // After an error, tells the callback that the device works again (code 0);
    // otherwise only clears the thread's error.
    void ReportSuccess(File* pFile);
    // SetError with the framework code of a system error number (errno), no file.
    void SetSystemError(int systemError);
    // The framework code of a system error number.
    static U32 MapSystemError(int systemError);

    // ---- Fields ---------------------------------------------------------------

    // The modes the device supports (the slot GetModes answers for one file).
    U32 GetSupportedModes() const { return m_Modes; }
    const char* GetLabel() const { return m_pLabel; }
    const char* GetTypeName() const { return m_pTypeName; }
    bool IsCaseSensitive() const { return m_CaseSensitive; }
    // '/', '\' or 0 (file names keep their separators).
    char GetSeparator() const { return m_Separator; }
    U32 GetLastError() const { return m_LastError; }
    // When set, reads of the device's files hold it.
    CriticalSection* GetReadLock() const { return m_pReadLock; }
    TransferCounters& GetTransferCounters() { return m_TransferCounters; }

    // ---- Virtual operations -------------------------------------------------
    // The path operations answer Unsupported (framework error 4 and false, -1
    // or null) unless a device offers them.

    virtual ~DeviceInterface() = default;
    // The modes with which pFileName can be opened.
    virtual bool GetModes(const char* pFileName, U32 deviceNameLength, U32& modes) = 0;
    virtual File* GetOpenFile(U32 index) = 0;
    virtual U32 GetTypeId() const = 0;
    // Turns the other separator into the device's own, in place.
    virtual void ConvertSeparators(char* pFileName);
    virtual bool GetAccess(const PathInterface& path, U32& modes);
    virtual bool SetAccess(const PathInterface& path, U32 modes);
    virtual bool Exists(const PathInterface& path);
    virtual bool IsDirectory(const PathInterface& path);
    virtual bool IsFile(const PathInterface& path);
    // Creates an empty file.
    virtual bool CreateFile(const PathInterface& path);
    // Creates the folder and its missing parents.
    virtual bool CreateDirectory(const PathInterface& path);
    // Seconds since 1970-01-01 UTC; -1 on failure.
    virtual S32 GetLastAccessTime(const PathInterface& path);
    virtual S32 GetCreationTime(const PathInterface& path);
    virtual S32 GetLastWriteTime(const PathInterface& path);
    // Sets the file's times to now.
    virtual bool Touch(const PathInterface& path);
    // Removes a file, or a folder with its contents.
    virtual bool Delete(const PathInterface& path);
    virtual bool Copy(const PathInterface& source, const PathInterface& destination);
    virtual bool Move(const PathInterface& source, const PathInterface& destination);
    // Lists a folder, its entries matching pPattern ('*', '?'; null for all).
    virtual PathIteratorInterface* OpenIterator(const PathInterface& folder, const char* pPattern);
    virtual void CloseIterator(PathIteratorInterface* pIterator);
    // Empty hooks, kept in their place among the slots.
    virtual void ReservedHook1() {}
    virtual void ReservedHook2() {}
    // Opens (with CREATE creates) the file named by the resolved device path
    // pFileName, whose device name takes its first deviceNameLength characters.
    virtual File* OpenFile(const char* pFileName, U32 deviceNameLength, U32 mode) = 0;
    // Closes and frees a file of OpenFile.
    virtual void CloseFile(File* pFile) = 0;

protected:
    // No device of the framework changes these; a device would set them once,
    // in its constructor.
    void SetCaseSensitive(bool caseSensitive) { m_CaseSensitive = caseSensitive; }
    void SetSeparator(char separator) { m_Separator = separator; }
    void SetReadLock(CriticalSection* pReadLock) { m_pReadLock = pReadLock; }

private:
    const char* m_pTypeName;
    U32 m_Modes;
    const char* m_pLabel;
    char m_Names[VIMBLE_CFG_DEVICE_DRIVENAME_LENGTH] = {};
    U32 m_NameCount = 0;
    TransferCounters m_TransferCounters;
    DeviceErrorCallback m_ErrorCallback = nullptr;
    void* m_pErrorCookie = nullptr;
    bool m_CaseSensitive = false;
    char m_Separator = 0;
    U32 m_LastError = 0;
    CriticalSection* m_pReadLock = nullptr;
};
} // namespace Vimble
