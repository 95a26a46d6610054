#include "device/posix/DiskTree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

namespace Vimble::DiskTree
{
namespace
{
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
constexpr mode_t FolderPermissions = 0777;
// Bytes per system call of a copy.
constexpr std::size_t CopyChunkSize = 1u << 20;
constexpr std::size_t CopyBufferSize = 8192;

// 0, or the errno of the call that answered result.
int ErrorOf(int result)
{
    return result == 0 ? 0 : errno;
}

// An open descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int handle)
        : m_Handle(handle)
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        Close();
        m_Handle = other.m_Handle;
        other.m_Handle = -1;
        return *this;
    }
    ~Descriptor() { Close(); }

    bool IsOpen() const { return m_Handle >= 0; }
    int Get() const { return m_Handle; }
    // 0, or the errno of a close that failed (a write the system had kept back).
    int Close()
    {
        const int handle = m_Handle;
        m_Handle = -1;
        return handle >= 0 ? ErrorOf(close(handle)) : 0;
    }

private:
    int m_Handle;
};

enum class Kind
{
    Folder,
    Link,
    Other, // files and everything else that is no folder
};

bool IsDotOrDotDot(const char* pName)
{
    return pName[0] == '.' && (pName[1] == 0 || (pName[1] == '.' && pName[2] == 0));
}

// The kind of an entry as it is, a link not followed.
int KindOf(int folder, const dirent& entry, Kind& kind)
{
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN)
    {
        struct stat status;
        if (fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return errno;
        type = IFTODT(status.st_mode);
    }
    kind = type == DT_DIR ? Kind::Folder : type == DT_LNK ? Kind::Link : Kind::Other;
    return 0;
}

// Calls visit (name, kind) for each entry of the open folder but "." and
// "..", until one answers an error.
template <class Visit> int ForEachEntry(int folder, Visit visit)
{
    const int handle = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (handle < 0)
        return errno;
    DIR* const pSearch = fdopendir(handle);
    if (!pSearch)
    {
        const int error = errno;
        close(handle);
        return error;
    }
    int error = 0;
    for (;;)
    {
        errno = 0;
        const dirent* const pEntry = readdir(pSearch);
        if (!pEntry)
        {
            error = errno;
            break;
        }
        if (IsDotOrDotDot(pEntry->d_name))
            continue;
        Kind kind = Kind::Other;
        error = KindOf(folder, *pEntry, kind);
        if (error == 0)
            error = visit(pEntry->d_name, kind);
        if (error != 0)
            break;
    }
    closedir(pSearch);
    return error;
}

int EmptyFolder(int folder)
{
    return ForEachEntry(folder,
                        [folder](const char* pName, Kind kind)
                        {
                            if (kind != Kind::Folder)
                                return ErrorOf(unlinkat(folder, pName, 0));
                            const Descriptor subfolder(openat(folder, pName, FolderFlags | O_NOFOLLOW));
                            if (!subfolder.IsOpen())
                                return errno;
                            if (const int error = EmptyFolder(subfolder.Get()))
                                return error;
                            return ErrorOf(unlinkat(folder, pName, AT_REMOVEDIR));
                        });
}

int CopyByBuffer(int source, int destination)
{
    char buffer[CopyBufferSize];
    for (;;)
    {
        const ssize_t bytesRead = read(source, buffer, sizeof buffer);
        if (bytesRead == 0)
            return 0;
        if (bytesRead < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        for (ssize_t done = 0; done < bytesRead;)
        {
            const ssize_t written = write(destination, buffer + done, static_cast<std::size_t>(bytesRead - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return errno;
            if (written == 0)
                return ENOSPC;
            done += written;
        }
    }
}

// Copies from the current positions to the source's end. The kernel copies
// where it can; an end it reports is confirmed by a read, since some file
// systems answer 0 before their real end.
int CopyContents(int source, int destination)
{
    for (;;)
    {
        const ssize_t copied = copy_file_range(source, nullptr, destination, nullptr, CopyChunkSize, 0);
        if (copied > 0)
            continue;
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0 && errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return errno;
        return CopyByBuffer(source, destination);
    }
}

int CopyLink(int sourceFolder, const char* pSource, int destinationFolder, const char* pDestination)
{
    char target[PATH_MAX];
    const ssize_t length = readlinkat(sourceFolder, pSource, target, sizeof target);
    if (length < 0)
        return errno;
    if (static_cast<std::size_t>(length) == sizeof target)
        return ENAMETOOLONG;
    target[length] = 0;
    return ErrorOf(symlinkat(target, destinationFolder, pDestination));
}

int CopyRegularFile(int sourceFolder, const char* pSource, int destinationFolder, const char* pDestination,
                    bool followLink)
{
    Descriptor source(openat(sourceFolder, pSource, O_RDONLY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
    if (!source.IsOpen())
        return errno;
    struct stat status;
    if (fstat(source.Get(), &status) != 0)
        return errno;
    // A pipe or a device would be read without end, or never.
    if (!S_ISREG(status.st_mode))
        return EOPNOTSUPP;

    Descriptor destination(openat(destinationFolder, pDestination, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!destination.IsOpen())
        return errno;
    const timespec times[2] = {{0, UTIME_OMIT}, status.st_mtim};
    int error = CopyContents(source.Get(), destination.Get());
    if (error == 0)
        error = ErrorOf(fchmod(destination.Get(), status.st_mode & 0777));
    if (error == 0)
        error = ErrorOf(futimens(destination.Get(), times));
    const int closeError = destination.Close();
    if (error == 0)
        error = closeError;
    if (error != 0)
        unlinkat(destinationFolder, pDestination, 0);
    return error;
}

int CopyAt(int sourceFolder, const char* pSource, int destinationFolder, const char* pDestination, Kind kind)
{
    if (kind == Kind::Link)
        return CopyLink(sourceFolder, pSource, destinationFolder, pDestination);
    return CopyRegularFile(sourceFolder, pSource, destinationFolder, pDestination, false);
}

int MoveAt(int sourceFolder, const char* pSource, int destinationFolder, const char* pDestination, Kind kind)
{
    if (renameat2(sourceFolder, pSource, destinationFolder, pDestination, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EXDEV)
        return errno;
    if (const int error = CopyAt(sourceFolder, pSource, destinationFolder, pDestination, kind))
        return error;
    return ErrorOf(unlinkat(sourceFolder, pSource, 0));
}

int TransferAt(int source, int destination, bool move)
{
    return ForEachEntry(source,
                        [source, destination, move](const char* pName, Kind kind)
                        {
                            if (kind != Kind::Folder)
                                return move ? MoveAt(source, pName, destination, pName, kind)
                                            : CopyAt(source, pName, destination, pName, kind);
                            if (mkdirat(destination, pName, FolderPermissions) != 0 && errno != EEXIST)
                                return errno;
                            const Descriptor from(openat(source, pName, FolderFlags | O_NOFOLLOW));
                            if (!from.IsOpen())
                                return errno;
                            const Descriptor to(openat(destination, pName, FolderFlags | O_NOFOLLOW));
                            if (!to.IsOpen())
                                return errno;
                            if (const int error = TransferAt(from.Get(), to.Get(), move))
                                return error;
                            return move ? ErrorOf(unlinkat(source, pName, AT_REMOVEDIR)) : 0;
                        });
}

bool SameEntry(const struct stat& lhs, const struct stat& rhs)
{
    return lhs.st_dev == rhs.st_dev && lhs.st_ino == rhs.st_ino;
}
} // namespace

int MakeDirectories(const char* pPath)
{
    const std::size_t length = std::strlen(pPath);
    char prefix[PATH_MAX];
    if (length >= sizeof prefix)
        return ENAMETOOLONG;
    std::memcpy(prefix, pPath, length + 1);
    // Each separator after the first character ends a folder to make, unless
    // it follows a ':' (a device root). Folders already there are fine, and
    // so are those the caller may not look into.
    for (std::size_t i = 1; i < length; ++i)
    {
        if (pPath[i] != '/' || pPath[i - 1] == ':')
            continue;
        prefix[i] = 0;
        const int error = ErrorOf(mkdir(prefix, FolderPermissions));
        prefix[i] = '/';
        if (error != 0 && error != EEXIST && error != EACCES)
            return error;
    }
    return ErrorOf(mkdir(pPath, FolderPermissions));
}

int RemoveFolder(const char* pPath)
{
    const Descriptor folder(open(pPath, FolderFlags | O_NOFOLLOW));
    if (!folder.IsOpen())
        return errno;
    if (const int error = EmptyFolder(folder.Get()))
        return error;
    return ErrorOf(rmdir(pPath));
}

int CopyFile(const char* pSource, const char* pDestination)
{
    return CopyRegularFile(AT_FDCWD, pSource, AT_FDCWD, pDestination, true);
}

int MoveEntry(const char* pSource, const char* pDestination)
{
    struct stat status;
    if (lstat(pSource, &status) != 0)
        return errno;
    return MoveAt(AT_FDCWD, pSource, AT_FDCWD, pDestination, S_ISLNK(status.st_mode) ? Kind::Link : Kind::Other);
}

int TransferEntries(const char* pSource, const char* pDestination, bool move)
{
    const Descriptor source(open(pSource, FolderFlags));
    if (!source.IsOpen())
        return errno;
    const Descriptor destination(open(pDestination, FolderFlags));
    if (!destination.IsOpen())
        return errno;
    return TransferAt(source.Get(), destination.Get(), move);
}

bool Contains(const char* pOuter, const char* pInner)
{
    struct stat outer;
    if (stat(pOuter, &outer) != 0)
        return false;
    Descriptor folder(open(pInner, FolderFlags));
    // Up from the inner folder until the outer one or the root.
    while (folder.IsOpen())
    {
        struct stat current;
        if (fstat(folder.Get(), &current) != 0)
            return false;
        if (SameEntry(current, outer))
            return true;
        Descriptor parent(openat(folder.Get(), "..", FolderFlags));
        struct stat up;
        if (!parent.IsOpen() || fstat(parent.Get(), &up) != 0 || SameEntry(up, current))
            return false;
        folder = std::move(parent);
    }
    return false;
}
} // namespace Vimble::DiskTree
