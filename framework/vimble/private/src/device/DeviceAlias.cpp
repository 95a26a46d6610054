#include "vimble/device/DeviceAlias.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
namespace
{
constexpr const char* SeparatorMessage = "Make sure that your alias end with a valid separator!";

// Reports a name whose last character (at pLast, null for an empty name) is
// not ':', '\\' or '/'.
void CheckNameEnd(const char* pLast, const char* condition, U32 line)
{
    if (!pLast || (*pLast != ':' && *pLast != '\\' && *pLast != '/'))
        ReportAssert(condition, SeparatorMessage, __FILE__, line, 0);
}
} // namespace

DeviceAlias::~DeviceAlias()
{
    if (m_Buffer[0] == 0)
        return;
    if (DeviceManager* const pManager = DeviceManager::FindInstance())
        pManager->RemoveAlias(*this);
}

void DeviceAlias::Set(const char* pAliasString)
{
    VIMBLE_ASSERT(pAliasString);
    if (!pAliasString)
        return;
    VIMBLE_ASSERT_MSG(Zar::StringLength(pAliasString) <= VIMBLE_CFG_FILENAME_MAXLENGTH, "");

    const bool wasSet = m_Buffer[0] != 0;
    Zar::Copy(m_Buffer, pAliasString, sizeof m_Buffer);
    m_pAlias = m_Buffer;
    m_pTarget = nullptr;

    char* const pIndex = Zar::Find(m_Buffer, '=');
    if (!pIndex)
    {
        // No longer an alias: it leaves the registry if it was in it.
        DeviceManager* const pManager = DeviceManager::FindInstance();
        if (wasSet && pManager)
            pManager->RemoveAlias(*this);
        return;
    }
    CheckNameEnd(pIndex == m_Buffer ? nullptr : pIndex - 1,
                 "*(pIndex-1) == ':' || *(pIndex-1) == '\\\\' || *(pIndex-1) == '/'", __LINE__);
    *pIndex = 0;
    m_pTarget = pIndex + 1;
    Register(wasSet);
}

void DeviceAlias::Set(const char* pAlias, const char* pTarget)
{
    VIMBLE_ASSERT(pAlias);
    if (!pAlias)
        return;
    if (!pTarget)
        pTarget = "";

    const bool wasSet = m_Buffer[0] != 0;
    // The name keeps room for at least the target's terminator.
    const U32 aliasLen = Zar::Copy(m_Buffer, pAlias, VIMBLE_CFG_FILENAME_MAXLENGTH);
    m_pAlias = m_Buffer;
    CheckNameEnd(aliasLen == 0 ? nullptr : m_pAlias + aliasLen - 1,
                 "m_pAlias[aliasLen-1] == ':' || m_pAlias[aliasLen-1] == '\\\\' || m_pAlias[aliasLen-1] == '/'",
                 __LINE__);
    VIMBLE_ASSERT_MSG(aliasLen + Zar::StringLength(pTarget) < VIMBLE_CFG_FILENAME_MAXLENGTH, "");
    m_pTarget = m_Buffer + aliasLen + 1;
    Zar::Copy(m_pTarget, pTarget, VIMBLE_CFG_FILENAME_MAXLENGTH - aliasLen);
    Register(wasSet);
}

void DeviceAlias::SetToFolder(const char* pName, const char* pFolder)
{
    VIMBLE_ASSERT(pName);
    if (!pName)
        return;
    char workingDirectory[4096];
    if (!pFolder || *pFolder == 0)
    {
        Platform::GetWorkingDirectory(workingDirectory, sizeof workingDirectory);
        pFolder = workingDirectory;
    }
    // Longer than an alias may be, so that Set reports a text that does not fit.
    char text[2 * VIMBLE_CFG_FILENAME_MAXLENGTH];
    Zar::Concat(text, pName, "=", sizeof text);
    Zar::Concat(text, pFolder, sizeof text);
    const U32 length = Zar::StringLength(text);
    if (text[length - 1] != '\\' && text[length - 1] != '/')
        Zar::Concat(text, "\\", sizeof text);
    Set(text);
}

const char* DeviceAlias::GetName() const
{
    if (!HasName())
    {
        ReportAssert("Zar::StringLength(m_pAlias) != 0", "", __FILE__, __LINE__, 0);
        return "";
    }
    return m_pAlias;
}

void DeviceAlias::Register(bool wasSet)
{
    DeviceManager* const pManager = DeviceManager::GetInstance();
    if (!IsSingletonLive(pManager))
        return;
    if (wasSet)
        pManager->RemoveAlias(*this);
    pManager->AddAlias(*this);
}
} // namespace Vimble
