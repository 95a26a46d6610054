#include "vimble/serialization/XMLWriterSerializerA.h"

#include "vimble/core/Assert.h"
#include "vimble/string/StrFormat.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
namespace
{
constexpr const char* SubObjectName = "SubObject";
} // namespace

XMLWriterSerializerA::XMLWriterSerializerA(MemInterface* allocator)
    : TextWriterSerializerA(allocator)
{
}

XMLWriterSerializerA::~XMLWriterSerializerA()
{
    XMLWriterSerializerA::Close();
}

Bool XMLWriterSerializerA::Open(const Char* pFileName, U32 mode)
{
    if (!VIMBLE_VERIFY(pFileName))
        return false;
    m_Failed = false;
    if (!m_Stream.Open(pFileName, mode))
        return false;
    m_Depth = -1;
    m_CurrentTab = 0;
    m_Elements.Clear();
    WriteText("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    char header[256];
    Zar::FormatBuffer(header, sizeof header, "%s%s%d.%d%s\n%s\n", "<!-- ", "Version ", GetVersion(), GetDataVersion(),
                      " DO NOT DELETE -->", "<vimble_xmlserializer>");
    WriteText(header);
    return true;
}

void XMLWriterSerializerA::Close()
{
    if (!IsOpen())
        return;
    WriteText("</vimble_xmlserializer>");
    TextWriterSerializerA::Close();
}

const char* XMLWriterSerializerA::TakeTagLabel(char (&buffer)[256])
{
    const char* const pLabel = GetPendingLabel(buffer);
    if (pLabel && Zar::Find(pLabel, ' ') != nullptr)
        ReportAssert("Zar::Find(pLabel, ' ') == 0", "Spaces not allowed in XML tags\n", __FILE__,
                     static_cast<U32>(__LINE__), 0);
    return pLabel;
}

void XMLWriterSerializerA::WriteTag(const char* pOpening, const char* pName)
{
    WriteText(pOpening);
    WriteText(pName);
    WriteText(">\n");
}

void XMLWriterSerializerA::BeginObject()
{
    if (m_Depth >= 0)
    {
        m_CurrentTab = GetIndentationWidth();
        WriteIndentation();
    }
    char buffer[256];
    const char* const pLabel = TakeTagLabel(buffer);
    if (pLabel)
    {
        m_Elements.Push(ElementName{m_pLabelA, m_pLabelW});
        WriteTag("<", pLabel);
    }
    else if (m_Depth >= 0 && !m_Elements.IsEmpty())
    {
        m_Elements.Push(ElementName{SubObjectName, nullptr});
        WriteTag("<", SubObjectName);
    }
    else
    {
        WriteTag("<", m_Depth >= 0 ? SubObjectName : "Object");
    }
    ClearLabel();
    ++m_Depth;
}

void XMLWriterSerializerA::EndObject()
{
    char buffer[256];
    if (const char* const pLabel = TakeTagLabel(buffer))
    {
        WriteTag("</", pLabel);
        ClearLabel();
    }
    else if (m_Elements.IsEmpty())
    {
        WriteTag("</", m_Depth <= 0 ? "Object" : SubObjectName);
    }
    else
    {
        const ElementName name = m_Elements.Top();
        m_Elements.Pop();
        const char* pName = name.m_pNameA;
        if (!pName)
        {
            m_pLabelW = name.m_pNameW;
            pName = GetPendingLabel(buffer);
            ClearLabel();
        }
        WriteTag("</", pName ? pName : SubObjectName);
    }
    if (m_Depth >= 0)
        --m_Depth;
}

void XMLWriterSerializerA::WriteLabel(const char* pDefaultLabel)
{
    VIMBLE_ASSERT(pDefaultLabel);
    m_CurrentTab = GetIndentationWidth();
    WriteIndentation();
    char buffer[256];
    const char* pLabel = TakeTagLabel(buffer);
    if (!pLabel)
        pLabel = pDefaultLabel ? pDefaultLabel : "";
    WriteText("<");
    WriteText(pLabel);
    WriteText(" Data = \"");
    m_CurrentTab += static_cast<S32>(Zar::StringLength(pLabel)) + 3;
    ClearLabel();
}

void XMLWriterSerializerA::EndValue()
{
    WriteText("\" />\n");
}

void XMLWriterSerializerA::BeginArray(const char* pDefaultLabel)
{
    WriteLabel(pDefaultLabel);
    WriteText("{");
    m_CurrentTab += 1;
}

void XMLWriterSerializerA::EndArray()
{
    WriteText("}");
    EndValue();
}

void XMLWriterSerializerA::WriteWideString(const WChar* pData, U32 NbElement)
{
    WriteWideStringWithOffset(pData, NbElement, XmlCodeOffset);
}

void XMLWriterSerializerA::WriteString(const char* pData, U32 NbElement)
{
    const U32 length = pData ? Zar::StringLength(pData) : 0;
    if (length > NbElement)
        ReportAssert("Zar::StringLength(pData) <= NbMaxElement", "", __FILE__, static_cast<U32>(__LINE__), 0);
    WriteLabel("String");
    WriteText(pData ? pData : "", length);
    EndValue();
}
} // namespace Vimble
