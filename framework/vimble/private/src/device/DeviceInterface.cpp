#include "vimble/device/DeviceInterface.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/string/Zar.h"

#include <cerrno>
#include <cstring>

#define VIMBLE_DIFF_PTR(pEnd, pStart) ((pEnd) - (pStart))

namespace Vimble
{
namespace
{
// The answer of an operation the device does not offer.
template <typename Result> Result Unsupported(Result result)
{
    Error::Set(Error::Unsupported);
    return result;
}

// Device names compare with '/' read as '\', and with 'A'-'Z' folded unless
// the device is case-sensitive.
template <class Policy> S32 CompareNames(const char* lhs, const char* rhs, U32 count, Policy policy)
{
    return count == 0 ? Zar::StringCompare(lhs, rhs, policy) : Zar::StringCompareN(lhs, rhs, count, policy);
}
} // namespace

DeviceInterface::DeviceInterface(const char* pDeviceName, const char* pTypeName, U32 modes)
    : m_pTypeName(pTypeName ? pTypeName : "")
    , m_Modes(modes)
    , m_pLabel(pDeviceName ? pDeviceName : "")
{
    VIMBLE_ASSERT(pDeviceName);
    if (!pDeviceName)
        return;
    Zar::Copy(m_Names, pDeviceName, VIMBLE_CFG_DEVICE_DRIVENAME_LENGTH);
    m_NameCount = 1;
}

bool DeviceInterface::SetNames(const char* pNames)
{
    VIMBLE_ASSERT(pNames);
    if (!pNames)
        return false;

    // Walk the names up to the empty one; the walk stops as soon as the list
    // has outgrown the names field.
    U32 count = 0;
    const char* pName = pNames;
    while (*pName != 0 && VIMBLE_DIFF_PTR(pName, pNames) <= VIMBLE_CFG_DEVICE_DRIVENAME_LENGTH)
    {
        const U32 length = Zar::StringLength(pName);
        const char* const pIndex = pName + length - 1;
        VIMBLE_ASSERT((*pIndex == ':') || (*pIndex == '/') || (*pIndex == '\\'));
        pName += length + 1;
        ++count;
    }
    const char* const pIndex = pName;
    if (!VIMBLE_VERIFY_MSG(VIMBLE_DIFF_PTR(pIndex, pNames) <= VIMBLE_CFG_DEVICE_DRIVENAME_LENGTH, ""))
        return false;

    const auto size = static_cast<std::size_t>(VIMBLE_DIFF_PTR(pIndex, pNames));
    std::memcpy(m_Names, pNames, size);
    std::memset(m_Names + size, 0, sizeof m_Names - size);
    m_NameCount = count;
    return true;
}

const char* DeviceInterface::GetName(U32 index) const
{
    if (index >= m_NameCount)
        return nullptr;
    const char* pName = m_Names;
    for (U32 i = 0; i < index; ++i)
        pName += Zar::StringLength(pName) + 1;
    return pName;
}

bool DeviceInterface::MatchName(const char* pText, U32& index) const
{
    const char* pName = m_Names;
    for (U32 i = 0; i < m_NameCount; ++i)
    {
        const U32 length = Zar::StringLength(pName);
        if (CompareName(pText, pName, length) == 0)
        {
            index = i;
            return true;
        }
        pName += length + 1;
    }
    return false;
}

S32 DeviceInterface::CompareName(const char* lhs, const char* rhs, U32 count) const
{
    VIMBLE_ASSERT(lhs);
    VIMBLE_ASSERT(rhs);
    if (!lhs || !rhs)
        return lhs ? 1 : -1;
    if (m_CaseSensitive)
        return CompareNames(lhs, rhs, count, Zar::PathPolicy{});
    return CompareNames(lhs, rhs, count, Zar::PathCaseInsensitivePolicy{});
}

bool DeviceInterface::RemoveName(const char* pName)
{
    VIMBLE_ASSERT(pName);
    if (!pName)
    {
        Error::Set(Error::BadParameter);
        return false;
    }
    const U32 nameLength = Zar::StringLength(pName);
    char* pFound = m_Names;
    U32 found = 0;
    while (found < m_NameCount && CompareName(pFound, pName, nameLength) != 0)
    {
        pFound += Zar::StringLength(pFound) + 1;
        ++found;
    }
    if (found == m_NameCount)
    {
        Error::Set(Error::NotFound);
        return false;
    }
    if (m_NameCount == 1)
    {
        Error::Set(Error::Conflict);
        return false;
    }

    // The following names move up over the removed one; the freed end is cleared.
    char* const pNext = pFound + Zar::StringLength(pFound) + 1;
    const std::size_t tail = static_cast<std::size_t>((m_Names + sizeof m_Names) - pNext);
    const std::size_t removed = static_cast<std::size_t>(pNext - pFound);
    std::memmove(pFound, pNext, tail);
    std::memset(m_Names + sizeof m_Names - removed, 0, removed);
    --m_NameCount;
    return true;
}

void DeviceInterface::SetErrorCallback(DeviceErrorCallback callback, void* pCookie)
{
    m_ErrorCallback = callback;
    m_pErrorCookie = pCookie;
}

void DeviceInterface::SetError(U32 code, File* pFile)
{
    if (code >= Error::nb_err_max)
        code = Error::Unknown;
    m_LastError = code;
    Error::Set(code);
    if (m_ErrorCallback)
        m_ErrorCallback(m_pErrorCookie, this, pFile, code);
}

void DeviceInterface::ReportSuccess(File* pFile)
{
    if (m_LastError != Error::Ok)
        SetError(Error::Ok, pFile);
    else
        Error::Set(Error::Ok);
}

void DeviceInterface::SetSystemError(int systemError)
{
    SetError(MapSystemError(systemError), nullptr);
}

U32 DeviceInterface::MapSystemError(int systemError)
{
    switch (systemError)
    {
    case 0:
        return Error::Ok;
    case ENOENT:
        return Error::FileNotFound;
    case ENOTDIR:
        return Error::PathNotFound;
    case EMFILE:
    case ENFILE:
        return Error::Overflow;
    case EACCES:
    case EPERM:
    case EROFS:
        return Error::AccessDenied;
    case ENOMEDIUM:
        return Error::DeviceNotReady;
    case EBUSY:
    case ETXTBSY:
        return Error::SharingViolation;
    case ENOSPC:
    case EDQUOT:
        return Error::DeviceFull;
    case EEXIST:
        return Error::AlreadyExist;
    default:
        return Error::Unknown;
    }
}

void DeviceInterface::ConvertSeparators(char* pFileName)
{
    VIMBLE_ASSERT(pFileName);
    if (!pFileName)
        return;
    if (m_Separator == '/')
        Zar::Replace(pFileName, '\\', '/');
    else if (m_Separator == '\\')
        Zar::Replace(pFileName, '/', '\\');
}

bool DeviceInterface::GetAccess(const PathInterface&, U32&)
{
    return Unsupported(false);
}

bool DeviceInterface::SetAccess(const PathInterface&, U32)
{
    return Unsupported(false);
}

bool DeviceInterface::Exists(const PathInterface&)
{
    return Unsupported(false);
}

bool DeviceInterface::IsDirectory(const PathInterface&)
{
    return Unsupported(false);
}

bool DeviceInterface::IsFile(const PathInterface&)
{
    return Unsupported(false);
}

bool DeviceInterface::CreateFile(const PathInterface&)
{
    return Unsupported(false);
}

bool DeviceInterface::CreateDirectory(const PathInterface&)
{
    return Unsupported(false);
}

S32 DeviceInterface::GetLastAccessTime(const PathInterface&)
{
    return Unsupported(S32{-1});
}

S32 DeviceInterface::GetCreationTime(const PathInterface&)
{
    return Unsupported(S32{-1});
}

S32 DeviceInterface::GetLastWriteTime(const PathInterface&)
{
    return Unsupported(S32{-1});
}

bool DeviceInterface::Touch(const PathInterface&)
{
    return Unsupported(false);
}

bool DeviceInterface::Delete(const PathInterface&)
{
    return Unsupported(false);
}

bool DeviceInterface::Copy(const PathInterface&, const PathInterface&)
{
    return Unsupported(false);
}

bool DeviceInterface::Move(const PathInterface&, const PathInterface&)
{
    return Unsupported(false);
}

PathIteratorInterface* DeviceInterface::OpenIterator(const PathInterface&, const char*)
{
    return Unsupported<PathIteratorInterface*>(nullptr);
}

void DeviceInterface::CloseIterator(PathIteratorInterface*) {}
} // namespace Vimble
