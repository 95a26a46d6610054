// The framework's registry of devices and aliases (a singleton made at
// start-up before any device). It expands aliases, finds the device that
// serves a device path in the requested modes, opens and closes files on it,
// resolves path objects and keeps their resolution valid until the registry
// changes, runs the path operations of every device (exists, create, delete,
// copy, move, list) and tells subscribers about registry changes, opened and
// closed files and device errors. Any thread may call it: one lock guards both
// lists. Subscribers register before other threads use the manager.
//
// Index
//   [Registry]   devices, aliases, singleton
//   [Lookup]     alias expansion, device lookup, path resolution
//   [Files]      open, close, modes
//   [Paths]      path operations over devices
//   [Copies]     file contents copies, path macros
//   [Directory]  current directory and path resolver
//   [Dumps]      the device and open-file tables
#pragma once

#include "vimble/container/DList.h"
#include "vimble/core/BaseNotifier.h"
#include "vimble/core/Functor.h"
#include "vimble/core/GrowingNotifierSlots.h"
#include "vimble/core/Types.h"
#include "vimble/device/DeviceAlias.h"
#include "vimble/device/DeviceInterface.h"
#include "vimble/device/DeviceLimits.h"
#include "vimble/thread/SpinLock.h"

#include <atomic>

namespace Vimble
{
class File;
class Path;
class PathInterface;
class PathIteratorInterface;

class DeviceManager : public BaseNotifier<void*, GrowingNotifierSlots>
{
public:
    // Events and the data they carry.
    enum Event : S32
    {
        DeviceRegistered = 0,   // the DeviceInterface, after it joined the list
        DeviceUnregistered = 1, // the DeviceInterface, under the lock, after it left
        AliasAdded = 2,         // the DeviceAlias, after it joined the list
        AliasRemoved = 3,       // the DeviceAlias, under the lock, after it left
        FileOpened = 4,         // the File, once it has its name
        FileClosing = 5,        // the File, before its device closes it
        DeviceErrorChanged = 6, // a DeviceError
        EventCount = 7,
    };

    // The data of DeviceErrorChanged.
    struct DeviceError
    {
        DeviceManager* m_pManager;
        DeviceInterface* m_pDevice;
        File* m_pFile; // null for an error of the device itself
        U32 m_ErrorCode;
    };

    // Makes a relative path absolute: (path, output buffer, its length).
    using PathResolver = Functor<bool(const char* pPath, char* pOutput, U32 outputLength)>;

    DeviceManager();
    ~DeviceManager();
    DeviceManager(const DeviceManager&) = delete;
    DeviceManager& operator=(const DeviceManager&) = delete;

    // ---------------------------------------------------------------------------
    // [Registry]
    // ---------------------------------------------------------------------------

    // Reports an access before start-up or after shut-down.
    static DeviceManager* GetInstance();
    // The manager while it lives, else null without a report: for devices and
    // aliases that may outlive it.
    static DeviceManager* FindInstance();

    // Adds the device. Conflict when another device with the same supported
    // modes already answers to one of its names.
    bool RegisterDevice(DeviceInterface* pDevice);
    // The same, but a conflicting name is taken away from the other device
    // (false when that would leave it without names).
    bool RegisterDeviceOverriding(DeviceInterface* pDevice);
    void UnregisterDevice(DeviceInterface* pDevice);
    // Conflict when a device answers to the alias's name. A second alias of
    // the same name is accepted; the first one wins.
    bool AddAlias(DeviceAlias& alias);
    void RemoveAlias(DeviceAlias& alias);
    // In registration order; null past the end.
    DeviceInterface* GetDevice(U32 index);
    DeviceAlias* GetAlias(U32 index);
    // Changes with every registry change; never has the top bit.
    U32 GetGeneration() const { return m_Generation.load(std::memory_order_acquire); }

    // ---------------------------------------------------------------------------
    // [Lookup]
    // ---------------------------------------------------------------------------

    // Writes pPath with its leading aliases expanded into pOut (outLength
    // characters with the terminator). False, with the thread's error
    // Conflict, when the aliases lead back to themselves, or BufferTooSmall
    // when the expansion does not fit; pOut is then empty.
    bool ResolvePath(const char* pPath, char* pOut, U32 outLength);
    // The device that serves pPath in modes: pOut receives the path after
    // alias expansion and relative resolution, outNameLength the length of the
    // matched device name in it and ppOutName (when given) that name. Null
    // when no device serves it.
    DeviceInterface* FindDevice(const char* pPath, char* pOut, U32 outLength, U32& outNameLength, U32 modes,
                                const char** ppOutName = nullptr);
    DeviceInterface* FindDevice(const char* pPath, U32 modes, const char** ppOutName = nullptr);
    // The device one of whose names starts pText and that supports modes: the
    // first one that supports exactly these modes, else the one that supports
    // the most modes (the earlier registered one on a tie). No alias expansion.
    DeviceInterface* FindDeviceByName(const char* pText, U32& outNameLength, U32 modes,
                                      const char** ppOutName = nullptr);
    // Resolves the path object unless its resolution is still current. False,
    // with DeviceNotFound (Unsupported when a device has the name but not
    // every mode), when no device serves it.
    bool Resolve(PathInterface& path);

    // ---------------------------------------------------------------------------
    // [Files]
    // ---------------------------------------------------------------------------

    // Opens pPath on the device that serves it in mode. Null with the thread's
    // error DeviceNotFound, Unsupported (a device has the name but lacks the
    // mode) or the device's own error.
    File* OpenFile(const char* pPath, U32 mode);
    // Null also for an existing folder (BadParameter).
    File* OpenFile(PathInterface& path, U32 mode);
    // Adds the file's transfer counts to its device, tells subscribers and
    // lets the device close and free it. False for a null file or one without device.
    bool CloseFile(File* pFile);
    // In: the modes the device must support; out: the modes with which the file
    // can be opened (0 and DeviceNotFound when no device serves it).
    bool GetFileModes(const char* pPath, U32& mode);

    // ---------------------------------------------------------------------------
    // [Paths]
    // ---------------------------------------------------------------------------
    // Each runs the device's operation on the resolved path; a path that does
    // not resolve gives false (-1, null) without touching any device.

    bool GetAccess(const char* pPath, U32& modes);
    bool GetAccess(PathInterface& path, U32& modes);
    bool SetAccess(const char* pPath, U32 modes);
    bool SetAccess(PathInterface& path, U32 modes);
    bool Exists(const char* pPath);
    bool Exists(PathInterface& path);
    bool IsDirectory(const char* pPath);
    bool IsDirectory(PathInterface& path);
    bool IsFile(const char* pPath);
    bool IsFile(PathInterface& path);
    // AlreadyExist when the path exists.
    bool CreateFile(const char* pPath);
    bool CreateFile(PathInterface& path);
    bool CreateDirectory(const char* pPath);
    bool CreateDirectory(PathInterface& path);
    // Seconds since 1970-01-01 UTC, -1 on failure.
    S32 GetLastAccessTime(const char* pPath);
    S32 GetLastAccessTime(PathInterface& path);
    S32 GetCreationTime(const char* pPath);
    S32 GetCreationTime(PathInterface& path);
    S32 GetLastWriteTime(const char* pPath);
    S32 GetLastWriteTime(PathInterface& path);
    // Creates a missing file, sets the times of an existing one; false for a folder.
    bool Touch(const char* pPath);
    bool Touch(PathInterface& path);
    bool Delete(const char* pPath);
    bool Delete(PathInterface& path);
    // A file onto a folder goes inside it under its own name; onto a file it
    // replaces it. A folder's contents merge into the destination folder,
    // which is created when missing. Between devices the contents are copied
    // (and, for a move, the source deleted once everything was copied).
    bool Copy(const char* pSource, const char* pDestination);
    bool Copy(PathInterface& source, PathInterface& destination);
    bool Move(const char* pSource, const char* pDestination);
    bool Move(PathInterface& source, PathInterface& destination);
    // Lists a folder (BadParameter for anything else); pPattern may be null.
    PathIteratorInterface* OpenIterator(const char* pPath, const char* pPattern);
    PathIteratorInterface* OpenIterator(PathInterface& path, const char* pPattern);
    void CloseIterator(PathIteratorInterface* pIterator);

    // ---------------------------------------------------------------------------
    // [Copies]
    // ---------------------------------------------------------------------------
    // Each answers false when a read or a write fails before the source's end.

    bool CopyFileContents(File* pSource, File* pDestination);
    bool ReadFileInto(const char* pSourcePath, File* pDestination);
    bool ReadFileInto(PathInterface& sourcePath, File* pDestination);
    bool WriteFileFrom(File* pSource, const char* pDestinationPath);
    bool WriteFileFrom(File* pSource, PathInterface& destinationPath);
    bool CopyFile(const char* pSourcePath, const char* pDestinationPath);

    // Copies pSource into pOutput with "$N" (or "$n") replaced by the
    // executable's name up to its first '.', and "$P" (or "$p") by "win32".
    // Null when the result does not fit in size characters with its terminator.
    static char* ExpandPathMacros(const char* pSource, char* pOutput, U32 size);

    // ---------------------------------------------------------------------------
    // [Directory]
    // ---------------------------------------------------------------------------

    // Relative paths are made absolute by the resolver when it succeeds, else
    // against the current directory.
    void SetPathResolver(const PathResolver& resolver);
    // The text must name an existing folder (PathNotFound) of fewer than 255
    // characters (BadParameter); it is kept with its aliases expanded.
    bool SetCurrentDirectory(const char* pPath);
    bool SetCurrentDirectory(PathInterface& path);
    bool GetCurrentDirectory(char* pBuffer, U32 length);
    bool GetCurrentDirectory(Path& path);

    // ---------------------------------------------------------------------------
    // [Dumps]
    // ---------------------------------------------------------------------------

    // Print while the channel is enabled; both answer -1. DumpOpenFiles prints
    // full file names when its first argument is "path".
    S32 DumpDevices(U32 channel);
    S32 DumpOpenFiles(U32 channel, U32 argumentCount, const char* const* ppArguments);

    // The error callback of every registered device (cookie: the manager).
    static S32 OnDeviceError(void* pCookie, DeviceInterface* pDevice, File* pFile, U32 errorNo);

private:
    // What a lookup found, and why it found nothing.
    struct Lookup
    {
        DeviceInterface* m_pDevice = nullptr;
        U32 m_NameLength = 0;
        const char* m_pName = nullptr;
        // A device had the name but not every requested mode.
        bool m_ModeMismatch = false;
        // Alias expansion failed and set the thread's error.
        bool m_ExpansionFailed = false;
    };

    void FindByName(const char* pText, U32 modes, Lookup& lookup);
    void Find(const char* pPath, char* pOut, U32 outLength, U32 modes, Lookup& lookup);
    // Sets the thread's error for a lookup that found nothing.
    static void SetLookupError(const Lookup& lookup);
    bool Register(DeviceInterface* pDevice, bool overriding);
    void AdvanceGeneration();
    DeviceInterface* ResolvedDevice(PathInterface& path);

    // Path-operation helpers (DeviceManagerPathOperations.cpp).
    bool Transfer(PathInterface& source, PathInterface& destination, bool move);
    bool TransferTo(PathInterface& source, PathInterface& destination, bool move);
    bool CopyAcrossDevices(PathInterface& source, PathInterface& destination);
    bool CopyRecursively(PathInterface& source, PathInterface& destination);
    bool CopyFileOnDevices(PathInterface& source, PathInterface& destination);
    bool AppendLastComponent(PathInterface& source, PathInterface& destination);

    DList<DeviceInterface, 0> m_DeviceList;
    DList<DeviceAlias, 0> m_AliasList;
    mutable SpinLock m_Lock;
    std::atomic<U32> m_Generation{0};
    PathResolver m_PathResolver;
    char m_CurrentDirectory[VIMBLE_CFG_FILENAME_MAXLENGTH] = {};

    static DeviceManager* ms_Instance;
};
} // namespace Vimble
