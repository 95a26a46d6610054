#include "vimble/device/DiskFile.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/device/DeviceInterface.h"
#include "vimble/thread/CriticalSection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace Vimble
{
namespace
{
// Reports pCondition when the check failed; yields the check.
bool Check(bool holds, const char* pCondition, U32 line)
{
    if (!holds)
        ReportAssert(pCondition, "", __FILE__, line, 0);
    return holds;
}

constexpr U64 LargestOffset = static_cast<U64>(INT64_MAX);
} // namespace

DiskFile::DiskFile(DeviceInterface* pDevice, int handle, U32 mode)
    : File(pDevice, mode)
    , m_Handle(handle)
{
    Check(handle >= 0, "handle", __LINE__);
}

DiskFile::~DiskFile()
{
    if (m_Handle >= 0)
        close(m_Handle);
}

void DiskFile::SetFileError(U32 code)
{
    GetDevice()->SetError(code, this);
}

bool DiskFile::DoRead(void* pBuffer, U32 size, U32& bytesRead)
{
    bytesRead = 0;
    Check(size != 0, "BufferSize", __LINE__);
    Check((GetFileMode() & READ) != 0, "GetFileMode() & READ", __LINE__);
    if (!Check(pBuffer != nullptr, "pBuffer", __LINE__) || !Check(m_Handle >= 0, "m_handle", __LINE__))
        return false;

    ssize_t result = 0;
    {
        CriticalSection* const pReadLock = GetDevice()->GetReadLock();
        if (pReadLock)
            pReadLock->Lock();
        do
            result = read(m_Handle, pBuffer, size);
        while (result < 0 && errno == EINTR);
        const int error = errno;
        if (pReadLock)
            pReadLock->Unlock();
        errno = error;
    }
    if (result < 0)
    {
        SetFileError(DeviceInterface::MapSystemError(errno));
        return false;
    }
    bytesRead = static_cast<U32>(result);
    m_FilePos += bytesRead;
    // Nothing at all: the end of the file, which is no error.
    return bytesRead > 0;
}

bool DiskFile::DoWrite(const void* pBuffer, U32 size, U32& bytesWritten)
{
    bytesWritten = 0;
    Check(size != 0, "BufferSize", __LINE__);
    Check((GetFileMode() & WRITE) != 0, "GetFileMode() & WRITE", __LINE__);
    if (!Check(pBuffer != nullptr, "pBuffer", __LINE__) || !Check(m_Handle >= 0, "m_handle", __LINE__))
        return false;

    const char* const pBytes = static_cast<const char*>(pBuffer);
    while (bytesWritten < size)
    {
        const ssize_t result = write(m_Handle, pBytes + bytesWritten, size - bytesWritten);
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
        {
            SetFileError(result < 0 ? DeviceInterface::MapSystemError(errno) : Error::DeviceFull);
            return false;
        }
        bytesWritten += static_cast<U32>(result);
        m_FilePos += static_cast<U64>(result);
    }
    return true;
}

bool DiskFile::DoGetRemainingSize(U64& remaining)
{
    remaining = 0;
    Check((GetFileMode() & READ) != 0, "GetFileMode() & READ", __LINE__);
    const off_t position = lseek(m_Handle, 0, SEEK_CUR);
    struct stat status;
    if (position < 0 || fstat(m_Handle, &status) != 0)
    {
        SetFileError(DeviceInterface::MapSystemError(errno));
        return false;
    }
    // A position past the end leaves nothing to read.
    remaining = status.st_size > position ? static_cast<U64>(status.st_size - position) : 0;
    return true;
}

bool DiskFile::DoSeek(U64 position)
{
    Check((GetFileMode() & (RANDOM | APPEND)) != 0, "GetFileMode() & (RANDOM | APPEND)", __LINE__);
    if (position == m_FilePos)
        return true;
    off_t result = -1;
    if (position == EndPosition)
        result = lseek(m_Handle, 0, SEEK_END);
    else if (position <= LargestOffset)
        result = lseek(m_Handle, static_cast<off_t>(position), SEEK_SET);
    if (result < 0)
    {
        SetFileError(Error::OutOfRange);
        return false;
    }
    m_FilePos = static_cast<U64>(result);
    return true;
}

bool DiskFile::DoGetPos(U64& position)
{
    position = 0;
    Check((GetFileMode() & RANDOM) != 0, "GetFileMode() & RANDOM", __LINE__);
    const off_t result = lseek(m_Handle, 0, SEEK_CUR);
    if (result < 0)
    {
        SetFileError(DeviceInterface::MapSystemError(errno));
        return false;
    }
    position = static_cast<U64>(result);
    Check(m_FilePos == position, "m_filePos == RetPos", __LINE__);
    return true;
}

U64 DiskFile::GetSize()
{
    struct stat status;
    if (fstat(m_Handle, &status) != 0)
    {
        SetFileError(DeviceInterface::MapSystemError(errno));
        return 0;
    }
    return static_cast<U64>(status.st_size);
}

bool DiskFile::SetSize(U64 size)
{
    const U64 current = GetSize();
    if (size == current)
        return true;
    const U32 mode = GetFileMode();
    if (size < current)
        Check((mode & (RANDOM | WRITE)) != 0, "GetFileMode() & (RANDOM | WRITE)", __LINE__);
    else
        Check((mode & (RANDOM | WRITE)) || (mode & (RANDOM | APPEND)),
              "(GetFileMode() & (RANDOM | WRITE)) || (GetFileMode() & (RANDOM | APPEND))", __LINE__);
    if (size > LargestOffset || ftruncate(m_Handle, static_cast<off_t>(size)) != 0 ||
        lseek(m_Handle, static_cast<off_t>(size), SEEK_SET) < 0)
    {
        SetFileError(Error::OutOfRange);
        return false;
    }
    m_FilePos = size;
    return true;
}

bool DiskFile::IsEof()
{
    return GetSize() == m_FilePos;
}
} // namespace Vimble
