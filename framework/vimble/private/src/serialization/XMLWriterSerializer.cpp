#include "vimble/serialization/XMLWriterSerializer.h"

#include "serialization/TextFormat.h"
#include "vimble/core/Assert.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
namespace
{
constexpr const char* Declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

// The entity reference that stands for c in an attribute value, or null.
const char* EntityOf(char c)
{
    switch (c)
    {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return nullptr;
    }
}

// Collects attribute text and hands it on in runs, the characters of EntityOf
// as their references.
template <class Write> class EscapingSink
{
public:
    explicit EscapingSink(Write write)
        : m_Write(write)
    {
    }
    ~EscapingSink() { Flush(); }

    void operator()(char c)
    {
        if (const char* pEntity = EntityOf(c))
        {
            Flush();
            m_Write(pEntity, Zar::StringLength(pEntity));
            return;
        }
        m_Run[m_Used++] = c;
        if (m_Used == sizeof m_Run)
            Flush();
    }

private:
    void Flush()
    {
        m_Write(m_Run, m_Used);
        m_Used = 0;
    }

    Write m_Write;
    char m_Run[128];
    U32 m_Used = 0;
};
} // namespace

template <class Unit>
XMLWriterSerializer<Unit>::XMLWriterSerializer(MemInterface* allocator)
    : Base(allocator)
{
}

template <class Unit> XMLWriterSerializer<Unit>::~XMLWriterSerializer()
{
    Close();
}

template <class Unit> Bool XMLWriterSerializer<Unit>::Open(const Char* pFileName, U32 mode)
{
    Close();
    m_Elements.Clear();
    if (!this->OpenStream(pFileName, mode))
        return false;
    this->WriteText(Declaration);
    this->WriteText("<!-- Version ");
    this->WriteVersion();
    this->WriteText(" DO NOT DELETE -->\n<");
    this->WriteText(RootName);
    this->WriteText(">\n");
    return !this->m_Stream.HasFailed();
}

template <class Unit> void XMLWriterSerializer<Unit>::Close()
{
    if (this->m_Stream.GetFile())
    {
        VIMBLE_ASSERT_MSG(m_Elements.IsEmpty(), "Objects still open at Close are ended");
        while (!m_Elements.IsEmpty())
            WriteEndTag();
        this->WriteText("</");
        this->WriteText(RootName);
        this->WriteText(">");
    }
    Base::Close();
}

// ---- Labels and objects -------------------------------------------------------------

template <class Unit> template <class C> void XMLWriterSerializer<Unit>::CheckLabel(const C* pLabel)
{
    if (!pLabel)
        return;
    bool blank = false;
    bool markup = false;
    for (const C* p = pLabel; *p != C(0); ++p)
    {
        const U32 code = static_cast<std::make_unsigned_t<C>>(*p);
        blank = blank || code <= ' ';
        markup = markup || (code < 128 && Zar::Find("<>&\"'/?!", static_cast<char>(code)) != nullptr);
    }
    const char* const pMessage = *pLabel == C(0) ? "Empty XML tags not allowed\n"
                                 : blank         ? "Spaces not allowed in XML tags\n"
                                 : markup        ? "Markup characters not allowed in XML tags\n"
                                                 : nullptr;
    if (!pMessage)
        return;
    ReportAssert("IsElementName(pLabel)", pMessage, __FILE__, __LINE__, 0);
    this->ClearLabel();
}

template <class Unit> void XMLWriterSerializer<Unit>::SetLabel(const WChar* pLabel)
{
    Base::SetLabel(pLabel);
    CheckLabel(this->m_pLabelW);
}

template <class Unit> void XMLWriterSerializer<Unit>::SetLabel(const Char* pLabel)
{
    Base::SetLabel(pLabel);
    CheckLabel(this->m_pLabelA);
}

template <class Unit>
typename XMLWriterSerializer<Unit>::Name XMLWriterSerializer<Unit>::TakeName(const Char* pDefaultName)
{
    Unit name[TextFormat::MaxLabelLength];
    U32 length = 0;
    if (this->m_pLabelW)
    {
        for (; length < TextFormat::MaxLabelLength && this->m_pLabelW[length] != 0; ++length)
            name[length] = static_cast<Unit>(this->m_pLabelW[length]); // the 8-bit form keeps the low byte
    }
    else
    {
        const Char* const pLabel = this->m_pLabelA ? this->m_pLabelA : pDefaultName;
        for (; length < TextFormat::MaxLabelLength && pLabel[length] != 0; ++length)
            name[length] = static_cast<Unit>(static_cast<U8>(pLabel[length]));
    }
    this->ClearLabel();
    return Name(name, length);
}

template <class Unit> void XMLWriterSerializer<Unit>::WriteName(const Name& name)
{
    if constexpr (std::is_same_v<Unit, Char>)
        this->WriteText(name.CZar(), name.Length());
    else
        this->WriteWideText(name.CZar(), name.Length());
}

template <class Unit> void XMLWriterSerializer<Unit>::BeginObject()
{
    const Name name = TakeName(this->m_Depth < 0 ? "Object" : "SubObject");
    if (this->m_Depth >= 0)
    {
        this->m_CurrentTab = this->GetIndentationWidth();
        this->WriteIndentation();
    }
    this->WriteText("<");
    WriteName(name);
    this->WriteText(">\n");
    m_Elements.Push(name);
    ++this->m_Depth;
}

template <class Unit> void XMLWriterSerializer<Unit>::EndObject()
{
    this->ClearLabel();
    if (VIMBLE_VERIFY(!m_Elements.IsEmpty()))
        WriteEndTag();
}

template <class Unit> void XMLWriterSerializer<Unit>::WriteEndTag()
{
    this->WriteText("</");
    WriteName(m_Elements.Top());
    this->WriteText(">\n");
    m_Elements.Pop();
    if (this->m_Depth >= 0)
        --this->m_Depth;
}

// ---- Layout slots ---------------------------------------------------------------------

template <class Unit> void XMLWriterSerializer<Unit>::BeginValue(const Char* pDefaultLabel)
{
    this->m_CurrentTab = this->GetIndentationWidth();
    this->WriteIndentation();
    this->WriteText("<");
    const U32 labelLength = this->WriteLabel(pDefaultLabel);
    this->WriteText(" Data = \"");
    this->m_CurrentTab += static_cast<S32>(labelLength + 3);
}

template <class Unit> void XMLWriterSerializer<Unit>::EndValue()
{
    this->WriteText("\" />\n");
}

template <class Unit> void XMLWriterSerializer<Unit>::BeginArray(const Char* pDefaultLabel)
{
    BeginValue(pDefaultLabel);
    this->WriteText("{");
    this->m_CurrentTab += static_cast<S32>(sizeof(Unit));
}

template <class Unit> void XMLWriterSerializer<Unit>::EndArray()
{
    this->WriteText("}");
    EndValue();
}

template <class Unit> void XMLWriterSerializer<Unit>::WriteString(const Char* pData, U32 count)
{
    count = Base::MeasureString(pData, count, "Zar::StringLength(pData) <= NbMaxElement");
    BeginValue("String");
    {
        EscapingSink sink([this](const char* pText, U32 length) { this->WriteText(pText, length); });
        for (U32 i = 0; i < count; ++i)
            sink(pData[i]);
    }
    EndValue();
}

template <class Unit> void XMLWriterSerializer<Unit>::WriteWideString(const WChar* pData, U32 count)
{
    count = Base::MeasureString(pData, count, "Zar::StringLength(pData) <= NbElement");
    BeginValue("String");
    {
        EscapingSink sink([this](const char* pText, U32 length) { this->WriteText(pText, length); });
        TextFormat::EncodeWideString(pData, count, TextFormat::XmlCodeOffset, sink);
    }
    EndValue();
}

template class XMLWriterSerializer<Char>;
template class XMLWriterSerializer<WChar>;
} // namespace Vimble
