#include "vimble/logging/ProfileNamespace.h"

#include "vimble/memory/MemAlloc.h"

namespace Vimble::EventProfiler
{
ProfileNamespace::ProfileNamespace() = default;

ProfileNamespace::ProfileNamespace(U32 hash, const char* pName, ProfileNamespace* pParent)
    : m_Hash(hash)
    , m_pName(pName ? pName : "")
    , m_pParent(pParent)
{
}

ProfileNamespace::~ProfileNamespace()
{
    ClearChildren();
}

ProfileNamespace* ProfileNamespace::FindChild(U32 hash) const
{
    const auto found = m_Children.Find(hash);
    return found == m_Children.End() ? nullptr : found->m_Second;
}

void ProfileNamespace::AddChild(ProfileNamespace* pChild)
{
    if (pChild)
        m_Children.Insert(pChild->GetHash(), pChild);
}

void ProfileNamespace::ClearChildren()
{
    for (auto child = m_Children.Begin(); child != m_Children.End(); ++child)
        MemDelete(child->m_Second, __LINE__, __FILE__);
    m_Children.Clear();
}
} // namespace Vimble::EventProfiler
