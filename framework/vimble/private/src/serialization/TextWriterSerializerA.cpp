#include "vimble/serialization/TextWriterSerializerA.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/string/StrFormat.h"
#include "vimble/string/Zar.h"
#include "vimble/string/ZarNumber.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace Vimble
{
namespace
{
constexpr U32 ValueTextSize = 128;
constexpr const char* WideStringTag = "Vimble::TextWriterSerializer::WideString";

// The text of one value; returns its length.
U32 FormatValue(bool value, char* pText)
{
    return Zar::StringCopy(pText, value ? "TRUE" : "FALSE");
}

template <class Int>
requires std::is_integral_v<Int> U32 FormatValue(Int value, char* pText)
{
    Zar::ToString(value, pText, ValueTextSize);
    return Zar::StringLength(pText);
}

// Decimal text, then " (BIN=<bits of the value as a double>)" when the text
// does not read back as the same value.
template <class Float> U32 FormatFloat(Float value, U32 precision, char* pText)
{
    Zar::ToString(value, pText, ValueTextSize, precision);
    bool exact = !std::isnan(value) && Zar::StringCompare(pText, "toobig") != 0;
    if (exact)
    {
        Float readBack = 0;
        Zar::FromString(pText, readBack);
        exact = readBack == value;
    }
    if (!exact)
    {
        const F64 wide = static_cast<F64>(value);
        U64 bits = 0;
        std::memcpy(&bits, &wide, sizeof bits);
        char number[32];
        Zar::ToString(bits, number, sizeof number);
        Zar::Concat(pText, " (BIN=", ValueTextSize);
        Zar::Concat(pText, number, ValueTextSize);
        Zar::Concat(pText, ")", ValueTextSize);
    }
    return Zar::StringLength(pText);
}

U32 FormatValue(F32 value, char* pText)
{
    return FormatFloat(value, 6, pText);
}

U32 FormatValue(F64 value, char* pText)
{
    return FormatFloat(value, 8, pText);
}
} // namespace

U32 TextWriterSerializerA::ms_DefaultDataVersion = 0;

TextWriterSerializerA::TextWriterSerializerA(MemInterface* allocator)
    : RefSerializer(Writing)
    , m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
{
    SetVersion(CurrentVersion);
    SetDataVersion(ms_DefaultDataVersion);
}

TextWriterSerializerA::~TextWriterSerializerA()
{
    TextWriterSerializerA::Close();
}

void TextWriterSerializerA::SetDefaultDataVersion(U32 version)
{
    ms_DefaultDataVersion = version;
}

Bool TextWriterSerializerA::Open(const Char* pFileName, U32 mode)
{
    if (!VIMBLE_VERIFY(pFileName))
        return false;
    m_Failed = false;
    if (!m_Stream.Open(pFileName, mode))
        return false;
    m_Depth = -1;
    m_CurrentTab = 0;
    WriteText("// This file has been generated with the VIMBLE Text Serializer\n");
    char version[80];
    Zar::FormatBuffer(version, sizeof version, "%s%d.%d\n", "// Version ", GetVersion(), GetDataVersion());
    WriteText(version);
    return true;
}

void TextWriterSerializerA::Close()
{
    if (IsOpen() && !m_Stream.Close())
        m_Failed = true;
}

void TextWriterSerializerA::WriteText(const char* pText)
{
    WriteText(pText, Zar::StringLength(pText));
}

void TextWriterSerializerA::WriteText(const char* pText, U32 length)
{
    if (length != 0 && m_Stream.WriteBlock(pText, length) != length)
        m_Failed = true;
}

const char* TextWriterSerializerA::GetPendingLabel(char (&buffer)[256]) const
{
    if (m_pLabelA)
        return m_pLabelA;
    if (!m_pLabelW)
        return nullptr;
    U32 length = 0;
    for (; length < sizeof buffer - 1 && m_pLabelW[length] != 0; ++length)
        buffer[length] = static_cast<char>(m_pLabelW[length] & 0xFF);
    buffer[length] = '\0';
    return buffer;
}

void TextWriterSerializerA::ClearLabel()
{
    m_pLabelA = nullptr;
    m_pLabelW = nullptr;
}

void TextWriterSerializerA::SetLabel(const WChar* pLabel)
{
    if (pLabel && Zar::Find(pLabel, static_cast<WChar>('=')) != nullptr)
        ReportAssert("Zar::Find(pLabel, '=') == 0", "", __FILE__, static_cast<U32>(__LINE__), 0);
    m_pLabelW = pLabel;
    m_pLabelA = nullptr;
}

void TextWriterSerializerA::SetLabel(const char* pLabel)
{
    if (pLabel && Zar::Find(pLabel, '=') != nullptr)
        ReportAssert("Zar::Find(pLabel, '=') == 0", "", __FILE__, static_cast<U32>(__LINE__), 0);
    m_pLabelA = pLabel;
    m_pLabelW = nullptr;
}

void TextWriterSerializerA::WriteLabel(const char* pDefaultLabel)
{
    VIMBLE_ASSERT(pDefaultLabel);
    m_CurrentTab = GetIndentationWidth();
    WriteIndentation();
    char buffer[256];
    const char* pLabel = GetPendingLabel(buffer);
    if (!pLabel)
        pLabel = pDefaultLabel ? pDefaultLabel : "";
    WriteText(pLabel);
    WriteText(" = ");
    m_CurrentTab += static_cast<S32>(Zar::StringLength(pLabel)) + 3;
    ClearLabel();
}

void TextWriterSerializerA::EndValue()
{
    WriteText("\n");
}

void TextWriterSerializerA::BeginArray(const char* pDefaultLabel)
{
    WriteLabel(pDefaultLabel);
    WriteText("{");
    m_CurrentTab += 1;
}

void TextWriterSerializerA::EndArray()
{
    WriteText("}\n");
}

void TextWriterSerializerA::WriteIndentation()
{
    VIMBLE_ASSERT(!(m_CurrentTab % TAB_INDENTATION_CHARACTER_SIZE));
    if (m_CurrentTab > 0 && m_Stream.Fill(' ', static_cast<U32>(m_CurrentTab)) != static_cast<U32>(m_CurrentTab))
        m_Failed = true;
}

void TextWriterSerializerA::WriteWideString(const WChar* pData, U32 NbElement)
{
    WriteWideStringWithOffset(pData, NbElement, TextCodeOffset);
}

void TextWriterSerializerA::WriteWideStringWithOffset(const WChar* pData, U32 count, char codeOffset)
{
    const U32 length = pData ? Zar::StringLength(pData) : 0;
    if (length > count)
        ReportAssert("Zar::StringLength(pData) <= NbElement", "", __FILE__, static_cast<U32>(__LINE__), 0);
    // Preview, " {", ceil(16n / 6) code characters, "}".
    const U32 codeLength = (length * 16 + 5) / 6;
    const U32 textSize = length + 2 + codeLength + 1 + 1;
    char* const pText = MemAllocTyped<char>(VIMBLE_MEMOP_ALLOC, textSize, m_pAllocator, this, WideStringTag, "Char",
                                            __LINE__, __FILE__);
    if (!pText)
        return;
    char* pOut = pText;
    for (U32 i = 0; i < length; ++i)
        *pOut++ = static_cast<char>(pData[i] & 0xFF);
    *pOut++ = ' ';
    *pOut++ = '{';
    // The characters' bytes (low, then high) as one bit string, most
    // significant bit of each byte first, in groups of 6.
    U32 bits = 0;
    U32 bitCount = 0;
    for (U32 i = 0; i < length; ++i)
    {
        const U32 character = static_cast<U32>(pData[i]);
        const U8 bytes[2] = {static_cast<U8>(character & 0xFF), static_cast<U8>(character >> 8)};
        for (const U8 byte : bytes)
        {
            bits = (bits << 8) | byte;
            bitCount += 8;
            while (bitCount >= 6)
            {
                bitCount -= 6;
                *pOut++ = static_cast<char>(codeOffset + ((bits >> bitCount) & 0x3F));
            }
        }
    }
    if (bitCount > 0)
        *pOut++ = static_cast<char>(codeOffset + ((bits << (6 - bitCount)) & 0x3F));
    *pOut++ = '}';
    *pOut = '\0';
    WriteString(pText, static_cast<U32>(pOut - pText));
    MemFree(VIMBLE_MEMOP_FREE, pText, __LINE__, __FILE__);
}

void TextWriterSerializerA::WriteString(const char* pData, U32 NbElement)
{
    const U32 length = pData ? Zar::StringLength(pData) : 0;
    if (length > NbElement)
        ReportAssert("Zar::StringLength(pData) <= NbElement", "", __FILE__, static_cast<U32>(__LINE__), 0);
    WriteLabel("Value");
    if (m_Stream.Write32(length) != sizeof(U32))
        m_Failed = true;
    WriteText(pData, length);
    EndValue();
}

void TextWriterSerializerA::SerializeString(const WChar* pString)
{
    WriteWideString(pString, pString ? Zar::StringLength(pString) : 0);
}

WChar* TextWriterSerializerA::SerializeString(WChar* pData, U32 NbElement)
{
    if (!pData && NbElement != 0)
        ReportAssert("pData != 0 || NbElement == 0", "", __FILE__, static_cast<U32>(__LINE__), 0);
    WriteWideString(pData, NbElement);
    return pData;
}

void TextWriterSerializerA::SerializeString(const char* pString)
{
    WriteString(pString, pString ? Zar::StringLength(pString) : 0);
}

char* TextWriterSerializerA::SerializeString(char* pData, U32 NbElement)
{
    if (!pData && NbElement != 0)
        ReportAssert("pData != 0 || NbElement == 0", "", __FILE__, static_cast<U32>(__LINE__), 0);
    WriteString(pData, NbElement);
    return pData;
}

template <class T> void TextWriterSerializerA::WriteValue(T value, const char* pTypeName)
{
    char text[ValueTextSize];
    const U32 length = FormatValue(value, text);
    WriteLabel(pTypeName);
    WriteText(text, length);
    EndValue();
}

template <class T> void TextWriterSerializerA::WriteArrayElements(const T* pData, U32 NbElement)
{
    if (!VIMBLE_VERIFY(pData) || !VIMBLE_VERIFY(NbElement > 0) || !VIMBLE_VERIFY(m_CurrentTab))
        return;
    S32 column = m_CurrentTab;
    for (U32 i = 0; i < NbElement; ++i)
    {
        char text[ValueTextSize];
        const U32 length = FormatValue(pData[i], text);
        WriteText(text, length);
        column += static_cast<S32>(length);
        if (i + 1 == NbElement)
            break;
        WriteText(", ", 2);
        column += 2;
        if (column >= ArrayLineLimit)
        {
            WriteText("\n");
            if (m_CurrentTab > 0 &&
                m_Stream.Fill(' ', static_cast<U32>(m_CurrentTab)) != static_cast<U32>(m_CurrentTab))
                m_Failed = true;
            column = m_CurrentTab;
        }
    }
}

template <class T> void TextWriterSerializerA::WriteArray(const T* pData, U32 NbElement, const char* pArrayName)
{
    BeginArray(pArrayName);
    WriteArrayElements(pData, NbElement);
    EndArray();
}

void TextWriterSerializerA::Serialize(bool& value)
{
    WriteValue(value, "Bool");
}

void TextWriterSerializerA::Serialize(F64& value)
{
    WriteValue(value, "F64");
}

void TextWriterSerializerA::Serialize(F32& value)
{
    WriteValue(value, "F32");
}

void TextWriterSerializerA::Serialize(S64& value)
{
    WriteValue(value, "S64");
}

void TextWriterSerializerA::Serialize(U64& value)
{
    WriteValue(value, "U64");
}

void TextWriterSerializerA::Serialize(S32& value)
{
    WriteValue(value, "S32");
}

void TextWriterSerializerA::Serialize(U32& value)
{
    WriteValue(value, "U32");
}

void TextWriterSerializerA::Serialize(S16& value)
{
    WriteValue(value, "S16");
}

void TextWriterSerializerA::Serialize(U16& value)
{
    WriteValue(value, "U16");
}

void TextWriterSerializerA::Serialize(S8& value)
{
    WriteValue(value, "S8");
}

void TextWriterSerializerA::Serialize(U8& value)
{
    WriteValue(value, "U8");
}

void TextWriterSerializerA::SerializeArray(bool* pData, U32 NbElement)
{
    WriteArray(pData, NbElement, "Bool_Array");
}

void TextWriterSerializerA::SerializeArray(F64* pData, U32 NbElement)
{
    WriteArray(pData, NbElement, "F64_Array");
}

void TextWriterSerializerA::SerializeArray(F32* pData, U32 NbElement)
{
    WriteArray(pData, NbElement, "F32_Array");
}

void TextWriterSerializerA::SerializeArray(S64* pData, U32 NbElement)
{
    WriteArray(pData, NbElement, "S64_Array");
}

void TextWriterSerializerA::SerializeArray(U64* pData, U32 NbElement)
{
    WriteArray(pData, NbElement, "U64_Array");
}

void TextWriterSerializerA::SerializeArray(S32* pData, U32 NbElement)
{
    WriteArray(pData, NbElement, "S32_Array");
}

void TextWriterSerializerA::SerializeArray(U32* pData, U32 NbElement)
{
    WriteArray(pData, NbElement, "U32_Array");
}

void TextWriterSerializerA::SerializeArray(S16* pData, U32 NbElement)
{
    WriteArray(pData, NbElement, "S16_Array");
}

void TextWriterSerializerA::SerializeArray(U16* pData, U32 NbElement)
{
    WriteArray(pData, NbElement, "U16_Array");
}

void TextWriterSerializerA::SerializeArray(S8* pData, U32 NbElement)
{
    WriteArray(pData, NbElement, "S8_Array");
}

void TextWriterSerializerA::SerializeArray(U8* pData, U32 NbElement)
{
    WriteArray(pData, NbElement, "U8_Array");
}

void TextWriterSerializerA::SerializeBuffer(void* pData, U32 size)
{
    WriteArray(static_cast<const U8*>(pData), size, "Array");
}

void TextWriterSerializerA::BeginObject()
{
    if (m_Depth != -1)
    {
        m_CurrentTab = GetIndentationWidth();
        WriteIndentation();
        char buffer[256];
        const char* const pLabel = GetPendingLabel(buffer);
        WriteText("[");
        WriteText(pLabel ? pLabel : "SubObject");
        WriteText("]\n");
    }
    ClearLabel();
    ++m_Depth;
}

void TextWriterSerializerA::EndObject()
{
    if (m_Depth >= 0)
        --m_Depth;
}

MemInterface* TextWriterSerializerA::GetAllocator() const
{
    return m_pAllocator;
}
} // namespace Vimble
