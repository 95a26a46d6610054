#include "vimble/serialization/XMLReaderSerializer.h"

#include "serialization/TextFormat.h"
#include "vimble/core/Assert.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/serialization/XMLWriterSerializer.h"
#include "vimble/string/Tokenizer.h"
#include "vimble/string/Zar.h"
#include "vimble/xml/VimbleXmlReader.h"

#include <algorithm>

namespace Vimble
{
namespace
{
// The comment's text taken after "<!--".
constexpr U32 CommentTextSize = 80;

template <class C> VimbleBasicString<C> AsciiString(const char* pText)
{
    VimbleBasicString<C> text;
    for (; *pText != 0; ++pText)
    {
        const C c = static_cast<C>(static_cast<U8>(*pText));
        text.Append(&c, 1);
    }
    return text;
}

template <class C> bool EqualsIgnoringCase(const C* pText, const char* pAscii)
{
    for (; *pAscii != 0; ++pAscii, ++pText)
    {
        if (Zar::ToLower(*pText) != Zar::ToLower(static_cast<C>(static_cast<U8>(*pAscii))))
            return false;
    }
    return *pText == C(0);
}

// The end of the digits that start pText.
template <class C> const C* EndOfDigits(const C* pText)
{
    while (*pText >= C('0') && *pText <= C('9'))
        ++pText;
    return pText;
}
} // namespace

template <class Unit>
XMLReaderSerializer<Unit>::XMLReaderSerializer(MemInterface* allocator)
    : Base(allocator)
    , m_Document(allocator)
{
}

template <class Unit> XMLReaderSerializer<Unit>::~XMLReaderSerializer() = default;

template <class Unit> Bool XMLReaderSerializer<Unit>::Open(const Char* pFileName, U32 /*mode*/)
{
    if (!VIMBLE_VERIFY(pFileName))
        return false;
    m_pRootNode = nullptr;
    m_pObjectNode = nullptr;
    m_currentXmlNode = nullptr;
    m_MissingObjects = 0;
    m_StringTag.Release();
    this->ClearFailed();

    String text;
    if (!VimbleXmlReader<Unit>::ReadFile(pFileName, text) || !ReadVersionComment(text) || !m_Document.Parse(text))
        return false;
    const String rootName = AsciiString<Unit>(XMLWriterSerializer<Unit>::RootName);
    Node* const pRoot = m_Document.FindChildNode(rootName);
    if (!pRoot || pRoot->GetType() != Node::Element || !FirstElement(pRoot))
        return false;
    m_pRootNode = pRoot;
    m_pObjectNode = pRoot;
    m_currentXmlNode = FirstElement(pRoot);
    return true;
}

template <class Unit> bool XMLReaderSerializer<Unit>::ReadVersionComment(const String& text)
{
    const String opening = AsciiString<Unit>("<!--");
    const U32 at = text.Find(opening.CZar(), 0);
    if (at == String::NPos)
        return false;
    const String comment =
        text.SubString(at + opening.Length(), std::min(text.Length(), at + opening.Length() + CommentTextSize));
    const Unit delimiters[] = {Unit(' '), Unit('.'), Unit(0)};
    string::tokenizer<Unit> tokens(comment.CZar(), delimiters, this->GetAllocator());
    const Unit* pToken = tokens.NextToken();
    if (pToken && *pToken == Unit(0))
        pToken = tokens.NextToken();
    if (!pToken || !EqualsIgnoringCase(pToken, "version"))
        return false;
    const Unit* const pVersion = tokens.NextToken();
    const Unit* const pDataVersion = tokens.NextToken();
    U8 version = 0;
    U32 dataVersion = 0;
    constexpr auto Rule = TextFormat::BoolRule::FalseUnlessTrue;
    // Each token starts with its number; the text after it (such as the
    // comment's end) is not looked at.
    if (!pVersion || !pDataVersion || !TextFormat::ParseValue(pVersion, EndOfDigits(pVersion), version, Rule) ||
        !TextFormat::ParseValue(pDataVersion, EndOfDigits(pDataVersion), dataVersion, Rule))
        return false;
    this->SetVersion(version);
    this->SetDataVersion(dataVersion);
    return true;
}

template <class Unit>
typename XMLReaderSerializer<Unit>::Node* XMLReaderSerializer<Unit>::FirstElement(const Node* pParent)
{
    Node* pNode = pParent->GetFirstChild();
    while (pNode && pNode->GetType() != Node::Element)
        pNode = pNode->GetNextSibling();
    return pNode;
}

template <class Unit>
typename XMLReaderSerializer<Unit>::Node* XMLReaderSerializer<Unit>::NextElement(const Node* pNode)
{
    Node* pNext = pNode->GetNextSibling();
    while (pNext && pNext->GetType() != Node::Element)
        pNext = pNext->GetNextSibling();
    return pNext;
}

// ---- Labels and objects ----------------------------------------------------------------

template <class Unit> template <class C> void XMLReaderSerializer<Unit>::SetPendingLabel(const C* pLabel)
{
    if (!pLabel || !m_StringTag.IsEmpty())
        return;
    Unit label[TextFormat::MaxLabelLength];
    U32 length = 0;
    for (; length < TextFormat::MaxLabelLength && pLabel[length] != C(0); ++length)
        label[length] = static_cast<Unit>(static_cast<std::make_unsigned_t<C>>(pLabel[length]));
    m_StringTag.Assign(label, length);
}

template <class Unit> void XMLReaderSerializer<Unit>::SetLabel(const WChar* pLabel)
{
    SetPendingLabel(pLabel);
}

template <class Unit> void XMLReaderSerializer<Unit>::SetLabel(const Char* pLabel)
{
    SetPendingLabel(pLabel);
}

template <class Unit> void XMLReaderSerializer<Unit>::BeginObject()
{
    m_StringTag.Release();
    if (m_MissingObjects > 0 || !m_currentXmlNode)
    {
        // Not opened, or no element left to enter: reads inside take nothing.
        VIMBLE_ASSERT(m_pObjectNode);
        this->SetFailed();
        ++m_MissingObjects;
        return;
    }
    m_pObjectNode = m_currentXmlNode;
    m_currentXmlNode = FirstElement(m_pObjectNode);
}

template <class Unit> void XMLReaderSerializer<Unit>::EndObject()
{
    m_StringTag.Release();
    if (m_MissingObjects > 0)
    {
        --m_MissingObjects;
        return;
    }
    if (!VIMBLE_VERIFY(m_pObjectNode != m_pRootNode))
        return;
    m_currentXmlNode = NextElement(m_pObjectNode);
    m_pObjectNode = m_pObjectNode->GetParent();
}

// ---- Values -------------------------------------------------------------------------------

template <class Unit> bool XMLReaderSerializer<Unit>::TakeData(String& text)
{
    const bool present = m_MissingObjects == 0 && m_currentXmlNode;
    if (!m_pObjectNode)
        ReportAssert("m_currentXmlNode", "", __FILE__, __LINE__, 0);
    if (present)
    {
        if (!m_StringTag.IsEmpty() && !(m_currentXmlNode->GetName() == m_StringTag))
            ReportAssert("m_StringTag.Empty() || m_currentXmlNode->GetName() == m_StringTag", "", __FILE__, __LINE__,
                         0);
        const Unit data[] = {Unit('D'), Unit('a'), Unit('t'), Unit('a'), Unit(0)};
        text = m_currentXmlNode->GetAttribute(data);
        m_currentXmlNode = NextElement(m_currentXmlNode);
    }
    else
    {
        this->SetFailed();
    }
    m_StringTag.Release();
    return present;
}

template <class Unit> template <class T> void XMLReaderSerializer<Unit>::ReadScalar(T& value)
{
    String text;
    TakeData(text);
    const Unit* const pText = text.CZar();
    if (!TextFormat::ParseValue(pText, pText + text.Length(), value, TextFormat::BoolRule::FalseUnlessTrue))
        this->SetFailed();
}

template <class Unit> template <class T> void XMLReaderSerializer<Unit>::ReadArray(T* pData, U32 count)
{
    if (!pData && count != 0)
        ReportAssert("pData", "", __FILE__, __LINE__, 0);
    String text;
    const bool present = TakeData(text);
    const Unit* pCursor = text.CZar();
    const Unit* const pEnd = pCursor + text.Length();
    if (!present || !TextFormat::OpenArray(pCursor, pEnd))
    {
        this->SetFailed();
        return;
    }
    for (U32 i = 0; i < count; ++i)
    {
        const Unit* pElement = nullptr;
        const Unit* pElementEnd = nullptr;
        if (TextFormat::NextElement(pCursor, pEnd, pElement, pElementEnd) != TextFormat::ElementScan::Element)
        {
            this->SetFailed(); // the rest keep what they held
            return;
        }
        T value{};
        if (!TextFormat::ParseValue(pElement, pElementEnd, value, TextFormat::BoolRule::FalseUnlessTrue))
            this->SetFailed();
        if (pData)
            pData[i] = value;
    }
    const Unit* pElement = nullptr;
    const Unit* pElementEnd = nullptr;
    if (TextFormat::NextElement(pCursor, pEnd, pElement, pElementEnd) != TextFormat::ElementScan::Closed)
        this->SetFailed(); // more elements than asked for, or no '}'
}

// ---- Strings -------------------------------------------------------------------------------

template <class Unit> Char* XMLReaderSerializer<Unit>::ReadString(Char* pData, U32 maxCount)
{
    String text;
    TakeData(text);
    const U32 length = text.Length();
    const U32 count = std::min(length, maxCount);
    Char* const pResult = pData ? pData : this->template AllocateText<Char>(count);
    if (!pResult)
        return nullptr;
    if (count < length)
    {
        ReportAssert("CumulativeSize <= NbMaxElement", "", __FILE__, __LINE__, 0);
        this->SetFailed();
    }
    const Unit* const pText = text.CZar();
    for (U32 i = 0; i < count; ++i)
        pResult[i] = static_cast<Char>(pText[i]); // the 16-bit form keeps the low byte
    pResult[count] = 0;
    return pResult;
}

template <class Unit> WChar* XMLReaderSerializer<Unit>::ReadWideString(WChar* pData, U32 maxCount)
{
    String text;
    TakeData(text);
    return this->DecodeWideText(text.CZar(), text.Length(), TextFormat::XmlCodeOffset, pData, maxCount);
}

template class XMLReaderSerializer<Char>;
template class XMLReaderSerializer<WChar>;
} // namespace Vimble
