#include "support/MemoryDevice.h"

#include "support/MemoryFile.h"
#include "support/MemoryPathIterator.h"
#include "vimble/core/Error.h"
#include "vimble/core/TypeId.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/Path.h"
#include "vimble/string/Zar.h"

using Vimble::Error;
using Vimble::File;
using Vimble::PathInterface;
using Vimble::S32;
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

MemoryDevice::~MemoryDevice()
{
    if (Vimble::DeviceManager* const pManager = Vimble::DeviceManager::FindInstance())
        pManager->UnregisterDevice(this);
}

void MemoryDevice::PutFile(const std::string& name, const std::string& contents)
{
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        AddFolders(name.substr(0, slash));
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
    while (!key.empty() && key.front() == '/')
        key.erase(0, 1);
    while (!key.empty() && key.back() == '/')
        key.pop_back();
    return key;
}

std::string MemoryDevice::KeyOf(const PathInterface& path)
{
    return KeyOf(path.GetResolvedPath(), path.GetDeviceNameLength());
}

void MemoryDevice::PutFolder(const std::string& name)
{
    AddFolders(name);
}

bool MemoryDevice::HasFolder(const std::string& name) const
{
    return name.empty() || m_Folders.count(name) != 0;
}

std::string MemoryDevice::Listing() const
{
    std::map<std::string, bool> entries;
    for (const auto& file : m_Files)
        entries[file.first] = false;
    for (const std::string& folder : m_Folders)
        entries[folder] = true;
    std::string listing;
    for (const auto& entry : entries)
        listing += (listing.empty() ? "" : "|") + entry.first + (entry.second ? "/" : "");
    return listing;
}

void MemoryDevice::AddFolders(const std::string& key)
{
    for (std::size_t slash = key.find('/'); slash != std::string::npos; slash = key.find('/', slash + 1))
        m_Folders.insert(key.substr(0, slash));
    if (!key.empty())
        m_Folders.insert(key);
}

bool MemoryDevice::CheckExists(const std::string& key)
{
    if (HasFile(key) || HasFolder(key))
        return true;
    SetError(Error::NotFound, nullptr);
    return false;
}

bool MemoryDevice::GetAccess(const PathInterface& path, U32& modes)
{
    const std::string key = KeyOf(path);
    if (!CheckExists(key))
        return false;
    GetModes(path.GetResolvedPath(), path.GetDeviceNameLength(), modes);
    if (modes & File::WRITE)
        modes |= File::DELETE;
    return true;
}

bool MemoryDevice::Exists(const PathInterface& path)
{
    const std::string key = KeyOf(path);
    return HasFile(key) || HasFolder(key);
}

bool MemoryDevice::IsDirectory(const PathInterface& path)
{
    const std::string key = KeyOf(path);
    return CheckExists(key) && HasFolder(key);
}

bool MemoryDevice::IsFile(const PathInterface& path)
{
    const std::string key = KeyOf(path);
    return CheckExists(key) && HasFile(key);
}

bool MemoryDevice::CreateFile(const PathInterface& path)
{
    const std::string key = KeyOf(path);
    const std::size_t slash = key.rfind('/');
    if (slash != std::string::npos)
        AddFolders(key.substr(0, slash));
    Entry& entry = m_Files[key];
    entry = Entry();
    entry.m_Time = m_Clock;
    return true;
}

bool MemoryDevice::CreateDirectory(const PathInterface& path)
{
    AddFolders(KeyOf(path));
    return true;
}

S32 MemoryDevice::GetLastWriteTime(const PathInterface& path)
{
    const std::string key = KeyOf(path);
    if (!CheckExists(key))
        return -1;
    return HasFile(key) ? m_Files[key].m_Time : 0;
}

bool MemoryDevice::Touch(const PathInterface& path)
{
    const std::string key = KeyOf(path);
    if (!CheckExists(key))
        return false;
    m_Files[key].m_Time = m_Clock;
    return true;
}

bool MemoryDevice::Delete(const PathInterface& path)
{
    const std::string key = KeyOf(path);
    if (!CheckExists(key))
        return false;
    m_Files.erase(key);
    m_Folders.erase(key);
    const std::string below = key + "/";
    std::erase_if(m_Files, [&](const auto& file) { return file.first.rfind(below, 0) == 0; });
    std::erase_if(m_Folders, [&](const std::string& folder) { return folder.rfind(below, 0) == 0; });
    return true;
}

bool MemoryDevice::Transfer(const std::string& source, const std::string& destination, bool move)
{
    if (HasFile(source))
    {
        if (HasFile(destination))
        {
            SetError(Error::AlreadyExist, nullptr);
            return false;
        }
        m_Files[destination] = m_Files[source];
        if (move)
            m_Files.erase(source);
        return true;
    }
    AddFolders(destination);
    const std::string below = source + "/";
    std::map<std::string, Entry> files;
    for (const auto& file : m_Files)
    {
        if (file.first.rfind(below, 0) == 0)
            files[destination + "/" + file.first.substr(below.size())] = file.second;
    }
    for (const std::string& folder : std::set<std::string>(m_Folders))
    {
        if (folder.rfind(below, 0) == 0)
            AddFolders(destination + "/" + folder.substr(below.size()));
    }
    m_Files.insert(files.begin(), files.end());
    if (move)
    {
        std::erase_if(m_Files, [&](const auto& file) { return file.first.rfind(below, 0) == 0; });
        std::erase_if(m_Folders, [&](const std::string& folder) { return folder.rfind(below, 0) == 0; });
        m_Folders.erase(source);
    }
    return true;
}

bool MemoryDevice::Copy(const PathInterface& source, const PathInterface& destination)
{
    const std::string key = KeyOf(source);
    return CheckExists(key) && Transfer(key, KeyOf(destination), false);
}

bool MemoryDevice::Move(const PathInterface& source, const PathInterface& destination)
{
    const std::string key = KeyOf(source);
    return CheckExists(key) && Transfer(key, KeyOf(destination), true);
}

Vimble::PathIteratorInterface* MemoryDevice::OpenIterator(const PathInterface& folder, const char* pPattern)
{
    const std::string key = KeyOf(folder);
    if (!CheckExists(key))
        return nullptr;
    char text[256];
    folder.GetPath(text, sizeof text);
    const std::string folderText = text;
    const std::string prefix = key.empty() ? "" : key + "/";
    std::vector<std::string> entries;
    const auto visit = [&](const std::string& entry)
    {
        if (entry.rfind(prefix, 0) != 0 || entry.size() == prefix.size())
            return;
        const std::string name = entry.substr(prefix.size());
        if (name.find('/') != std::string::npos)
            return;
        if (pPattern && !Vimble::Zar::WildcardMatch(pPattern, name.c_str(), true))
            return;
        const char last = folderText.empty() ? 0 : folderText.back();
        entries.push_back(folderText + (last == ':' || last == '/' || last == '\\' ? "" : "/") + name);
    };
    for (const auto& file : m_Files)
        visit(file.first);
    for (const std::string& subfolder : m_Folders)
        visit(subfolder);
    return new MemoryPathIterator(folderText, std::move(entries));
}

void MemoryDevice::CloseIterator(Vimble::PathIteratorInterface* pIterator)
{
    delete pIterator;
}

bool MemoryDevice::GetModes(const char* pFileName, U32 deviceNameLength, U32& modes)
{
    const auto found = m_Files.find(KeyOf(pFileName, deviceNameLength));
    // A file offers no mode its device lacks (a device without RANDOM cannot seek).
    modes = ((found != m_Files.end() && found->second.m_ReadOnly) ? ReadOnlyModes : File::FULL) & GetSupportedModes();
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
        const std::size_t slash = key.rfind('/');
        if (slash != std::string::npos)
            AddFolders(key.substr(0, slash));
        found = m_Files.emplace(key, Entry()).first;
        found->second.m_Time = m_Clock;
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
