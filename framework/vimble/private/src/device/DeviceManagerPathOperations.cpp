// The device manager's path operations: each resolves its path objects and
// runs the operation of their device; copy and move also cross devices by
// copying contents. Then the file copies and the path macros.
#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/core/System.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"
#include "vimble/device/Path.h"
#include "vimble/device/PathIteratorInterface.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
namespace
{
// Bytes moved per read and write of a contents copy.
constexpr U32 CopyBlockSize = 4096;

const char* TextOf(const char* pPath)
{
    if (!pPath)
    {
        ReportAssert("pPath", "", __FILE__, __LINE__, 0);
        return "";
    }
    return pPath;
}

// Runs create (the device's CreateFile or CreateDirectory) on a path that
// must not exist yet: AlreadyExist when it does.
bool CreateNew(DeviceInterface* pDevice, PathInterface& path, bool (DeviceInterface::*create)(const PathInterface&))
{
    if (!pDevice)
        return false;
    if (pDevice->Exists(path))
    {
        Error::Set(Error::AlreadyExist);
        return false;
    }
    return (pDevice->*create)(path);
}

// Frees a clone when it goes out of scope.
class CloneHolder
{
public:
    explicit CloneHolder(PathInterface* pClone)
        : m_pClone(pClone)
    {
    }
    ~CloneHolder()
    {
        if (m_pClone)
            m_pClone->Destroy();
    }
    CloneHolder(const CloneHolder&) = delete;
    CloneHolder& operator=(const CloneHolder&) = delete;

    PathInterface* Get() const { return m_pClone; }

private:
    PathInterface* m_pClone;
};
} // namespace

// ---------------------------------------------------------------------------
// [Paths]
// ---------------------------------------------------------------------------

bool DeviceManager::GetAccess(const char* pPath, U32& modes)
{
    Path path(TextOf(pPath));
    return GetAccess(path, modes);
}

bool DeviceManager::GetAccess(PathInterface& path, U32& modes)
{
    DeviceInterface* const pDevice = ResolvedDevice(path);
    return pDevice && pDevice->GetAccess(path, modes);
}

bool DeviceManager::SetAccess(const char* pPath, U32 modes)
{
    Path path(TextOf(pPath));
    return SetAccess(path, modes);
}

bool DeviceManager::SetAccess(PathInterface& path, U32 modes)
{
    DeviceInterface* const pDevice = ResolvedDevice(path);
    return pDevice && pDevice->SetAccess(path, modes);
}

bool DeviceManager::Exists(const char* pPath)
{
    Path path(TextOf(pPath));
    return Exists(path);
}

bool DeviceManager::Exists(PathInterface& path)
{
    DeviceInterface* const pDevice = ResolvedDevice(path);
    return pDevice && pDevice->Exists(path);
}

bool DeviceManager::IsDirectory(const char* pPath)
{
    Path path(TextOf(pPath));
    return IsDirectory(path);
}

bool DeviceManager::IsDirectory(PathInterface& path)
{
    DeviceInterface* const pDevice = ResolvedDevice(path);
    return pDevice && pDevice->IsDirectory(path);
}

bool DeviceManager::IsFile(const char* pPath)
{
    Path path(TextOf(pPath));
    return IsFile(path);
}

bool DeviceManager::IsFile(PathInterface& path)
{
    DeviceInterface* const pDevice = ResolvedDevice(path);
    return pDevice && pDevice->IsFile(path);
}

bool DeviceManager::CreateFile(const char* pPath)
{
    Path path(TextOf(pPath));
    return CreateFile(path);
}

bool DeviceManager::CreateFile(PathInterface& path)
{
    return CreateNew(ResolvedDevice(path), path, &DeviceInterface::CreateFile);
}

bool DeviceManager::CreateDirectory(const char* pPath)
{
    Path path(TextOf(pPath));
    return CreateDirectory(path);
}

bool DeviceManager::CreateDirectory(PathInterface& path)
{
    return CreateNew(ResolvedDevice(path), path, &DeviceInterface::CreateDirectory);
}

S32 DeviceManager::GetLastAccessTime(const char* pPath)
{
    Path path(TextOf(pPath));
    return GetLastAccessTime(path);
}

S32 DeviceManager::GetLastAccessTime(PathInterface& path)
{
    DeviceInterface* const pDevice = ResolvedDevice(path);
    return pDevice ? pDevice->GetLastAccessTime(path) : -1;
}

S32 DeviceManager::GetCreationTime(const char* pPath)
{
    Path path(TextOf(pPath));
    return GetCreationTime(path);
}

S32 DeviceManager::GetCreationTime(PathInterface& path)
{
    DeviceInterface* const pDevice = ResolvedDevice(path);
    return pDevice ? pDevice->GetCreationTime(path) : -1;
}

S32 DeviceManager::GetLastWriteTime(const char* pPath)
{
    Path path(TextOf(pPath));
    return GetLastWriteTime(path);
}

S32 DeviceManager::GetLastWriteTime(PathInterface& path)
{
    DeviceInterface* const pDevice = ResolvedDevice(path);
    return pDevice ? pDevice->GetLastWriteTime(path) : -1;
}

bool DeviceManager::Touch(const char* pPath)
{
    Path path(TextOf(pPath));
    return Touch(path);
}

bool DeviceManager::Touch(PathInterface& path)
{
    DeviceInterface* const pDevice = ResolvedDevice(path);
    if (!pDevice)
        return false;
    if (!pDevice->Exists(path))
        return pDevice->CreateFile(path);
    if (pDevice->IsDirectory(path))
    {
        Error::Set(Error::BadParameter);
        return false;
    }
    return pDevice->Touch(path);
}

bool DeviceManager::Delete(const char* pPath)
{
    Path path(TextOf(pPath));
    return Delete(path);
}

bool DeviceManager::Delete(PathInterface& path)
{
    DeviceInterface* const pDevice = ResolvedDevice(path);
    return pDevice && pDevice->Delete(path);
}

bool DeviceManager::Copy(const char* pSource, const char* pDestination)
{
    Path source(TextOf(pSource));
    Path destination(TextOf(pDestination));
    return Copy(source, destination);
}

bool DeviceManager::Copy(PathInterface& source, PathInterface& destination)
{
    return Transfer(source, destination, false);
}

bool DeviceManager::Move(const char* pSource, const char* pDestination)
{
    Path source(TextOf(pSource));
    Path destination(TextOf(pDestination));
    return Move(source, destination);
}

bool DeviceManager::Move(PathInterface& source, PathInterface& destination)
{
    return Transfer(source, destination, true);
}

PathIteratorInterface* DeviceManager::OpenIterator(const char* pPath, const char* pPattern)
{
    Path path(TextOf(pPath));
    return OpenIterator(path, pPattern);
}

PathIteratorInterface* DeviceManager::OpenIterator(PathInterface& path, const char* pPattern)
{
    DeviceInterface* const pDevice = ResolvedDevice(path);
    if (!pDevice)
        return nullptr;
    if (!pDevice->IsDirectory(path))
    {
        Error::Set(Error::BadParameter);
        return nullptr;
    }
    return pDevice->OpenIterator(path, pPattern);
}

void DeviceManager::CloseIterator(PathIteratorInterface* pIterator)
{
    if (!pIterator)
        return;
    const Path* const pPath = pIterator->GetPath();
    VIMBLE_ASSERT(pPath && pPath->GetDevice());
    if (pPath && pPath->GetDevice())
        pPath->GetDevice()->CloseIterator(pIterator);
}

// Copy and move: the destination is settled first (a folder takes the source
// file under its own name, a file in the way goes, a missing folder is made),
// then the contents travel.
bool DeviceManager::Transfer(PathInterface& source, PathInterface& destination, bool move)
{
    if (!Resolve(source) || !Resolve(destination))
        return false;
    DeviceInterface* const pSourceDevice = source.GetDevice();
    DeviceInterface* const pDestinationDevice = destination.GetDevice();
    if (!pSourceDevice->Exists(source))
    {
        Error::Set(Error::NotFound);
        return false;
    }
    const bool sourceIsFile = pSourceDevice->IsFile(source);
    const bool destinationExists = pDestinationDevice->Exists(destination);
    const bool destinationIsFolder = destinationExists && pDestinationDevice->IsDirectory(destination);

    if (sourceIsFile)
    {
        if (destinationIsFolder)
        {
            CloneHolder target(destination.Clone());
            if (!target.Get())
            {
                Error::Set(Error::OutOfMemory);
                return false;
            }
            return AppendLastComponent(source, *target.Get()) && TransferTo(source, *target.Get(), move);
        }
        if (destinationExists && !pDestinationDevice->Delete(destination))
            return false;
        return TransferTo(source, destination, move);
    }

    if (destinationExists && !destinationIsFolder)
    {
        Error::Set(Error::BadParameter);
        return false;
    }
    if (!destinationExists && !pDestinationDevice->CreateDirectory(destination))
        return false;
    return TransferTo(source, destination, move);
}

bool DeviceManager::TransferTo(PathInterface& source, PathInterface& destination, bool move)
{
    if (!Resolve(source) || !Resolve(destination))
        return false;
    DeviceInterface* const pDevice = source.GetDevice();
    if (pDevice == destination.GetDevice())
        return move ? pDevice->Move(source, destination) : pDevice->Copy(source, destination);
    if (!CopyAcrossDevices(source, destination))
        return false;
    return !move || Delete(source);
}

bool DeviceManager::CopyAcrossDevices(PathInterface& source, PathInterface& destination)
{
    CloneHolder target(destination.Clone());
    if (!target.Get())
    {
        Error::Set(Error::OutOfMemory);
        return false;
    }
    if (IsFile(source) && IsDirectory(*target.Get()) && !AppendLastComponent(source, *target.Get()))
        return false;
    return CopyRecursively(source, *target.Get());
}

bool DeviceManager::CopyRecursively(PathInterface& source, PathInterface& destination)
{
    if (!Resolve(source) || !Resolve(destination))
        return false;
    if (!source.GetDevice()->IsDirectory(source))
        return CopyFileOnDevices(source, destination);

    DeviceInterface* const pDestinationDevice = destination.GetDevice();
    if (!pDestinationDevice->Exists(destination) && !pDestinationDevice->CreateDirectory(destination))
        return false;
    PathIteratorInterface* const pIterator = OpenIterator(source, nullptr);
    if (!pIterator)
        return false;
    // A failed entry does not stop the others.
    bool copied = true;
    for (; pIterator->IsValid(); pIterator->Next())
    {
        CloneHolder target(destination.Clone());
        Path* const pEntry = pIterator->GetPath();
        copied = target.Get() && pEntry && Resolve(*pEntry) && AppendLastComponent(*pEntry, *target.Get()) &&
                 CopyRecursively(*pEntry, *target.Get()) && copied;
    }
    CloseIterator(pIterator);
    return copied;
}

bool DeviceManager::CopyFileOnDevices(PathInterface& source, PathInterface& destination)
{
    DeviceInterface* const pSourceDevice = source.GetDevice();
    DeviceInterface* const pDestinationDevice = destination.GetDevice();
    File* const pSource = pSourceDevice->OpenFile(source.GetResolvedPath(), source.GetDeviceNameLength(), File::READ);
    if (!pSource)
        return false;
    File* const pDestination = pDestinationDevice->OpenFile(
        destination.GetResolvedPath(), destination.GetDeviceNameLength(), File::WRITE | File::CREATE);
    if (!pDestination)
    {
        pSourceDevice->CloseFile(pSource);
        return false;
    }
    const bool copied = CopyFileContents(pSource, pDestination);
    pDestinationDevice->CloseFile(pDestination);
    pSourceDevice->CloseFile(pSource);
    return copied;
}

// Appends the source's last component to the destination folder's path.
bool DeviceManager::AppendLastComponent(PathInterface& source, PathInterface& destination)
{
    const bool isDir = IsDirectory(destination);
    if (!isDir)
    {
        VIMBLE_ASSERT(Error::Get() != Error::Unsupported);
        VIMBLE_ASSERT(isDir);
        return false;
    }
    const char* const pSourceText = source.GetResolvedPath();
    const char separator = source.GetDevice() ? source.GetDevice()->GetSeparator() : 0;
    const char* pPart = separator ? Zar::ReverseFind(pSourceText, separator) : nullptr;
    if (!pPart)
    {
        const S32 last = Path::FindLastSeparator(pSourceText);
        pPart = last >= 0 ? pSourceText + last : nullptr;
    }
    if (!pPart)
    {
        // A file right under its device's name ("mem:f.txt"): the name after it.
        pPart = pSourceText + source.GetDeviceNameLength();
        if (*pPart == 0)
        {
            ReportAssert("partPos", "", __FILE__, __LINE__, 0);
            Error::Set(Error::BadParameter);
            return false;
        }
    }
    else
    {
        const char* const pDestinationText = destination.GetResolvedPath();
        const U32 length = Zar::StringLength(pDestinationText);
        if (length > 0 && pDestinationText[length - 1] == *pPart)
            ++pPart;
    }
    destination.Append(pPart);
    return Resolve(destination);
}

// ---------------------------------------------------------------------------
// [Copies]
// ---------------------------------------------------------------------------

bool DeviceManager::CopyFileContents(File* pSource, File* pDestination)
{
    if (!pSource || !pDestination)
        return false;
    U8 buffer[CopyBlockSize];
    while (!pSource->IsEof())
    {
        U32 bytesRead = 0;
        const bool read = pSource->Read(buffer, sizeof buffer, &bytesRead);
        if (bytesRead > 0)
        {
            U32 bytesWritten = 0;
            if (!pDestination->Write(buffer, bytesRead, &bytesWritten) || bytesWritten != bytesRead)
                return false;
        }
        // A read that fails or brings nothing ends the copy: well when the
        // source has reached its end after all.
        if (!read || bytesRead == 0)
            return pSource->IsEof();
    }
    return true;
}

bool DeviceManager::ReadFileInto(const char* pSourcePath, File* pDestination)
{
    if (!pSourcePath || !pDestination)
        return false;
    Path source(pSourcePath);
    return ReadFileInto(source, pDestination);
}

bool DeviceManager::ReadFileInto(PathInterface& sourcePath, File* pDestination)
{
    if (!pDestination || IsDirectory(sourcePath))
        return false;
    File* const pSource = OpenFile(sourcePath, File::READ);
    if (!pSource)
        return false;
    const bool copied = CopyFileContents(pSource, pDestination);
    CloseFile(pSource);
    return copied;
}

bool DeviceManager::WriteFileFrom(File* pSource, const char* pDestinationPath)
{
    if (!pSource || !pDestinationPath)
        return false;
    Path destination(pDestinationPath);
    return WriteFileFrom(pSource, destination);
}

bool DeviceManager::WriteFileFrom(File* pSource, PathInterface& destinationPath)
{
    if (!pSource || IsDirectory(destinationPath))
        return false;
    File* const pDestination = OpenFile(destinationPath, File::WRITE | File::CREATE);
    if (!pDestination)
        return false;
    const bool copied = CopyFileContents(pSource, pDestination);
    CloseFile(pDestination);
    return copied;
}

bool DeviceManager::CopyFile(const char* pSourcePath, const char* pDestinationPath)
{
    if (!pSourcePath || !pDestinationPath)
        return false;
    File* const pSource = OpenFile(pSourcePath, File::READ);
    File* const pDestination = OpenFile(pDestinationPath, File::WRITE | File::CREATE);
    if (!pSource || !pDestination)
    {
        CloseFile(pSource);
        CloseFile(pDestination);
        return false;
    }
    const bool copied = CopyFileContents(pSource, pDestination);
    CloseFile(pDestination);
    CloseFile(pSource);
    return copied;
}

char* DeviceManager::ExpandPathMacros(const char* pSource, char* pOutput, U32 size)
{
    if (!pSource || !pOutput || size == 0)
        return nullptr;
    char name[VIMBLE_CFG_FILENAME_MAXLENGTH];
    GetExecutableName(name, sizeof name);
    if (char* const pDot = Zar::Find(name, '.'))
        *pDot = 0;

    U32 length = 0;
    const auto append = [&](const char* pText, U32 count)
    {
        if (length + count >= size)
            return false;
        for (U32 i = 0; i < count; ++i)
            pOutput[length++] = pText[i];
        return true;
    };
    for (const char* p = pSource; *p; ++p)
    {
        bool fits = true;
        if (p[0] == '$' && (p[1] == 'N' || p[1] == 'n'))
        {
            fits = append(name, Zar::StringLength(name));
            ++p;
        }
        else if (p[0] == '$' && (p[1] == 'P' || p[1] == 'p'))
        {
            fits = append("win32", 5);
            ++p;
        }
        else
        {
            fits = append(p, 1);
        }
        if (!fits)
            return nullptr;
    }
    pOutput[length] = 0;
    return pOutput;
}
} // namespace Vimble
