#include "vimble/device/FileHolder.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"

namespace Vimble
{
FileHolder::~FileHolder()
{
    Close();
}

bool FileHolder::Open(const char* pFileName, U32 mode)
{
    VIMBLE_ASSERT(pFileName);
    if (!pFileName)
        return false;
    if (mode == 0)
        mode = m_DefaultMode;
    Close();
    DeviceManager* const pManager = DeviceManager::GetInstance();
    if (!IsSingletonLive(pManager))
        return false;
    m_pFile = pManager->OpenFile(pFileName, mode);
    m_Owned = m_pFile != nullptr;
    return m_pFile != nullptr;
}

bool FileHolder::Attach(File* pFile, bool owns, U32 mode)
{
    VIMBLE_ASSERT(pFile);
    if (!pFile)
        return false;
    if (mode == 0)
        mode = m_DefaultMode;
    if ((pFile->GetFileMode() & mode) != mode)
    {
        Error::Set(Error::Unsupported);
        return false;
    }
    Close();
    m_pFile = pFile;
    m_Owned = owns;
    return true;
}

bool FileHolder::Close()
{
    File* const pFile = m_pFile;
    const bool owned = m_Owned;
    m_pFile = nullptr;
    m_Owned = false;
    if (!pFile || !owned)
        return true;
    DeviceManager* const pManager = DeviceManager::FindInstance();
    VIMBLE_ASSERT(pManager);
    return pManager && pManager->CloseFile(pFile);
}
} // namespace Vimble
