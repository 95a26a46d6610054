// VimbleXmlDocument parses a text of the framework's XML subset with
// VimbleXmlLexer and builds the node tree under an internal root by recursive
// descent; afterwards it presents the root's children, attributes and text as
// its own. The XML reading serializers parse whole files with it. Narrow
// (char) and wide (WChar); one thread at a time.
#pragma once

#include "vimble/xml/TokenReplacer.h"
#include "vimble/xml/VimbleXmlLexer.h"
#include "vimble/xml/VimbleXmlNode.h"

namespace Vimble
{
template <class T> class VimbleXmlDocument : public VimbleXmlNode<T>
{
public:
    using Node = VimbleXmlNode<T>;
    using String = typename Node::String;

    // Nodes nested deeper than this (a top-level node is at level 1) make a
    // parse fail instead of exhausting the stack.
    static constexpr U32 MaxDepth = 1024;

    // Nodes are allocated from allocator (the framework's default allocator
    // when none is given).
    explicit VimbleXmlDocument(MemInterface* allocator = nullptr);
    ~VimbleXmlDocument() override;

    // Replaces the tree by that of text. The five predefined entity
    // references in text and attribute values become their characters; a
    // parse that fails (malformed markup, mismatched end tags, a stray end
    // tag at the top, nesting beyond MaxDepth) answers false and leaves the
    // document empty.
    bool Parse(const String& text);

private:
    bool BuildTree();
    bool ParseChildren(Node& parent, U32 depth);
    bool ParseAttributes(Node& node);
    // The node for the comment, declaration or name token under the cursor.
    Node* MakeNode();
    // A node named name, or null when validate is set and the name is invalid.
    Node* CreateNode(const String& name, bool validate);
    void DeleteTree();
    void DecodeEntities(String& text) const;

    // The token cursor.
    void Load();
    void Next();
    void StepBack();
    bool AtEnd() const { return m_pCursor >= m_pEnd; }
    // The current token's first character is character (whatever its kind);
    // then moves on when advance is set.
    bool Expect(T character, bool advance);
    bool IsKind(U32 kind) const { return !AtEnd() && m_Token.m_Kind == kind; }
    // The current token is exactly the one character.
    bool IsText(T character) const;
    String TokenText() const { return String(m_pText + m_Token.m_Start, m_Token.m_Length); }

    XmlToken m_Token = {XmlToken::None, 0, 0};
    typename VimbleXmlLexer<T>::ConstIterator m_pBegin = nullptr;
    typename VimbleXmlLexer<T>::ConstIterator m_pCursor = nullptr;
    typename VimbleXmlLexer<T>::ConstIterator m_pEnd = nullptr;
    const T* m_pText = nullptr;
    Node* m_pRoot = nullptr;
    TokenReplacer<T> m_Entities;
};

extern template class VimbleXmlDocument<char>;
extern template class VimbleXmlDocument<WChar>;
} // namespace Vimble
