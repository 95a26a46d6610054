// The registry, lookups, files, current directory and dumps of the device
// manager; its path operations are in DeviceManagerPathOperations.cpp.
#include "vimble/device/DeviceManager.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"
#include "vimble/core/Error.h"
#include "vimble/core/Platform.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/device/File.h"
#include "vimble/device/Path.h"
#include "vimble/string/Zar.h"
#include "vimble/thread/ScopedLock.h"

#include <bit>
#include <cstring>

namespace Vimble
{
namespace
{
using RegistryGuard = ScopedLock<SpinLock>;

constexpr U32 GenerationMask = 0x7FFFFFFF;
constexpr const char* DashedLine = "--------------------------------------------------------------------------\n";

// Alias names compare without case for 'A'-'Z' only, separators as they are.
struct AsciiCaseInsensitivePolicy
{
    static char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
    S32 operator()(char lhs, char rhs) const
    {
        const S8 left = static_cast<S8>(Fold(lhs));
        const S8 right = static_cast<S8>(Fold(rhs));
        return (left > right) - (left < right);
    }
};

// A path names its device when it has a ':' and no separator before it.
bool HasDevicePrefix(const char* pPath)
{
    for (const char* p = pPath; *p; ++p)
    {
        if (*p == ':')
            return true;
        if (*p == '/' || *p == '\\')
            return false;
    }
    return false;
}

// Copies pText into pOut when it fits with its terminator; else empties pOut.
bool CopyWhole(char* pOut, U32 outLength, const char* pText)
{
    const U32 length = Zar::StringLength(pText);
    if (length >= outLength)
    {
        pOut[0] = 0;
        Error::Set(Error::BufferTooSmall);
        return false;
    }
    std::memcpy(pOut, pText, length + 1);
    return true;
}

// The folder of the executable: its full name up to the last separator (kept
// when it is the first character), or up to and including the last ':'.
void ExecutableFolder(char* pOut, U32 outLength)
{
    char path[4096];
    const std::size_t length = Platform::GetProgramPath(path, sizeof path);
    std::size_t end = 0;
    for (std::size_t i = 0; i < length; ++i)
    {
        if (path[i] == '/' || path[i] == '\\')
            end = i == 0 ? 1 : i;
        else if (path[i] == ':' && end == 0)
            end = i + 1;
    }
    pOut[0] = 0;
    if (end > 0 && end < outLength)
    {
        std::memcpy(pOut, path, end);
        pOut[end] = 0;
    }
}

const char* SeparatorName(char separator)
{
    switch (separator)
    {
    case '/':
        return "Slash";
    case '\\':
        return "BackSlash";
    default:
        return "None";
    }
}
} // namespace

DeviceManager* DeviceManager::ms_Instance = nullptr;

// ---------------------------------------------------------------------------
// [Registry]
// ---------------------------------------------------------------------------

DeviceManager::DeviceManager()
{
    for (S32 event = 0; event < EventCount; ++event)
        AddEvent(event);
    ms_Instance = this;
    ExecutableFolder(m_CurrentDirectory, sizeof m_CurrentDirectory);
}

DeviceManager::~DeviceManager()
{
    // Devices and aliases that outlive the manager must not call back into it
    // nor keep links into its lists.
    RegistryGuard guard(m_Lock);
    for (DeviceInterface* pDevice = m_DeviceList.GetHead(); pDevice; pDevice = m_DeviceList.GetNext(pDevice))
        pDevice->SetErrorCallback(nullptr, nullptr);
    m_DeviceList.RemoveAll();
    m_AliasList.RemoveAll();
    ms_Instance = SingletonShutDownMark<DeviceManager>();
}

DeviceManager* DeviceManager::GetInstance()
{
    VIMBLE_CHECK_SINGLETON(DeviceManager, ms_Instance);
    return ms_Instance;
}

DeviceManager* DeviceManager::FindInstance()
{
    return IsSingletonLive(ms_Instance) ? ms_Instance : nullptr;
}

bool DeviceManager::RegisterDevice(DeviceInterface* pDevice)
{
    return Register(pDevice, false);
}

bool DeviceManager::RegisterDeviceOverriding(DeviceInterface* pDevice)
{
    return Register(pDevice, true);
}

bool DeviceManager::Register(DeviceInterface* pDevice, bool overriding)
{
    VIMBLE_ASSERT(pDevice);
    if (!pDevice)
    {
        Error::Set(Error::BadParameter);
        return false;
    }
    {
        // The checks and the append form one step for other registering threads.
        RegistryGuard guard(m_Lock);
        if (m_DeviceList.Contains(pDevice))
        {
            Error::Set(Error::AlreadyExist);
            return false;
        }
        const U32 modes = pDevice->GetSupportedModes();
        for (U32 i = 0; i < pDevice->GetNameCount(); ++i)
        {
            const char* const pName = pDevice->GetName(i);
            Lookup lookup;
            FindByName(pName, modes, lookup);
            if (!lookup.m_pDevice || lookup.m_pDevice->GetSupportedModes() != modes)
                continue;
            if (!overriding)
            {
                Error::Set(Error::Conflict);
                return false;
            }
            if (!lookup.m_pDevice->RemoveName(pName))
                return false;
        }
        m_DeviceList.PushBack(pDevice);
    }
    pDevice->SetErrorCallback(&DeviceManager::OnDeviceError, this);
    AdvanceGeneration();
    Notify(DeviceRegistered, pDevice);
    return true;
}

void DeviceManager::UnregisterDevice(DeviceInterface* pDevice)
{
    VIMBLE_ASSERT(pDevice);
    RegistryGuard guard(m_Lock);
    if (!pDevice || !m_DeviceList.Contains(pDevice))
        return;
    m_DeviceList.Remove(pDevice);
    pDevice->SetErrorCallback(nullptr, nullptr);
    AdvanceGeneration();
    Notify(DeviceUnregistered, pDevice);
}

bool DeviceManager::AddAlias(DeviceAlias& alias)
{
    if (!alias.HasName())
    {
        ReportAssert("Alias.GetName()", "", __FILE__, __LINE__, 0);
        Error::Set(Error::BadParameter);
        return false;
    }
    {
        RegistryGuard guard(m_Lock);
        Lookup lookup;
        FindByName(alias.GetName(), 0, lookup);
        if (lookup.m_pDevice)
        {
            Error::Set(Error::Conflict);
            return false;
        }
        if (m_AliasList.Contains(&alias))
        {
            Error::Set(Error::AlreadyExist);
            return false;
        }
        m_AliasList.PushBack(&alias);
    }
    AdvanceGeneration();
    Notify(AliasAdded, &alias);
    return true;
}

void DeviceManager::RemoveAlias(DeviceAlias& alias)
{
    RegistryGuard guard(m_Lock);
    if (!m_AliasList.Contains(&alias))
        return;
    m_AliasList.Remove(&alias);
    AdvanceGeneration();
    Notify(AliasRemoved, &alias);
}

DeviceInterface* DeviceManager::GetDevice(U32 index)
{
    RegistryGuard guard(m_Lock);
    DeviceInterface* pDevice = m_DeviceList.GetHead();
    for (U32 i = 0; i < index && pDevice; ++i)
        pDevice = m_DeviceList.GetNext(pDevice);
    return pDevice;
}

DeviceAlias* DeviceManager::GetAlias(U32 index)
{
    RegistryGuard guard(m_Lock);
    DeviceAlias* pAlias = m_AliasList.GetHead();
    for (U32 i = 0; i < index && pAlias; ++i)
        pAlias = m_AliasList.GetNext(pAlias);
    return pAlias;
}

void DeviceManager::AdvanceGeneration()
{
    U32 generation = m_Generation.load(std::memory_order_relaxed);
    while (
        !m_Generation.compare_exchange_weak(generation, (generation + 1) & GenerationMask, std::memory_order_acq_rel))
    {
    }
}

// ---------------------------------------------------------------------------
// [Lookup]
// ---------------------------------------------------------------------------

bool DeviceManager::ResolvePath(const char* pPath, char* pOut, U32 outLength)
{
    VIMBLE_ASSERT(pPath);
    VIMBLE_ASSERT(pOut);
    if (!pPath || !pOut || outLength == 0)
    {
        Error::Set(Error::BadParameter);
        return false;
    }

    // The text is the part in which the next alias is looked for: first the
    // whole path, then the target of each alias found; what followed the
    // alias names stays behind it. Each alias can serve once: the text after
    // an alias is its target, so meeting an alias again would repeat forever.
    char work[VIMBLE_CFG_FILENAME_MAXLENGTH];
    U32 textLength = Zar::StringLength(pPath);
    const char* pText = pPath;
    RegistryGuard guard(m_Lock);
    U32 aliasesLeft = 0;
    for (DeviceAlias* pAlias = m_AliasList.GetHead(); pAlias; pAlias = m_AliasList.GetNext(pAlias))
        ++aliasesLeft;
    for (;;)
    {
        const DeviceAlias* pFound = nullptr;
        U32 nameLength = 0;
        for (DeviceAlias* pAlias = m_AliasList.GetHead(); pAlias && !pFound; pAlias = m_AliasList.GetNext(pAlias))
        {
            nameLength = Zar::StringLength(pAlias->GetName());
            if (nameLength <= textLength &&
                Zar::StringCompareN(pText, pAlias->GetName(), nameLength, AsciiCaseInsensitivePolicy{}) == 0)
                pFound = pAlias;
        }
        if (!pFound)
            return CopyWhole(pOut, outLength, pText);
        if (aliasesLeft-- == 0)
        {
            pOut[0] = 0;
            Error::Set(Error::Conflict);
            return false;
        }

        // work = target + the rest after the alias name.
        const char* const pTarget = pFound->GetTarget();
        const U32 targetLength = Zar::StringLength(pTarget);
        const U32 restLength = Zar::StringLength(pText + nameLength);
        if (targetLength + restLength >= sizeof work)
        {
            pOut[0] = 0;
            Error::Set(Error::BufferTooSmall);
            return false;
        }
        std::memmove(work + targetLength, pText + nameLength, restLength + 1);
        std::memcpy(work, pTarget, targetLength);
        pText = work;
        textLength = targetLength;
    }
}

DeviceInterface* DeviceManager::FindDevice(const char* pPath, char* pOut, U32 outLength, U32& outNameLength, U32 modes,
                                           const char** ppOutName)
{
    Lookup lookup;
    Find(pPath, pOut, outLength, modes, lookup);
    outNameLength = lookup.m_NameLength;
    if (ppOutName)
        *ppOutName = lookup.m_pName;
    return lookup.m_pDevice;
}

DeviceInterface* DeviceManager::FindDevice(const char* pPath, U32 modes, const char** ppOutName)
{
    char resolved[VIMBLE_CFG_FILENAME_MAXLENGTH];
    U32 nameLength = 0;
    return FindDevice(pPath, resolved, sizeof resolved, nameLength, modes, ppOutName);
}

DeviceInterface* DeviceManager::FindDeviceByName(const char* pText, U32& outNameLength, U32 modes,
                                                 const char** ppOutName)
{
    Lookup lookup;
    FindByName(pText, modes, lookup);
    outNameLength = lookup.m_NameLength;
    if (ppOutName)
        *ppOutName = lookup.m_pName;
    return lookup.m_pDevice;
}

void DeviceManager::FindByName(const char* pText, U32 modes, Lookup& lookup)
{
    VIMBLE_ASSERT(pText);
    if (!pText)
        return;
    const S32 wanted = std::popcount(modes);
    S32 chosenScore = -1;
    RegistryGuard guard(m_Lock);
    for (DeviceInterface* pDevice = m_DeviceList.GetHead(); pDevice; pDevice = m_DeviceList.GetNext(pDevice))
    {
        U32 index = 0;
        if (!pDevice->MatchName(pText, index))
            continue;
        const U32 supported = pDevice->GetSupportedModes();
        if ((supported & modes) != modes)
        {
            lookup.m_ModeMismatch = true;
            continue;
        }
        const S32 score = std::popcount(supported);
        if (!lookup.m_pDevice || score > chosenScore)
        {
            lookup.m_pDevice = pDevice;
            lookup.m_pName = pDevice->GetName(index);
            lookup.m_NameLength = Zar::StringLength(lookup.m_pName);
            chosenScore = score;
        }
        if (chosenScore == wanted)
            break;
    }
}

void DeviceManager::Find(const char* pPath, char* pOut, U32 outLength, U32 modes, Lookup& lookup)
{
    if (!ResolvePath(pPath, pOut, outLength))
    {
        lookup.m_ExpansionFailed = true;
        return;
    }
    FindByName(pOut, modes, lookup);
    if (lookup.m_pDevice || HasDevicePrefix(pOut) || !Path::IsRelative(pOut))
        return;

    // A relative path: the resolver, or else the current directory, makes it absolute.
    char absolute[VIMBLE_CFG_FILENAME_MAXLENGTH] = {};
    PathResolver resolver;
    char currentDirectory[VIMBLE_CFG_FILENAME_MAXLENGTH];
    {
        RegistryGuard guard(m_Lock);
        resolver = m_PathResolver;
        std::memcpy(currentDirectory, m_CurrentDirectory, sizeof currentDirectory);
    }
    bool resolved = resolver.IsBound() && resolver(pOut, absolute, sizeof absolute);
    if (!resolved && currentDirectory[0] != 0)
    {
        const VimbleStringA text = Path::MakeAbsolute(VimbleStringA(pOut), VimbleStringA(currentDirectory));
        resolved = CopyWhole(absolute, sizeof absolute, text.CZar());
    }
    const U32 compared = outLength < sizeof absolute ? outLength : sizeof absolute;
    if (!resolved || Zar::StringCompareN(absolute, pOut, compared) == 0)
        return;
    if (!ResolvePath(absolute, pOut, outLength))
    {
        lookup.m_ExpansionFailed = true;
        return;
    }
    FindByName(pOut, modes, lookup);
}

void DeviceManager::SetLookupError(const Lookup& lookup)
{
    if (lookup.m_ExpansionFailed)
        return;
    Error::Set(lookup.m_ModeMismatch ? Error::Unsupported : Error::DeviceNotFound);
}

bool DeviceManager::Resolve(PathInterface& path)
{
    const U32 generation = GetGeneration();
    if (static_cast<U32>(path.GetGeneration()) == generation)
        return true;

    char text[VIMBLE_CFG_FILENAME_MAXLENGTH];
    if (!path.GetPath(text, sizeof text))
    {
        Error::Set(Error::BadParameter);
        return false;
    }
    char resolved[VIMBLE_CFG_FILENAME_MAXLENGTH];
    Lookup lookup;
    Find(text, resolved, sizeof resolved, File::FULL, lookup);
    if (!lookup.m_pDevice)
    {
        SetLookupError(lookup);
        return false;
    }
    lookup.m_pDevice->ConvertSeparators(resolved);
    path.SetDevice(lookup.m_pDevice);
    path.SetDeviceNameLength(lookup.m_NameLength);
    path.SetResolvedPath(resolved);
    path.SetGeneration(static_cast<S32>(generation));
    return true;
}

DeviceInterface* DeviceManager::ResolvedDevice(PathInterface& path)
{
    return Resolve(path) ? path.GetDevice() : nullptr;
}

// ---------------------------------------------------------------------------
// [Files]
// ---------------------------------------------------------------------------

File* DeviceManager::OpenFile(const char* pPath, U32 mode)
{
    if (!pPath)
    {
        ReportAssert("pPath", "", __FILE__, __LINE__, 0);
        Error::Set(Error::BadParameter);
        return nullptr;
    }
    if (!(mode & File::FULL))
        ReportAssert("Mode & FULL", "", __FILE__, __LINE__, 0);

    char resolved[VIMBLE_CFG_FILENAME_MAXLENGTH];
    Lookup lookup;
    Find(pPath, resolved, sizeof resolved, mode, lookup);
    if (!lookup.m_pDevice)
    {
        SetLookupError(lookup);
        return nullptr;
    }
    lookup.m_pDevice->ConvertSeparators(resolved);
    File* const pFile = lookup.m_pDevice->OpenFile(resolved, lookup.m_NameLength, mode);
    if (pFile)
    {
        pFile->SetName(resolved);
        Notify(FileOpened, pFile);
    }
    return pFile;
}

File* DeviceManager::OpenFile(PathInterface& path, U32 mode)
{
    if (!(mode & File::FULL))
        ReportAssert("Mode & FULL", "", __FILE__, __LINE__, 0);
    if (!Resolve(path))
        return nullptr;
    if (Exists(path) && IsDirectory(path))
    {
        Error::Set(Error::BadParameter);
        return nullptr;
    }
    return OpenFile(path.GetResolvedPath(), mode);
}

bool DeviceManager::CloseFile(File* pFile)
{
    if (!pFile || !pFile->GetDevice())
        return false;
    DeviceInterface* const pDevice = pFile->GetDevice();
    pDevice->GetTransferCounters().Add(pFile->GetTransferCounters());
    Notify(FileClosing, pFile);
    // A device's close answers nothing, but what it still writes (a compressed
    // file's last chunk) can fail: it then leaves the reason as the thread's
    // error, and the close answers false. Otherwise the earlier code stays.
    const U32 earlier = Error::Get();
    Error::Clear();
    pDevice->CloseFile(pFile);
    const U32 closing = Error::Get();
    if (closing != Error::Ok)
        return false;
    Error::Set(earlier);
    return true;
}

bool DeviceManager::GetFileModes(const char* pPath, U32& mode)
{
    if (!pPath)
    {
        ReportAssert("pPath", "", __FILE__, __LINE__, 0);
        Error::Set(Error::BadParameter);
        mode = 0;
        return false;
    }
    char resolved[VIMBLE_CFG_FILENAME_MAXLENGTH];
    Lookup lookup;
    Find(pPath, resolved, sizeof resolved, mode, lookup);
    if (!lookup.m_pDevice)
    {
        if (!lookup.m_ExpansionFailed)
            Error::Set(Error::DeviceNotFound);
        mode = 0;
        return false;
    }
    lookup.m_pDevice->ConvertSeparators(resolved);
    return lookup.m_pDevice->GetModes(resolved, lookup.m_NameLength, mode);
}

// ---------------------------------------------------------------------------
// [Directory]
// ---------------------------------------------------------------------------

void DeviceManager::SetPathResolver(const PathResolver& resolver)
{
    RegistryGuard guard(m_Lock);
    m_PathResolver = resolver;
}

bool DeviceManager::SetCurrentDirectory(const char* pPath)
{
    if (!pPath)
    {
        ReportAssert("path", "", __FILE__, __LINE__, 0);
        Error::Set(Error::BadParameter);
        return false;
    }
    if (Zar::StringLength(pPath) >= VIMBLE_CFG_FILENAME_MAXLENGTH)
    {
        Error::Set(Error::BadParameter);
        return false;
    }
    if (!IsDirectory(pPath))
    {
        Error::Set(Error::PathNotFound);
        return false;
    }
    char resolved[VIMBLE_CFG_FILENAME_MAXLENGTH];
    if (!ResolvePath(pPath, resolved, sizeof resolved))
        return false;
    RegistryGuard guard(m_Lock);
    std::memcpy(m_CurrentDirectory, resolved, sizeof m_CurrentDirectory);
    return true;
}

bool DeviceManager::SetCurrentDirectory(PathInterface& path)
{
    char text[VIMBLE_CFG_FILENAME_MAXLENGTH];
    if (!path.GetPath(text, sizeof text))
    {
        Error::Set(Error::BadParameter);
        return false;
    }
    return SetCurrentDirectory(text);
}

bool DeviceManager::GetCurrentDirectory(char* pBuffer, U32 length)
{
    VIMBLE_ASSERT(pBuffer);
    RegistryGuard guard(m_Lock);
    const U32 directoryLength = Zar::StringLength(m_CurrentDirectory);
    if (!pBuffer || length == 0 || length - 1 < directoryLength)
    {
        Error::Set(Error::BadParameter);
        return false;
    }
    std::memcpy(pBuffer, m_CurrentDirectory, directoryLength + 1);
    return true;
}

bool DeviceManager::GetCurrentDirectory(Path& path)
{
    char directory[VIMBLE_CFG_FILENAME_MAXLENGTH];
    GetCurrentDirectory(directory, sizeof directory);
    path.SetPath(directory);
    return true;
}

// ---------------------------------------------------------------------------
// [Dumps]
// ---------------------------------------------------------------------------

S32 DeviceManager::DumpDevices(U32 channel)
{
    if (!Trace::IsChannelEnabled(channel))
        return -1;
    RegistryGuard guard(m_Lock);
    ConsolePrint(channel, DashedLine);
    ConsolePrint(channel, "        NAME           CS  SEPARATOR  SPECIALITY        MAPPING\n");
    ConsolePrint(channel, DashedLine);
    for (DeviceInterface* pDevice = m_DeviceList.GetHead(); pDevice; pDevice = m_DeviceList.GetNext(pDevice))
    {
        char modes[File::ModeStringSize];
        File::ModeToString(pDevice->GetSupportedModes(), modes);
        ConsolePrintf(channel, "> %-20s %-3s %-10s %-8s  ", pDevice->GetLabel(),
                      pDevice->IsCaseSensitive() ? "Yes" : "No", SeparatorName(pDevice->GetSeparator()), modes);
        for (U32 i = 0; i < pDevice->GetNameCount(); ++i)
            ConsolePrintf(channel, "%s%s", i == 0 ? " (" : ", ", pDevice->GetName(i));
        ConsolePrintf(channel, "%s\n", pDevice->GetNameCount() > 0 ? ")" : "");
    }
    ConsolePrint(channel, DashedLine);
    ConsolePrint(channel, "  CS        : Is the device Case Sensitive\n");
    ConsolePrint(channel, "  SEPARATOR : The path separator in filenames\n");
    ConsolePrint(channel, DashedLine);
    return -1;
}

S32 DeviceManager::DumpOpenFiles(U32 channel, U32 argumentCount, const char* const* ppArguments)
{
    if (!Trace::IsChannelEnabled(channel))
        return -1;
    const bool fullPath =
        argumentCount > 0 && ppArguments && ppArguments[0] && Zar::StringCompare(ppArguments[0], "path") == 0;
    RegistryGuard guard(m_Lock);
    ConsolePrint(channel, DashedLine);
    ConsolePrint(channel, "    MODE      READ      WRITTEN                     FILE NAME\n");
    ConsolePrint(channel, DashedLine);
    for (DeviceInterface* pDevice = m_DeviceList.GetHead(); pDevice; pDevice = m_DeviceList.GetNext(pDevice))
    {
        for (U32 i = 0;; ++i)
        {
            File* const pFile = pDevice->GetOpenFile(i);
            if (!pFile)
                break;
            if (i == 0)
                ConsolePrintf(channel, "[ %s ]\n", pDevice->GetLabel());
            char modes[File::ModeStringSize];
            File::ModeToString(pFile->GetFileMode(), modes);
            TransferCounters& counters = pFile->GetTransferCounters();
            ConsolePrintf(channel, " - %-8s %10lld  %10lld  %s\n", modes, static_cast<long long>(counters.m_Read.Get()),
                          static_cast<long long>(counters.m_Written.Get()),
                          fullPath ? pFile->GetName() : Zar::SkipPath(pFile->GetName()));
        }
    }
    ConsolePrint(channel, DashedLine);
    ConsolePrint(channel, "PARAMETERS: path   Will display full file path\n\n");
    return -1;
}

S32 DeviceManager::OnDeviceError(void* pCookie, DeviceInterface* pDevice, File* pFile, U32 errorNo)
{
    if (!pCookie)
    {
        ReportAssert("pCookie", "", __FILE__, __LINE__, 0);
        return 0;
    }
    if (errorNo >= Error::nb_err_max)
    {
        ReportAssert("ErrorNo < Error::nb_err_max", "", __FILE__, __LINE__, 0);
        errorNo = Error::Unknown;
    }
    DeviceManager* const pManager = static_cast<DeviceManager*>(pCookie);
    DeviceError record = {pManager, pDevice, pFile, errorNo};
    return static_cast<S32>(pManager->Notify(DeviceErrorChanged, &record));
}
} // namespace Vimble
