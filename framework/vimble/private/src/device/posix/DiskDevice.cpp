// The disk device over the POSIX file interface. The file-system calls that
// are this device's whole job stay here and in DiskTree (whole trees);
// NativePath turns device paths into the system's names.
#include "vimble/device/DiskDevice.h"

#include "device/posix/DiskTree.h"
#include "device/posix/NativePath.h"
#include "vimble/core/Assert.h"
#include "vimble/core/CpuInfo.h"
#include "vimble/core/Error.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/core/TypeId.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/DiskDevicePathIterator.h"
#include "vimble/device/DiskFile.h"
#include "vimble/device/Path.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/string/VimbleBasicString.h"
#include "vimble/string/Zar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Vimble
{
namespace
{
constexpr mode_t FilePermissions = 0666;
constexpr mode_t WritePermissions = S_IWUSR | S_IWGRP | S_IWOTH;

// What the path names: a link's target, or the link itself when it leads
// nowhere. 0 or the errno.
int Status(const char* pNativePath, struct stat& status)
{
    if (stat(pNativePath, &status) == 0)
        return 0;
    const int error = errno;
    return error == ENOENT && lstat(pNativePath, &status) == 0 ? 0 : error;
}

bool IsReadOnly(const struct stat& status)
{
    return (status.st_mode & WritePermissions) == 0;
}

U32 ModesOf(const struct stat& status)
{
    return IsReadOnly(status) ? DiskDevice::ReadOnlyModes : File::FULL;
}

// A drive text such as "C:", which stands for its drive's root.
bool IsDriveText(const char* pText)
{
    const char letter = static_cast<char>(pText[0] | 0x20);
    return Zar::StringLength(pText) == 2 && letter >= 'a' && letter <= 'z' && pText[1] == ':';
}

bool EndsWithColon(const char* pText)
{
    const U32 length = Zar::StringLength(pText);
    return length > 0 && pText[length - 1] == ':';
}

int AccessFlags(U32 mode)
{
    if ((mode & File::READ) && (mode & File::WRITE))
        return O_RDWR;
    return (mode & File::WRITE) ? O_WRONLY : O_RDONLY;
}

S32 SecondsOf(const statx_timestamp& time)
{
    return static_cast<S32>(time.tv_sec);
}

bool FolderExists(const char* pNativePath)
{
    struct stat status;
    return stat(pNativePath, &status) == 0 && S_ISDIR(status.st_mode);
}

DeviceManager* LiveManager()
{
    DeviceManager* const pManager = DeviceManager::GetInstance();
    return IsSingletonLive(pManager) ? pManager : nullptr;
}
} // namespace

DiskDevice::DiskDevice(MemInterface* pAllocator, const char* pNames)
    : Device("disk:", File::FULL)
    , m_pAllocator(pAllocator ? pAllocator : MemDefaultAllocator::GetInstance())
{
    SetNames(pNames ? pNames : GetCpuInfo().m_LogicalDrives);
    if (DeviceManager* const pManager = LiveManager())
        pManager->RegisterDevice(this);
}

DiskDevice::~DiskDevice()
{
    if (DeviceManager* const pManager = DeviceManager::FindInstance())
        pManager->UnregisterDevice(this);
}

U32 DiskDevice::GetTypeId() const
{
    static const U32 typeId = NextTypeId();
    return typeId;
}

// ---- Errors and existence ---------------------------------------------------

void DiskDevice::SetPathError(const char* pNativePath, int systemError)
{
    // A folder is no file to open or write.
    if (systemError == EISDIR)
    {
        SetError(Error::AccessDenied, nullptr);
        return;
    }
    if (systemError == ENOENT)
    {
        const S32 separator = Path::FindLastSeparator(pNativePath);
        if (separator > 0 && !FolderExists(VimbleStringA(pNativePath, static_cast<U32>(separator)).CZar()))
        {
            SetError(Error::PathNotFound, nullptr);
            return;
        }
    }
    SetSystemError(systemError);
}

bool DiskDevice::CheckExists(const PathInterface& path)
{
    if (Exists(path))
        return true;
    Error::Set(Error::NotFound);
    return false;
}

bool DiskDevice::Exists(const PathInterface& path)
{
    const char* const pText = path.GetResolvedPath();
    if (IsDriveText(pText))
        return true;
    const NativePath native(pText);
    struct stat status;
    if (lstat(native.Get(), &status) == 0)
        return true;
    SetPathError(native.Get(), errno);
    return false;
}

bool DiskDevice::IsDirectory(const PathInterface& path)
{
    if (!CheckExists(path))
        return false;
    const char* const pText = path.GetResolvedPath();
    if (EndsWithColon(pText))
        return true;
    const NativePath native(pText);
    struct stat status;
    if (const int error = Status(native.Get(), status))
    {
        SetPathError(native.Get(), error);
        return false;
    }
    return S_ISDIR(status.st_mode);
}

bool DiskDevice::IsFile(const PathInterface& path)
{
    return CheckExists(path) && !IsDirectory(path);
}

// ---- Access modes -----------------------------------------------------------

bool DiskDevice::GetModes(const char* pFileName, U32 deviceNameLength, U32& modes)
{
    modes = File::FULL;
    if (NativePath::IsPipeName(pFileName))
        return true;
    const NativePath native(pFileName);
    struct stat status;
    if (const int error = Status(native.Get(), status))
    {
        SetPathError(native.Get(), error);
        return false;
    }
    modes = ModesOf(status);
    return true;
}

bool DiskDevice::GetAccess(const PathInterface& path, U32& modes)
{
    modes = 0;
    if (!CheckExists(path))
        return false;
    if (!GetModes(path.GetResolvedPath(), path.GetDeviceNameLength(), modes))
        return false;
    if (modes & File::WRITE)
        modes |= File::DELETE;
    return true;
}

bool DiskDevice::SetAccess(const PathInterface& path, U32 modes)
{
    if (!CheckExists(path))
        return false;
    const NativePath native(path.GetResolvedPath());
    struct stat status;
    if (const int error = Status(native.Get(), status))
    {
        SetPathError(native.Get(), error);
        return false;
    }
    const bool readOnly = !(modes & File::WRITE) && !(modes & File::DELETE);
    mode_t permissions = status.st_mode & 07777;
    if (readOnly)
        permissions &= ~WritePermissions;
    else if (IsReadOnly(status))
        permissions |= S_IWUSR;
    if (chmod(native.Get(), permissions) != 0)
    {
        SetPathError(native.Get(), errno);
        return false;
    }
    return true;
}

// ---- Files and folders ------------------------------------------------------

int DiskDevice::OpenHandle(const char* pNativePath, int flags)
{
    // Emptying a read-only file is refused, as writing to it is.
    struct stat status;
    if ((flags & O_TRUNC) && Status(pNativePath, status) == 0 && S_ISREG(status.st_mode) && IsReadOnly(status))
    {
        SetError(Error::AccessDenied, nullptr);
        return -1;
    }
    int handle = open(pNativePath, flags | O_CLOEXEC, FilePermissions);
    if (handle < 0 && errno == ENOENT && (flags & O_CREAT))
    {
        const S32 separator = Path::FindLastSeparator(pNativePath);
        if (separator > 0)
        {
            // A folder already there ("sub/.." made "sub") leaves the open to tell.
            const VimbleStringA folder(pNativePath, static_cast<U32>(separator));
            const int error = DiskTree::MakeDirectories(folder.CZar());
            if (error != 0 && error != EEXIST)
            {
                SetPathError(folder.CZar(), error);
                return -1;
            }
            handle = open(pNativePath, flags | O_CLOEXEC, FilePermissions);
        }
    }
    if (handle < 0)
        SetPathError(pNativePath, errno);
    return handle;
}

bool DiskDevice::CreateFile(const PathInterface& path)
{
    const NativePath native(path.GetResolvedPath());
    const int handle = OpenHandle(native.Get(), O_RDONLY | O_CREAT | O_TRUNC);
    if (handle < 0)
        return false;
    close(handle);
    return true;
}

bool DiskDevice::CreateDirectory(const PathInterface& path)
{
    const NativePath native(path.GetResolvedPath());
    if (const int error = DiskTree::MakeDirectories(native.Get()))
    {
        SetPathError(native.Get(), error);
        return false;
    }
    return true;
}

// ---- Times ------------------------------------------------------------------

enum class DiskDevice::TimeKind : U8
{
    LastAccess,
    Creation,
    LastWrite,
};

S32 DiskDevice::GetLastAccessTime(const PathInterface& path)
{
    return ReadTime(path, TimeKind::LastAccess);
}

S32 DiskDevice::GetCreationTime(const PathInterface& path)
{
    return ReadTime(path, TimeKind::Creation);
}

S32 DiskDevice::GetLastWriteTime(const PathInterface& path)
{
    return ReadTime(path, TimeKind::LastWrite);
}

S32 DiskDevice::ReadTime(const PathInterface& path, TimeKind kind)
{
    if (!CheckExists(path))
        return -1;
    const NativePath native(path.GetResolvedPath());
    struct statx status;
    if (statx(AT_FDCWD, native.Get(), 0, STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME, &status) != 0)
    {
        SetPathError(native.Get(), errno);
        return -1;
    }
    switch (kind)
    {
    case TimeKind::LastAccess:
        return SecondsOf(status.stx_atime);
    case TimeKind::Creation:
        return SecondsOf((status.stx_mask & STATX_BTIME) ? status.stx_btime : status.stx_ctime);
    case TimeKind::LastWrite:
        break;
    }
    return SecondsOf(status.stx_mtime);
}

bool DiskDevice::Touch(const PathInterface& path)
{
    if (!CheckExists(path))
        return false;
    const NativePath native(path.GetResolvedPath());
    if (utimensat(AT_FDCWD, native.Get(), nullptr, 0) == 0)
        return true;
    switch (errno)
    {
    case ENOENT:
        SetError(Error::PathNotFound, nullptr);
        break;
    case EACCES:
    case EPERM:
    case EMFILE:
        SetError(Error::AccessDenied, nullptr);
        break;
    default:
        SetError(Error::BadParameter, nullptr);
        break;
    }
    return false;
}

// ---- Delete, copy and move --------------------------------------------------

bool DiskDevice::Delete(const PathInterface& path)
{
    if (!CheckExists(path))
        return false;
    const NativePath native(path.GetResolvedPath());
    struct stat status;
    if (lstat(native.Get(), &status) != 0)
    {
        SetPathError(native.Get(), errno);
        return false;
    }
    if (S_ISDIR(status.st_mode))
    {
        if (const int error = DiskTree::RemoveFolder(native.Get()))
        {
            SetSystemError(error);
            return false;
        }
        return true;
    }
    if (S_ISREG(status.st_mode) && IsReadOnly(status))
    {
        SetError(Error::AccessDenied, nullptr);
        return false;
    }
    if (unlink(native.Get()) != 0)
    {
        SetPathError(native.Get(), errno);
        return false;
    }
    return true;
}

bool DiskDevice::Copy(const PathInterface& source, const PathInterface& destination)
{
    if (!CheckExists(source))
        return false;
    const NativePath from(source.GetResolvedPath());
    const NativePath to(destination.GetResolvedPath());
    struct stat status;
    if (const int error = Status(from.Get(), status))
    {
        SetPathError(from.Get(), error);
        return false;
    }
    if (S_ISDIR(status.st_mode))
        return TransferFolder(from.Get(), to.Get(), false);
    if (const int error = DiskTree::CopyFile(from.Get(), to.Get()))
    {
        SetPathError(to.Get(), error);
        return false;
    }
    return true;
}

bool DiskDevice::Move(const PathInterface& source, const PathInterface& destination)
{
    if (!CheckExists(source))
        return false;
    const NativePath from(source.GetResolvedPath());
    const NativePath to(destination.GetResolvedPath());
    struct stat status;
    if (lstat(from.Get(), &status) != 0)
    {
        SetPathError(from.Get(), errno);
        return false;
    }
    if (S_ISDIR(status.st_mode))
    {
        if (!TransferFolder(from.Get(), to.Get(), true))
            return false;
        // The emptied folder goes; one that will not is left behind.
        rmdir(from.Get());
        return true;
    }
    if (const int error = DiskTree::MoveEntry(from.Get(), to.Get()))
    {
        SetPathError(to.Get(), error);
        return false;
    }
    return true;
}

bool DiskDevice::TransferFolder(const char* pSource, const char* pDestination, bool move)
{
    const int error = DiskTree::MakeDirectories(pDestination);
    if (error != 0 && error != EEXIST)
    {
        SetPathError(pDestination, error);
        return false;
    }
    // A folder cannot take in itself: the walk would meet its own copy.
    if (DiskTree::Contains(pSource, pDestination))
    {
        SetError(Error::BadParameter, nullptr);
        return false;
    }
    if (const int transferError = DiskTree::TransferEntries(pSource, pDestination, move))
    {
        SetSystemError(transferError);
        return false;
    }
    return true;
}

// ---- Iterators --------------------------------------------------------------

PathIteratorInterface* DiskDevice::OpenIterator(const PathInterface& folder, const char* pPattern)
{
    if (!CheckExists(folder))
        return nullptr;
    PathInterface* const pClone = folder.Clone();
    Path* const pPath = dynamic_cast<Path*>(pClone);
    if (!pPath)
    {
        if (pClone)
            pClone->Destroy();
        SetError(pClone ? Error::BadParameter : Error::OutOfMemory, nullptr);
        return nullptr;
    }
    DiskDevicePathIterator* const pIterator =
        MemNew<DiskDevicePathIterator>(m_pAllocator, nullptr, "Vimble::DiskDevicePathIterator",
                                       "DiskDevicePathIterator", __LINE__, __FILE__, pPath, pPattern);
    if (!pIterator)
    {
        pPath->Destroy();
        SetError(Error::OutOfMemory, nullptr);
        return nullptr;
    }
    if (const int error = pIterator->GetSystemError())
    {
        const NativePath native(folder.GetResolvedPath());
        CloseIterator(pIterator);
        SetPathError(native.Get(), error);
        return nullptr;
    }
    return pIterator;
}

void DiskDevice::CloseIterator(PathIteratorInterface* pIterator)
{
    MemDelete(pIterator, m_pAllocator, __LINE__, __FILE__);
}

// ---- Open files -------------------------------------------------------------

File* DiskDevice::OpenFile(const char* pFileName, U32 deviceNameLength, U32 mode)
{
    if (!pFileName)
    {
        ReportAssert("pParameters", "", __FILE__, __LINE__, 0);
        Error::Set(Error::BadParameter);
        return nullptr;
    }
    const bool pipe = NativePath::IsPipeName(pFileName);
    const NativePath native(pFileName);
    // The modes of an existing file; a file still to make allows all.
    U32 modes = File::FULL;
    struct stat status;
    if (!pipe && Status(native.Get(), status) == 0)
        modes = ModesOf(status);
    if (!CheckModeAllowed(modes, mode) || !CheckAccessBits(mode))
        return nullptr;

    // A pipe is never made here, and opening it waits for no peer.
    int flags = AccessFlags(mode);
    if (pipe)
        flags |= O_NONBLOCK;
    else if (mode & File::CREATE)
        flags |= (mode & File::APPEND) ? O_CREAT : O_CREAT | O_TRUNC;
    const int handle = OpenHandle(native.Get(), flags);
    if (handle < 0)
        return nullptr;

    U32 refusal = Error::Ok;
    if (fstat(handle, &status) != 0)
        refusal = MapSystemError(errno);
    else if (S_ISDIR(status.st_mode))
        refusal = Error::AccessDenied;
    else if (pipe && !S_ISFIFO(status.st_mode))
        refusal = Error::FileNotFound;
    if (refusal != Error::Ok)
    {
        close(handle);
        SetError(refusal, nullptr);
        return nullptr;
    }
    if (pipe)
        fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    else
        posix_fadvise(handle, 0, 0, (mode & File::RANDOM) ? POSIX_FADV_RANDOM : POSIX_FADV_SEQUENTIAL);

    DiskFile* const pResult =
        MemNew<DiskFile>(m_pAllocator, nullptr, "Vimble::DiskFile", "DiskFile", __LINE__, __FILE__, this, handle, mode);
    if (!pResult)
    {
        ReportAssert("pResult", "", __FILE__, __LINE__, 0);
        close(handle);
        SetError(Error::OutOfMemory, nullptr);
        return nullptr;
    }
    AddFile(pResult);
    if ((mode & File::APPEND) && !pipe)
        pResult->DoSeek(File::EndPosition);
    return pResult;
}

void DiskDevice::CloseFile(File* pFile)
{
    if (!pFile)
    {
        ReportAssert("pFile", "", __FILE__, __LINE__, 0);
        return;
    }
    RemoveFile(pFile);
    MemDelete(pFile, m_pAllocator, __LINE__, __FILE__);
}
} // namespace Vimble
