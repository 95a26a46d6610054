#include "vimble/xml/VimbleXmlNode.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

namespace Vimble
{
namespace
{
constexpr const char* File = "framework/vimble/private/src/xml/VimbleXmlNode.cpp";
} // namespace

template <class T>
VimbleXmlNode<T>::VimbleXmlNode(MemInterface* allocator)
    : m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
{
}

template <class T> VimbleXmlNode<T>::~VimbleXmlNode()
{
    for (typename ChildList::Iterator it = m_Children.Begin(); it != m_Children.End(); ++it)
        MemDelete(*it, m_pAllocator, __LINE__, File);
}

template <class T> VimbleXmlNode<T>* VimbleXmlNode<T>::GetNextSibling() const
{
    if (!m_pParent)
        return nullptr;
    const ChildList& siblings = m_pParent->m_Children;
    for (typename ChildList::ConstIterator it = siblings.Begin(); it != siblings.End(); ++it)
    {
        if (*it != this)
            continue;
        ++it;
        return it == siblings.End() ? nullptr : *it;
    }
    return nullptr;
}

template <class T> VimbleXmlNode<T>* VimbleXmlNode<T>::FindChildNode(const String& name) const
{
    for (typename ChildList::ConstIterator it = m_Children.Begin(); it != m_Children.End(); ++it)
    {
        if ((*it)->m_Name == name)
            return *it;
    }
    return nullptr;
}

template <class T> VimbleXmlNode<T>* VimbleXmlNode<T>::FindChildNode(const T* name) const
{
    VIMBLE_ASSERT(name);
    if (!name)
        return nullptr;
    const U32 length = Zar::StringLength(name);
    for (typename ChildList::ConstIterator it = m_Children.Begin(); it != m_Children.End(); ++it)
    {
        const String& childName = (*it)->m_Name;
        if (String::Compare(childName.CZar(), childName.Length(), name, length) == 0)
            return *it;
    }
    return nullptr;
}

template <class T> typename VimbleXmlNode<T>::String VimbleXmlNode<T>::GetAttribute(const String& name) const
{
    const typename AttributeMap::ConstIterator it = m_Attributes.Find(name);
    return it == m_Attributes.End() ? String() : it->m_Second;
}

template <class T> typename VimbleXmlNode<T>::String VimbleXmlNode<T>::GetAttribute(const T* name) const
{
    VIMBLE_ASSERT(name);
    return name ? GetAttribute(String(name)) : String();
}

template <class T> bool VimbleXmlNode<T>::SetAttribute(const String& name, const String& value)
{
    if (!IsValidName(name))
        return false;
    return m_Attributes.Insert(name, value).m_Second;
}

template <class T> VimbleXmlNode<T>* VimbleXmlNode<T>::AddChild(VimbleXmlNode* child)
{
    VIMBLE_ASSERT(child);
    if (!child || m_Type == Comment || m_Type == Declaration)
        return nullptr;
    for (typename ChildList::ConstIterator it = m_Children.Begin(); it != m_Children.End(); ++it)
    {
        if (*it == child)
        {
            VIMBLE_REPORT("Node already in childs list");
            return nullptr;
        }
    }
    return AdoptNewChild(child);
}

template <class T> VimbleXmlNode<T>* VimbleXmlNode<T>::AdoptNewChild(VimbleXmlNode* child)
{
    if (m_Type == Comment || m_Type == Declaration)
        return nullptr;
    child->m_pParent = this;
    m_Children.PushBack(child);
    return child;
}

template <class T> bool VimbleXmlNode<T>::SetName(const String& name)
{
    m_Name = name;
    return IsValidName(name);
}

template <class T> bool VimbleXmlNode<T>::IsValidName(const String& name)
{
    const T* const text = name.CZar();
    for (U32 i = 0; i < name.Length(); ++i)
    {
        switch (text[i])
        {
        case T('='):
        case T('>'):
        case T('<'):
        case T('?'):
        case T('!'):
        case T(' '):
        case T('/'):
        case T('"'):
            return false;
        default:
            break;
        }
    }
    return true;
}

template <class T> void VimbleXmlNode<T>::ShowContentOf(const VimbleXmlNode& other)
{
    VIMBLE_ASSERT(m_Children.Empty());
    m_Attributes = other.m_Attributes;
    m_Children = other.m_Children;
    m_Name = other.m_Name;
    m_pParent = other.m_pParent;
    m_Value = other.m_Value;
}

template <class T> void VimbleXmlNode<T>::ForgetContent()
{
    m_Attributes.Clear();
    m_Children.Clear();
    m_Name = String();
    m_pParent = nullptr;
    m_Value = String();
}

template class VimbleXmlNode<char>;
template class VimbleXmlNode<WChar>;
} // namespace Vimble
