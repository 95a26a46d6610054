#include "vimble/device/DiskDevicePathIterator.h"

#include "device/posix/NativePath.h"
#include "vimble/core/Assert.h"
#include "vimble/device/Path.h"
#include "vimble/string/Zar.h"

#include <cerrno>

namespace Vimble
{
namespace
{
bool IsDotOrDotDot(const char* pName)
{
    return pName[0] == '.' && (pName[1] == 0 || (pName[1] == '.' && pName[2] == 0));
}

// A folder text that needs no separator before a name.
bool EndsFolderText(char last)
{
    return last == '\\' || last == '/' || last == ':';
}
} // namespace

DiskDevicePathIterator::DiskDevicePathIterator(Path* pPath, const char* pPattern)
    : m_Pattern(pPattern ? pPattern : "")
{
    m_pPath = pPath;
    VIMBLE_ASSERT(pPath);
    if (!pPath)
        return;
    m_Folder = pPath->CZar();
    const U32 length = m_Folder.Length();
    if (length > 0 && !EndsFolderText(m_Folder[length - 1]))
        m_Folder += "\\";

    const NativePath native(pPath->GetResolvedPath());
    m_pSearch = opendir(native.Get());
    if (!m_pSearch)
    {
        m_SystemError = errno;
        return;
    }
    Advance();
}

DiskDevicePathIterator::~DiskDevicePathIterator()
{
    CloseSearch();
    if (m_pPath)
        m_pPath->Destroy();
}

void DiskDevicePathIterator::Next()
{
    if (!m_Valid)
    {
        ReportAssert("m_Valid", "", __FILE__, __LINE__, 0);
        return;
    }
    Advance();
}

void DiskDevicePathIterator::Advance()
{
    m_Valid = false;
    for (;;)
    {
        errno = 0;
        const dirent* const pEntry = readdir(m_pSearch);
        if (!pEntry)
        {
            m_SystemError = errno;
            CloseSearch();
            return;
        }
        const char* const pName = pEntry->d_name;
        if (IsDotOrDotDot(pName))
            continue;
        if (!m_Pattern.IsEmpty() && !Zar::WildcardMatch(m_Pattern.CZar(), pName, true))
            continue;
        m_pPath->SetPath((m_Folder + pName).CZar());
        m_Valid = true;
        return;
    }
}

void DiskDevicePathIterator::CloseSearch()
{
    if (m_pSearch)
        closedir(m_pSearch);
    m_pSearch = nullptr;
    m_Valid = false;
}
} // namespace Vimble
