#include "vimble/device/Path.h"

#include "standalone/container/SacVector.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/device/DeviceInterface.h"
#include "vimble/device/DeviceLimits.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
namespace
{
bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// 'A'-'Z' folded, separators as they are.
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

struct Component
{
    const char* m_pText;
    U32 m_Length;

    bool Is(const char* pText) const
    {
        return Zar::StringLength(pText) == m_Length && Zar::StringCompareN(m_pText, pText, m_Length) == 0;
    }
};

using Components = SacVector<Component, VimbleDefaultContainerInterface>;

// The text after the first ':', or the whole text.
const char* WithoutDevice(const char* pText)
{
    const char* const pColon = Zar::Find(pText, ':');
    return pColon ? pColon + 1 : pText;
}

// The non-empty pieces of pText between separators, in order.
void Split(const char* pText, Components& components)
{
    while (*pText)
    {
        while (IsSeparator(*pText))
            ++pText;
        const char* const pStart = pText;
        while (*pText && !IsSeparator(*pText))
            ++pText;
        if (pText > pStart)
            components.PushBack({pStart, static_cast<U32>(pText - pStart)});
    }
}

void Join(const Components& components, U32 first, VimbleStringA& text)
{
    for (U32 i = first; i < components.Size(); ++i)
    {
        if (i > first)
            text += "/";
        text.Append(components[i].m_pText, components[i].m_Length);
    }
}

bool SameComponent(const Component& lhs, const Component& rhs, bool caseSensitive)
{
    if (lhs.m_Length != rhs.m_Length)
        return false;
    return caseSensitive
               ? Zar::StringCompareN(lhs.m_pText, rhs.m_pText, lhs.m_Length) == 0
               : Zar::StringCompareN(lhs.m_pText, rhs.m_pText, lhs.m_Length, AsciiCaseInsensitivePolicy{}) == 0;
}

// The text from position on, as a string.
VimbleStringA From(const VimbleStringA& text, U32 position)
{
    return text.SubString(position, text.Length());
}

S32 FindLast(const VimbleStringA& text, char character)
{
    const char* const pFound = Zar::ReverseFind(text.CZar(), character);
    return pFound ? static_cast<S32>(pFound - text.CZar()) : -1;
}
} // namespace

Path::Path(const char* pText)
{
    SetPath(pText);
}

Path& Path::operator=(const char* pText)
{
    SetPath(pText);
    return *this;
}

bool Path::SetPath(const char* pText)
{
    VIMBLE_ASSERT(pText);
    m_Path = pText ? pText : "";
    m_Relative = !m_Path.IsEmpty() && IsRelative(m_Path.CZar());
    if (!m_Path.IsEmpty())
        StripTrailingSeparator(m_Path);
    Invalidate();
    DeviceManager* const pManager = DeviceManager::GetInstance();
    if (!IsSingletonLive(pManager))
    {
        Error::Set(Error::NotInitialized);
        return false;
    }
    return pManager->Resolve(*this);
}

Path* Path::Clone() const
{
    return MemNew<Path>(MemDefaultAllocator::GetInstance(), nullptr, CloneTag, CloneTypeName, __LINE__, __FILE__,
                        *this);
}

void Path::Destroy()
{
    MemDelete(this, MemDefaultAllocator::GetInstance(), __LINE__, __FILE__);
}

bool Path::GetPath(char* pBuffer, U32 length) const
{
    VIMBLE_ASSERT(pBuffer);
    const U32 pathLength = m_Path.Length();
    if (!pBuffer || length < pathLength + 1)
        return false;
    Zar::Copy(pBuffer, m_Path.CZar(), length);
    return true;
}

void Path::SetResolvedPath(const char* pText)
{
    m_ResolvedPath = pText ? pText : "";
    if (!m_ResolvedPath.IsEmpty())
        StripTrailingSeparator(m_ResolvedPath);
}

Path& Path::Append(const char* pText)
{
    if (!pText || *pText == 0)
        return *this;
    if (m_Path.IsEmpty())
    {
        SetPath(pText);
        return *this;
    }
    VimbleStringA joined(m_Path);
    const char last = m_Path[m_Path.Length() - 1];
    if (!IsSeparator(*pText) && last != ':' && !IsSeparator(last))
        joined += "\\";
    joined += pText;
    SetPath(joined.CZar());
    return *this;
}

Path& Path::Append(const PathInterface& path)
{
    char text[VIMBLE_CFG_FILENAME_MAXLENGTH];
    if (!path.GetPath(text, sizeof text))
    {
        Error::Set(Error::BufferTooSmall);
        return *this;
    }
    if (!m_Path.IsEmpty() && text[0] != 0 && !path.IsRelative())
    {
        ReportAssert("path.IsRelative()", "", __FILE__, __LINE__, 0);
        Error::Set(Error::BadParameter);
        return *this;
    }
    return Append(text);
}

bool Path::IsRelative(const char* pText)
{
    if (!pText || *pText == 0)
        return false;
    if (*pText == '.')
        return true;
    return !Zar::Find(pText, ':') && !IsSeparator(*pText);
}

VimbleStringA Path::GetDeviceName() const
{
    const U32 colon = m_Path.Find(':', 0);
    return colon == VimbleStringA::NPos ? VimbleStringA() : m_Path.Left(colon);
}

VimbleStringA Path::GetPathWithoutDevice() const
{
    const U32 colon = m_Path.Find(':', 0);
    return colon == VimbleStringA::NPos ? m_Path : From(m_Path, colon + 1);
}

VimbleStringA Path::GetFileName() const
{
    const S32 separator = FindLastSeparator(m_Path.CZar());
    if (separator >= 0)
        return From(m_Path, static_cast<U32>(separator) + 1);
    const S32 colon = FindLast(m_Path, ':');
    return colon >= 0 ? From(m_Path, static_cast<U32>(colon) + 1) : VimbleStringA();
}

VimbleStringA Path::GetFileNameOrPath() const
{
    if (FindLastSeparator(m_Path.CZar()) < 0 && FindLast(m_Path, ':') < 0)
        return m_Path;
    return GetFileName();
}

VimbleStringA Path::GetExtension() const
{
    const VimbleStringA name = GetFileName();
    const S32 dot = FindLast(name, '.');
    return dot >= 0 ? From(name, static_cast<U32>(dot) + 1) : VimbleStringA();
}

VimbleStringA Path::GetFileExtension() const
{
    const VimbleStringA name = GetFileNameOrPath();
    const S32 dot = FindLast(name, '.');
    return dot >= 0 ? From(name, static_cast<U32>(dot) + 1) : VimbleStringA();
}

VimbleStringA Path::GetDirectory() const
{
    const S32 separator = FindLastSeparator(m_Path.CZar());
    return separator >= 0 ? m_Path.Left(static_cast<U32>(separator)) : m_Path;
}

VimbleStringA Path::GetParent() const
{
    const S32 separator = FindLastSeparator(m_Path.CZar());
    if (separator >= 0)
        return m_Path.Left(static_cast<U32>(separator));
    const S32 colon = FindLast(m_Path, ':');
    return colon >= 0 ? m_Path.Left(static_cast<U32>(colon) + 1) : VimbleStringA();
}

Path Path::GetParentPath() const
{
    const VimbleStringA parent = GetParent();
    return parent.IsEmpty() ? Path() : Path(parent.CZar());
}

void Path::StripTrailingSeparator(VimbleStringA& text)
{
    const U32 length = text.Length();
    if (length == 0 || !IsSeparator(text[length - 1]))
        return;
    // A device root such as "C:\" keeps its separator.
    DeviceManager* const pManager = DeviceManager::FindInstance();
    if (!IsRelative(text.CZar()) && pManager)
    {
        if (DeviceInterface* const pDevice = pManager->FindDevice(text.CZar(), 0))
        {
            for (U32 i = 0; i < pDevice->GetNameCount(); ++i)
            {
                if (Zar::StringCompareN(text.CZar(), pDevice->GetName(i), length, AsciiCaseInsensitivePolicy{}) == 0)
                    return;
            }
        }
    }
    text.Erase(length - 1, 1);
}

S32 Path::FindLastSeparator(const char* pText)
{
    VIMBLE_ASSERT(pText);
    if (!pText)
        return -1;
    S32 last = -1;
    for (S32 i = 0; pText[i]; ++i)
    {
        if (IsSeparator(pText[i]))
            last = i;
    }
    return last;
}

VimbleStringA Path::MakeAbsolute(const VimbleStringA& relativePath, const VimbleStringA& basePath)
{
    if (!(basePath.Length() > 0))
    {
        ReportAssert("basePath.Length() > 0", "", __FILE__, __LINE__, 0);
        return relativePath;
    }
    const char* const pBase = basePath.CZar();
    const char* const pBaseRest = WithoutDevice(pBase);
    const char* pRootEnd = pBaseRest;
    while (IsSeparator(*pRootEnd))
        ++pRootEnd;

    Components stack;
    Split(pRootEnd, stack);
    Components relative;
    Split(WithoutDevice(relativePath.CZar()), relative);
    for (U32 i = 0; i < relative.Size(); ++i)
    {
        if (relative[i].Is("."))
            continue;
        if (relative[i].Is(".."))
        {
            if (stack.Size() > 0)
                stack.PopBack();
        }
        else
            stack.PushBack(relative[i]);
    }

    // The base's device with its ':', and its root, come first unchanged.
    VimbleStringA result(pBase, static_cast<U32>(pRootEnd - pBase));
    Join(stack, 0, result);
    return result;
}

Path Path::Combine(const Path& relativePath, const Path& basePath)
{
    VIMBLE_ASSERT(relativePath.m_Relative);
    return Path(MakeAbsolute(relativePath.m_Path, basePath.m_Path).CZar());
}

Path Path::MakeRelative(const Path& toPath, const Path& fromPath)
{
    VIMBLE_ASSERT(!toPath.IsRelative());
    VIMBLE_ASSERT(!fromPath.IsRelative());
    Path result;
    result.m_Relative = true;
    if (Zar::StringCompare(toPath.GetDeviceName().CZar(), fromPath.GetDeviceName().CZar(),
                           AsciiCaseInsensitivePolicy{}) != 0)
        return result;

    const DeviceInterface* pDevice = toPath.GetDevice();
    if (toPath.GetGeneration() == InvalidGeneration)
    {
        DeviceManager* const pManager = DeviceManager::FindInstance();
        pDevice = pManager ? pManager->FindDevice(toPath.CZar(), 0) : nullptr;
    }
    const bool caseSensitive = pDevice && pDevice->IsCaseSensitive();

    Components base;
    Split(WithoutDevice(toPath.CZar()), base);
    Components target;
    Split(WithoutDevice(fromPath.CZar()), target);
    U32 common = 0;
    while (common < base.Size() && common < target.Size() && SameComponent(base[common], target[common], caseSensitive))
        ++common;

    VimbleStringA text;
    if (common == base.Size() && common == target.Size())
        text = ".";
    else
    {
        for (U32 i = common; i < base.Size(); ++i)
            text += i == common ? ".." : "/..";
        if (common < target.Size())
        {
            if (common < base.Size())
                text += "/";
            Join(target, common, text);
        }
    }
    result.SetPath(text.CZar());
    result.m_Relative = true;
    return result;
}
} // namespace Vimble
