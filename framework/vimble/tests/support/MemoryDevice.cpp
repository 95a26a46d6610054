#include "support/MemoryDevice.h"

#include "support/MemoryFile.h"
#include "vimble/core/Error.h"
#include "vimble/core/TypeId.h"

using Vimble::Error;
using Vimble::File;
using Vimble::U32;

namespace VimbleTest
{
namespace
{
// Modes of a read-only disk file: READ, CREATE, RANDOM, SHARED.
constexpr U32 ReadOnlyModes = 0x65;
} // namespace

MemoryDevice::MemoryDevice(const char* pName, U32 modes)
    : Device(pName, modes)
{
}

MemoryDevice::~MemoryDevice() = default;

void MemoryDevice::PutFile(const std::string& name, const std::string& contents)
{
    m_Files[name].m_Contents = contents;
}

bool MemoryDevice::HasFile(const std::string& name) const
{
    return m_Files.count(name) != 0;
}

std::string MemoryDevice::Contents(const std::string& name) const
{
    const auto found = m_Files.find(name);
    return found == m_Files.end() ? std::string() : found->second.m_Contents;
}

void MemoryDevice::SetReadOnly(const std::string& name)
{
    m_Files[name].m_ReadOnly = true;
}

bool MemoryDevice::TakeFailure(File* pFile)
{
    if (m_PendingFailure == Error::Ok)
        return false;
    SetError(m_PendingFailure, pFile);
    m_PendingFailure = Error::Ok;
    return true;
}

U32 MemoryDevice::GetTypeId() const
{
    static const U32 typeId = Vimble::NextTypeId();
    return typeId;
}

std::string MemoryDevice::KeyOf(const char* pFileName, U32 deviceNameLength)
{
    std::string key(pFileName + deviceNameLength);
    for (char& c : key)
    {
        if (c == '\\')
            c = '/';
    }
    return key;
}

bool MemoryDevice::GetModes(const char* pFileName, U32 deviceNameLength, U32& modes)
{
    const auto found = m_Files.find(KeyOf(pFileName, deviceNameLength));
    modes = (found != m_Files.end() && found->second.m_ReadOnly) ? ReadOnlyModes : File::FULL;
    return true;
}

File* MemoryDevice::OpenFile(const char* pFileName, U32 deviceNameLength, U32 mode)
{
    U32 modes = 0;
    GetModes(pFileName, deviceNameLength, modes);
    if (!CheckModeAllowed(modes, mode) || !CheckAccessBits(mode))
        return nullptr;

    const std::string key = KeyOf(pFileName, deviceNameLength);
    auto found = m_Files.find(key);
    if (found == m_Files.end())
    {
        if (!(mode & File::CREATE))
        {
            SetError(Error::FileNotFound, nullptr);
            return nullptr;
        }
        found = m_Files.emplace(key, Entry()).first;
    }
    else if ((mode & File::CREATE) && !(mode & File::APPEND))
    {
        found->second.m_Contents.clear();
    }

    MemoryFile* const pFile = new MemoryFile(this, &found->second.m_Contents, mode);
    AddFile(pFile);
    ++m_OpenCount;
    return pFile;
}

void MemoryDevice::CloseFile(File* pFile)
{
    RemoveFile(pFile);
    delete pFile;
    ++m_CloseCount;
}
} // namespace VimbleTest
