// Vimble::VimbleXmlNode: one node of the framework's XML tree, with a name, a
// text value, attributes by name and owned children in document order.
// Nodes are made by VimbleXmlDocument's parse and read by the XML reading
// serializers; narrow (char) and wide (WChar). One thread at a time.
#pragma once

#include "vimble/container/VimbleList.h"
#include "vimble/container/VimbleMap.h"
#include "vimble/memory/MemInterface.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble
{
template <class T> class VimbleXmlNode
{
    static_assert(std::is_same_v<T, char> || std::is_same_v<T, WChar>, "XML nodes hold narrow or wide text");

public:
    using String = VimbleBasicString<T>;
    using AttributeMap = VimbleMap<String, String>;
    using ChildList = VimbleList<VimbleXmlNode*>;

    enum Type : U32
    {
        Element = 0,
        Comment = 1,     // also a document-type declaration
        Declaration = 2, // a processing instruction such as "?xml"
    };

    // Tag and object type of every node allocation.
    static constexpr const char* NodeTag = "Vimble::VimbleXmlNode";
    static constexpr const char* NodeType = "VimbleXmlNode<T>";

    // Children are freed with allocator (the framework's default allocator
    // when none is given).
    explicit VimbleXmlNode(MemInterface* allocator = nullptr);
    VimbleXmlNode(const VimbleXmlNode&) = delete;
    VimbleXmlNode& operator=(const VimbleXmlNode&) = delete;
    // Deletes every child, recursively.
    virtual ~VimbleXmlNode();

    // The element name; a comment's text; a declaration's name.
    const String& GetName() const { return m_Name; }
    const String& GetValue() const { return m_Value; }
    U32 GetType() const { return m_Type; }
    bool HasChildNodes() const { return !m_Children.Empty(); }
    VimbleXmlNode* GetFirstChild() const { return m_Children.Empty() ? nullptr : *m_Children.Begin(); }
    VimbleXmlNode* GetParent() const { return m_pParent; }
    // The child after this one in its parent's list; null for the last child
    // and for a node without parent.
    VimbleXmlNode* GetNextSibling() const;

    // The first child whose name equals name exactly, or null.
    VimbleXmlNode* FindChildNode(const String& name) const;
    VimbleXmlNode* FindChildNode(const T* name) const;
    // A copy of the attribute's value; empty when there is no such attribute.
    String GetAttribute(const String& name) const;
    String GetAttribute(const T* name) const;

    // Every attribute, ordered by name.
    const AttributeMap& GetAttributes() const { return m_Attributes; }

    // False, changing nothing, when the name is invalid or already present.
    bool SetAttribute(const String& name, const String& value);
    // Adopts child (allocated as NodeTag from this node's allocator) as the
    // last child and answers it. Comments and declarations take no children
    // (null); a child already here is reported and answers null.
    VimbleXmlNode* AddChild(VimbleXmlNode* child);
    // Stores the name in every case; answers whether it is valid.
    bool SetName(const String& name);
    void SetValue(const String& value) { m_Value = value; }
    void SetType(U32 type) { m_Type = type; }

    // A valid name holds none of = > < ? ! / " and the blank; the empty name is valid.
    static bool IsValidName(const String& name);

protected:
    MemInterface* GetAllocator() const { return m_pAllocator; }
    // Takes other's attributes, name, parent, value and the pointers of its
    // children (which stay other's); this node's own list must be empty.
    void ShowContentOf(const VimbleXmlNode& other);
    // Empties this node's content without deleting the children it lists.
    void ForgetContent();

private:
    // The parse builds its tree with nodes it has just made.
    template <class> friend class VimbleXmlDocument;

    // AddChild for a node that cannot be a child yet: no search of the list,
    // so that a parse stays linear in the number of children.
    VimbleXmlNode* AdoptNewChild(VimbleXmlNode* child);

    MemInterface* m_pAllocator;
    AttributeMap m_Attributes;
    ChildList m_Children;
    VimbleXmlNode* m_pParent = nullptr;
    String m_Value;
    String m_Name;
    U32 m_Type = Element;
};

extern template class VimbleXmlNode<char>;
extern template class VimbleXmlNode<WChar>;
} // namespace Vimble
