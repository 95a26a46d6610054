#include "vimble/serialization/TextWriterSerializer.h"

#include "serialization/TextFormat.h"
#include "vimble/core/Assert.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/string/Zar.h"

#include <algorithm>
#include <bit>

namespace Vimble
{
// The 16-bit form is little-endian and travels in memory order.
static_assert(std::endian::native == std::endian::little, "16-bit text is written in memory order");

namespace
{
// Texts are converted to the file's units through a buffer of this many.
constexpr U32 ChunkSize = 128;

// Hands count units of pText to write in chunks, each converted by convert.
template <class To, class From, class Convert, class Write>
void WriteConverted(const From* pText, U32 count, Convert convert, Write write)
{
    To chunk[ChunkSize];
    while (count > 0)
    {
        const U32 run = std::min(count, ChunkSize);
        for (U32 i = 0; i < run; ++i)
            chunk[i] = convert(pText[i]);
        write(chunk, run);
        pText += run;
        count -= run;
    }
}
} // namespace

template <class Unit>
TextWriterSerializer<Unit>::TextWriterSerializer(MemInterface* allocator)
    : RefSerializer(Writing)
    , m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
{
    SetVersion(CurrentVersion);
    SetDataVersion(ms_DefaultDataVersion);
}

template <class Unit> TextWriterSerializer<Unit>::~TextWriterSerializer()
{
    Close();
}

template <class Unit> Bool TextWriterSerializer<Unit>::Open(const Char* pFileName, U32 mode)
{
    if (!OpenStream(pFileName, mode))
        return false;
    WriteText(TextFormat::FirstHeaderLine);
    WriteText("\n");
    WriteText(TextFormat::VersionPrefix);
    WriteVersion();
    WriteText("\n");
    return !m_Stream.HasFailed();
}

template <class Unit> bool TextWriterSerializer<Unit>::OpenStream(const Char* pFileName, U32 mode)
{
    if (!VIMBLE_VERIFY(pFileName))
        return false;
    m_CloseFailed = false;
    if (!m_Stream.Open(pFileName, mode))
        return false;
    m_Depth = -1;
    m_CurrentTab = 0;
    ClearLabel();
    return true;
}

template <class Unit> void TextWriterSerializer<Unit>::WriteVersion()
{
    char version[TextFormat::VersionTextSize];
    TextFormat::FormatVersion(GetVersion(), GetDataVersion(), version);
    WriteText(version);
}

template <class Unit> void TextWriterSerializer<Unit>::Close()
{
    if (m_Stream.GetFile())
        m_CloseFailed = !m_Stream.Close();
}

// ---- Strings --------------------------------------------------------------------

template <class Unit> void TextWriterSerializer<Unit>::SerializeString(const WChar* pString)
{
    if (VIMBLE_VERIFY(pString))
        WriteWideString(pString, Zar::StringLength(pString));
}

template <class Unit> WChar* TextWriterSerializer<Unit>::SerializeString(WChar* pData, U32 count)
{
    WriteWideString(pData, count);
    return pData;
}

template <class Unit> void TextWriterSerializer<Unit>::SerializeString(const Char* pString)
{
    if (VIMBLE_VERIFY(pString))
        WriteString(pString, Zar::StringLength(pString));
}

template <class Unit> Char* TextWriterSerializer<Unit>::SerializeString(Char* pData, U32 count)
{
    WriteString(pData, count);
    return pData;
}

template <class Unit> void TextWriterSerializer<Unit>::WriteWideString(const WChar* pData, U32 count)
{
    count = MeasureString(pData, count, "Zar::StringLength(pData) <= NbElement");
    BeginValue("Value");
    if (!VIMBLE_VERIFY_MSG(TextFormat::WideTextLength(count) <= 0xFFFFFFFFu, "Wide string too long for its length"))
        count = 0;
    WriteLength(static_cast<U32>(TextFormat::WideTextLength(count)));
    char chunk[ChunkSize];
    U32 used = 0;
    TextFormat::EncodeWideString(pData, count, TextFormat::TextCodeOffset,
                                 [&](char c)
                                 {
                                     chunk[used++] = c;
                                     if (used == ChunkSize)
                                     {
                                         WriteText(chunk, used);
                                         used = 0;
                                     }
                                 });
    WriteText(chunk, used);
    EndValue();
}

template <class Unit> void TextWriterSerializer<Unit>::WriteString(const Char* pData, U32 count)
{
    count = MeasureString(pData, count, "Zar::StringLength(pData) <= NbElement");
    BeginValue("Value");
    WriteLength(count);
    WriteText(pData, count);
    EndValue();
}

template <class Unit>
template <class C>
U32 TextWriterSerializer<Unit>::MeasureString(const C* pData, U32 count, const char* condition)
{
    if (!pData)
    {
        if (count != 0)
            ReportAssert("pData", "", __FILE__, __LINE__, 0);
        return 0;
    }
    U32 length = 0;
    while (length < count && pData[length] != C(0))
        ++length;
    // The character after the count is the terminator of a text that fits.
    if (length == count && pData[count] != C(0))
        ReportAssert(condition, "", __FILE__, __LINE__, 0);
    return length;
}

template <class Unit> void TextWriterSerializer<Unit>::WriteLength(U32 count)
{
    const U8 bytes[4] = {static_cast<U8>(count), static_cast<U8>(count >> 8), static_cast<U8>(count >> 16),
                         static_cast<U8>(count >> 24)};
    m_Stream.WriteBlock(bytes, sizeof bytes);
}

// ---- Values and arrays ------------------------------------------------------------

template <class Unit> template <class T> void TextWriterSerializer<Unit>::WriteValue(T value, const Char* pTypeName)
{
    TextFormat::ValueText text;
    TextFormat::FormatValue(value, text);
    BeginValue(pTypeName);
    WriteText(text.m_Text, text.m_Length);
    EndValue();
}

template <class Unit>
template <class T>
void TextWriterSerializer<Unit>::WriteArray(const T* pData, U32 count, const Char* pTypeName)
{
    BeginArray(pTypeName);
    if (!pData && count != 0)
        ReportAssert("pData", "", __FILE__, __LINE__, 0);
    else if (count == 0)
        ReportAssert("NbElement > 0", "", __FILE__, __LINE__, 0);
    else
        WriteArrayElements(pData, count);
    EndArray();
}

template <class Unit> template <class T> void TextWriterSerializer<Unit>::WriteArrayElements(const T* pData, U32 count)
{
    // Columns are counted in bytes: a 16-bit unit counts 2.
    constexpr U32 UnitWidth = sizeof(Unit);
    const U32 firstColumn = static_cast<U32>(m_CurrentTab);
    U32 column = firstColumn;
    for (U32 i = 0; i < count; ++i)
    {
        TextFormat::ValueText text;
        TextFormat::FormatValue(pData[i], text);
        WriteText(text.m_Text, text.m_Length);
        column += text.m_Length * UnitWidth;
        if (i + 1 == count)
            break;
        WriteText(", ");
        column += 2 * UnitWidth;
        if (column >= TextFormat::WrapColumn)
        {
            WriteText("\n");
            WriteBlanks(firstColumn);
            column = firstColumn;
        }
    }
}

template <class Unit> void TextWriterSerializer<Unit>::SerializeBuffer(void* pData, U32 size)
{
    WriteArray(static_cast<const U8*>(pData), size, "Array");
}

// ---- Labels and objects -------------------------------------------------------------

template <class Unit> void TextWriterSerializer<Unit>::SetLabel(const WChar* pLabel)
{
    ClearLabel();
    if (!pLabel)
        return;
    if (Zar::Find(pLabel, WChar('=')) != nullptr)
    {
        ReportAssert("Zar::Find(pLabel, '=') == 0", "", __FILE__, __LINE__, 0);
        return;
    }
    m_pLabelW = pLabel;
}

template <class Unit> void TextWriterSerializer<Unit>::SetLabel(const Char* pLabel)
{
    ClearLabel();
    if (!pLabel)
        return;
    if (Zar::Find(pLabel, '=') != nullptr)
    {
        ReportAssert("Zar::Find(pLabel, '=') == 0", "", __FILE__, __LINE__, 0);
        return;
    }
    m_pLabelA = pLabel;
}

template <class Unit> void TextWriterSerializer<Unit>::ClearLabel()
{
    m_pLabelA = nullptr;
    m_pLabelW = nullptr;
}

template <class Unit> void TextWriterSerializer<Unit>::BeginObject()
{
    if (m_Depth >= 0)
    {
        m_CurrentTab = GetIndentationWidth();
        WriteIndentation();
        WriteText("[");
        WriteLabel("SubObject");
        WriteText("]\n");
    }
    ClearLabel();
    ++m_Depth;
}

template <class Unit> void TextWriterSerializer<Unit>::EndObject()
{
    if (VIMBLE_VERIFY(m_Depth >= 0))
        --m_Depth;
}

// ---- Layout slots ---------------------------------------------------------------------

template <class Unit> void TextWriterSerializer<Unit>::BeginValue(const Char* pDefaultLabel)
{
    m_CurrentTab = GetIndentationWidth();
    WriteIndentation();
    const U32 labelLength = WriteLabel(pDefaultLabel);
    WriteText(" = ");
    m_CurrentTab += static_cast<S32>(labelLength + 3 * sizeof(Unit));
}

template <class Unit> void TextWriterSerializer<Unit>::EndValue()
{
    WriteText("\n");
}

template <class Unit> void TextWriterSerializer<Unit>::BeginArray(const Char* pDefaultLabel)
{
    BeginValue(pDefaultLabel);
    WriteText("{");
    m_CurrentTab += static_cast<S32>(sizeof(Unit));
}

template <class Unit> void TextWriterSerializer<Unit>::EndArray()
{
    WriteText("}\n");
}

template <class Unit> void TextWriterSerializer<Unit>::WriteIndentation()
{
    if (m_CurrentTab % static_cast<S32>(TextFormat::TabIndentationCharacterSize) != 0)
        ReportAssert("!(m_CurrentTab % TAB_INDENTATION_CHARACTER_SIZE)", "", __FILE__, __LINE__, 0);
    WriteBlanks(static_cast<U32>(std::max(m_CurrentTab, 0)));
}

template <class Unit> U32 TextWriterSerializer<Unit>::WriteLabel(const Char* pDefaultLabel)
{
    VIMBLE_ASSERT(pDefaultLabel);
    U32 length = 0;
    if (m_pLabelW)
    {
        while (length < TextFormat::MaxLabelLength && m_pLabelW[length] != 0)
            ++length;
        WriteWideText(m_pLabelW, length);
    }
    else
    {
        const Char* pLabel = m_pLabelA ? m_pLabelA : (pDefaultLabel ? pDefaultLabel : "");
        while (length < TextFormat::MaxLabelLength && pLabel[length] != 0)
            ++length;
        WriteText(pLabel, length);
    }
    ClearLabel();
    return length;
}

// ---- Units ----------------------------------------------------------------------------

template <class Unit> void TextWriterSerializer<Unit>::WriteText(const char* pText, U32 length)
{
    if constexpr (std::is_same_v<Unit, Char>)
    {
        m_Stream.WriteBlock(pText, length);
    }
    else
    {
        WriteConverted<WChar>(
            pText, length, [](char c) { return static_cast<WChar>(static_cast<U8>(c)); },
            [this](const WChar* pUnits, U32 count) { m_Stream.WriteBlock(pUnits, count * sizeof(WChar)); });
    }
}

template <class Unit> void TextWriterSerializer<Unit>::WriteText(const char* pText)
{
    WriteText(pText, Zar::StringLength(pText));
}

template <class Unit> void TextWriterSerializer<Unit>::WriteWideText(const WChar* pText, U32 length)
{
    if constexpr (std::is_same_v<Unit, WChar>)
    {
        m_Stream.WriteBlock(pText, length * sizeof(WChar));
    }
    else
    {
        WriteConverted<char>(
            pText, length, [](WChar c) { return static_cast<char>(c & 0xFF); },
            [this](const char* pBytes, U32 count) { m_Stream.WriteBlock(pBytes, count); });
    }
}

template <class Unit> void TextWriterSerializer<Unit>::WriteBlanks(U32 count)
{
    if constexpr (std::is_same_v<Unit, Char>)
    {
        m_Stream.Fill(' ', count);
    }
    else
    {
        WChar units[ChunkSize];
        std::fill(units, units + ChunkSize, WChar(' '));
        for (U32 run = 0; count > 0; count -= run)
        {
            run = std::min(count, ChunkSize);
            m_Stream.WriteBlock(units, run * sizeof(WChar));
        }
    }
}

template class TextWriterSerializer<Char>;
template class TextWriterSerializer<WChar>;
template U32 TextWriterSerializer<Char>::MeasureString(const Char*, U32, const char*);
template U32 TextWriterSerializer<Char>::MeasureString(const WChar*, U32, const char*);
template U32 TextWriterSerializer<WChar>::MeasureString(const Char*, U32, const char*);
template U32 TextWriterSerializer<WChar>::MeasureString(const WChar*, U32, const char*);
} // namespace Vimble
