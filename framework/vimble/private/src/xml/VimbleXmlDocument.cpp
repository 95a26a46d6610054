#include "vimble/xml/VimbleXmlDocument.h"

#include "vimble/memory/MemAlloc.h"

namespace Vimble
{
namespace
{
constexpr const char* File = "framework/vimble/private/src/xml/VimbleXmlDocument.cpp";

// The predefined entity references in each character width.
template <class T> struct EntityTexts;
template <> struct EntityTexts<char>
{
    static constexpr const char* Lt = "&lt;";
    static constexpr const char* Gt = "&gt;";
    static constexpr const char* Quot = "&quot;";
    static constexpr const char* Apos = "&apos;";
    static constexpr const char* Amp = "&amp;";
    static constexpr const char* Doctype = "!DOCTYPE";
};
template <> struct EntityTexts<WChar>
{
    static constexpr const WChar* Lt = u"&lt;";
    static constexpr const WChar* Gt = u"&gt;";
    static constexpr const WChar* Quot = u"&quot;";
    static constexpr const WChar* Apos = u"&apos;";
    static constexpr const WChar* Amp = u"&amp;";
    static constexpr const WChar* Doctype = u"!DOCTYPE";
};
} // namespace

template <class T>
VimbleXmlDocument<T>::VimbleXmlDocument(MemInterface* allocator)
    : Node(allocator)
{
    m_Entities.AddToken(EntityTexts<T>::Lt, T('<'));
    m_Entities.AddToken(EntityTexts<T>::Gt, T('>'));
    m_Entities.AddToken(EntityTexts<T>::Quot, T('"'));
    m_Entities.AddToken(EntityTexts<T>::Apos, T('\''));
    m_Entities.AddToken(EntityTexts<T>::Amp, T('&'));
}

template <class T> VimbleXmlDocument<T>::~VimbleXmlDocument()
{
    DeleteTree();
}

template <class T> bool VimbleXmlDocument<T>::Parse(const String& text)
{
    // The text may belong to the tree about to go.
    const String source(text);
    DeleteTree();

    VimbleXmlLexer<T> lexer;
    if (!lexer.Tokenize(source))
        return false;
    m_pText = source.CZar();
    m_pBegin = lexer.Begin();
    m_pEnd = lexer.End();
    const bool built = BuildTree();
    m_pText = nullptr;
    m_pBegin = m_pCursor = m_pEnd = nullptr;
    m_Token = {XmlToken::None, 0, 0};
    if (!built)
        return false;
    this->ShowContentOf(*m_pRoot);
    return true;
}

template <class T> bool VimbleXmlDocument<T>::BuildTree()
{
    m_pCursor = m_pBegin;
    Load();
    if (!Expect(T('<'), true) ||
        !(IsKind(XmlToken::Comment) || IsKind(XmlToken::Name) || IsKind(XmlToken::Declaration)))
        return false;
    StepBack();

    m_pRoot = CreateNode(String(), true);
    if (!m_pRoot)
        return false;
    // An end tag that closes nothing stops the top level before the end.
    if (!ParseChildren(*m_pRoot, 0) || !AtEnd())
    {
        DeleteTree();
        return false;
    }
    return true;
}

// depth is the parent's nesting level: 0 for the root.
template <class T> bool VimbleXmlDocument<T>::ParseChildren(Node& parent, U32 depth)
{
    while (!AtEnd())
    {
        if (IsKind(XmlToken::Value))
        {
            // Text content; when text and elements alternate the last text wins.
            String text = TokenText();
            DecodeEntities(text);
            parent.SetValue(text);
            Next();
            continue;
        }
        if (!Expect(T('<'), true))
            return false;
        if (IsText(T('/')))
        {
            // The parent's end tag, which the caller checks.
            StepBack();
            return true;
        }
        if (!(IsKind(XmlToken::Comment) || IsKind(XmlToken::Name) || IsKind(XmlToken::Declaration)) ||
            depth >= MaxDepth)
            return false;
        Node* const node = MakeNode();
        if (!node)
            return false;
        if (!parent.AdoptNewChild(node))
        {
            MemDelete(node, this->GetAllocator(), __LINE__, File);
            return false;
        }
        Next();
        if (!ParseAttributes(*node))
            return false;

        if (IsText(T('/')))
        {
            if (!Expect(T('/'), true) || !Expect(T('>'), true))
                return false;
            continue;
        }
        if (node->GetType() != Node::Element)
        {
            if (!Expect(T('>'), true))
                return false;
            continue;
        }
        if (!Expect(T('>'), true) || !ParseChildren(*node, depth + 1))
            return false;
        // Running out of tokens closes the open elements without end tags.
        if (AtEnd())
            continue;
        if (!Expect(T('<'), true) || !Expect(T('/'), true) || !IsKind(XmlToken::Name) ||
            !(TokenText() == node->GetName()))
            return false;
        Next();
        if (!Expect(T('>'), true))
            return false;
    }
    return true;
}

template <class T> bool VimbleXmlDocument<T>::ParseAttributes(Node& node)
{
    while (IsKind(XmlToken::Name))
    {
        const String name = TokenText();
        Next();
        if (!Expect(T('='), true) || !IsKind(XmlToken::Value))
            return false;
        String value = TokenText();
        Next();
        DecodeEntities(value);
        // A repeated attribute keeps its first value.
        node.SetAttribute(name, value);
    }
    return true;
}

template <class T> typename VimbleXmlDocument<T>::Node* VimbleXmlDocument<T>::MakeNode()
{
    const T* const text = m_pText + m_Token.m_Start;
    const U32 length = m_Token.m_Length;
    Node* node = nullptr;
    switch (m_Token.m_Kind)
    {
    case XmlToken::Comment:
    {
        // The text between the dashes, untrimmed; a document type whole.
        const U32 doctypeLength = Zar::StringLength(EntityTexts<T>::Doctype);
        const bool doctype =
            length >= doctypeLength && Zar::StringCompareN(text, EntityTexts<T>::Doctype, doctypeLength) == 0;
        node = doctype ? CreateNode(String(text, length), false) : CreateNode(String(text + 3, length - 5), false);
        if (node)
            node->SetType(Node::Comment);
        break;
    }
    case XmlToken::Declaration:
        node = CreateNode(String(text + 1, length - 1), true);
        if (node)
            node->SetType(Node::Declaration);
        break;
    default:
        node = CreateNode(String(text, length), true);
        break;
    }
    return node;
}

template <class T>
typename VimbleXmlDocument<T>::Node* VimbleXmlDocument<T>::CreateNode(const String& name, bool validate)
{
    MemInterface* const allocator = this->GetAllocator();
    Node* const node = MemNew<Node>(allocator, this, Node::NodeTag, Node::NodeType, __LINE__, File, allocator);
    VIMBLE_ASSERT(node);
    if (node && !node->SetName(name) && validate)
    {
        MemDelete(node, allocator, __LINE__, File);
        return nullptr;
    }
    return node;
}

template <class T> void VimbleXmlDocument<T>::DeleteTree()
{
    this->ForgetContent();
    MemDelete(m_pRoot, this->GetAllocator(), __LINE__, File);
    m_pRoot = nullptr;
}

template <class T> void VimbleXmlDocument<T>::DecodeEntities(String& text) const
{
    if (text.Find(T('&'), 0) != String::NPos)
        m_Entities.Replace(text, 0);
}

template <class T> void VimbleXmlDocument<T>::Load()
{
    m_Token = AtEnd() ? XmlToken{XmlToken::None, 0, 0} : *m_pCursor;
}

template <class T> void VimbleXmlDocument<T>::Next()
{
    if (!AtEnd())
        ++m_pCursor;
    Load();
}

template <class T> void VimbleXmlDocument<T>::StepBack()
{
    if (m_pCursor > m_pBegin)
        --m_pCursor;
    Load();
}

template <class T> bool VimbleXmlDocument<T>::Expect(T character, bool advance)
{
    if (AtEnd() || m_Token.m_Length == 0 || m_pText[m_Token.m_Start] != character)
        return false;
    if (advance)
        Next();
    return true;
}

template <class T> bool VimbleXmlDocument<T>::IsText(T character) const
{
    return !AtEnd() && m_Token.m_Length == 1 && m_pText[m_Token.m_Start] == character;
}

template class VimbleXmlDocument<char>;
template class VimbleXmlDocument<WChar>;
} // namespace Vimble
