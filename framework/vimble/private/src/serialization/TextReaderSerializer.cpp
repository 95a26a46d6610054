#include "vimble/serialization/TextReaderSerializer.h"

#include "serialization/TextFormat.h"
#include "vimble/core/Assert.h"
#include "vimble/core/Error.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/string/Zar.h"

#include <algorithm>

namespace Vimble
{
namespace
{
// Reported when a stored text is longer than the buffer it is read into.
constexpr const char* StringTooLong = "CumulativeSize <= NbMaxElement";

template <class C> bool IsLineEnd(C c)
{
    return c == C('\n') || c == C('\r');
}

template <class C> bool StartsWith(const C* p, const C* pEnd, const char* text)
{
    for (; *text != 0; ++text, ++p)
    {
        if (p == pEnd || *p != C(static_cast<U8>(*text)))
            return false;
    }
    return true;
}
} // namespace

template <class Unit>
TextReaderSerializer<Unit>::TextReaderSerializer(MemInterface* allocator)
    : RefSerializer(Reading)
    , m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
{
}

template <class Unit> TextReaderSerializer<Unit>::~TextReaderSerializer()
{
    Close();
}

template <class Unit> Bool TextReaderSerializer<Unit>::Open(const Char* pFileName, U32 /*mode*/)
{
    if (!VIMBLE_VERIFY(pFileName))
        return false;
    m_Depth = -1;
    m_Failed = false;
    m_HasPeekedUnit = false;
    m_Length = 0;
    m_InputBuffer[0] = 0;
    if (!m_Stream.Open(pFileName))
        return false;

    ReadLine(); // the first line is not checked
    ReadLine();
    const Unit* const pEnd = m_InputBuffer + m_Length;
    const Unit* const pDigits = m_InputBuffer + Zar::StringLength(TextFormat::VersionPrefix);
    if (!StartsWith(static_cast<const Unit*>(m_InputBuffer), pEnd, TextFormat::VersionPrefix))
    {
        Error::Set(Error::Corrupted);
        return false;
    }
    const Unit* const pDot = std::find(pDigits, pEnd, Unit('.'));
    const bool digits = pDot != pEnd && pDot != pDigits &&
                        std::all_of(pDigits, pDot, [](Unit c) { return c >= Unit('0') && c <= Unit('9'); });
    U32 dataVersion = 0;
    if (!digits || !TextFormat::ParseValue(pDot + 1, pEnd, dataVersion, TextFormat::BoolRule::TrueUnlessFalse))
    {
        Error::Set(Error::Corrupted);
        return false;
    }
    // Digits beyond 32 bits are a newer format too.
    U32 version = 0;
    if (!TextFormat::ParseValue(pDigits, pDot, version, TextFormat::BoolRule::TrueUnlessFalse) ||
        version > CurrentVersion)
    {
        Error::Set(Error::WrongVersion);
        return false;
    }
    SetVersion(static_cast<U8>(version));
    SetDataVersion(dataVersion);
    return true;
}

template <class Unit> void TextReaderSerializer<Unit>::Close()
{
    m_Stream.Close();
}

// ---- Units and lines ------------------------------------------------------------------

template <class Unit> bool TextReaderSerializer<Unit>::ReadUnit(Unit& unit)
{
    if (m_HasPeekedUnit)
    {
        m_HasPeekedUnit = false;
        unit = m_PeekedUnit;
        return true;
    }
    if constexpr (std::is_same_v<Unit, Char>)
    {
        U8 byte = 0;
        if (m_Stream.Read8(byte) != 1)
            return false;
        unit = static_cast<Char>(byte);
    }
    else
    {
        // An odd byte at the end is no unit.
        if (m_Stream.Read16(unit) != sizeof(WChar))
            return false;
    }
    return true;
}

template <class Unit> bool TextReaderSerializer<Unit>::PeekUnit(Unit& unit)
{
    if (!m_HasPeekedUnit && !ReadUnit(m_PeekedUnit))
        return false;
    m_HasPeekedUnit = true;
    unit = m_PeekedUnit;
    return true;
}

template <class Unit> void TextReaderSerializer<Unit>::SkipBlankUnits()
{
    Unit unit = 0;
    while (PeekUnit(unit) && TextFormat::IsBlank(unit))
        m_HasPeekedUnit = false;
}

template <class Unit> void TextReaderSerializer<Unit>::SkipRestOfLine()
{
    Unit unit = 0;
    while (ReadUnit(unit) && !IsLineEnd(unit))
    {
    }
}

template <class Unit> void TextReaderSerializer<Unit>::ReadLine()
{
    m_Length = 0;
    SkipBlankUnits();
    Unit unit = 0;
    while (ReadUnit(unit) && !IsLineEnd(unit))
    {
        if (m_Length == LineCapacity - 1)
        {
            // Not a line of this format: pass over all of it.
            SetFailed();
            SkipRestOfLine();
            break;
        }
        m_InputBuffer[m_Length++] = unit;
    }
    m_InputBuffer[m_Length] = 0;
}

template <class Unit> bool TextReaderSerializer<Unit>::ReadValueLine(const Unit*& pBegin, const Unit*& pEnd)
{
    ReadLine();
    pEnd = m_InputBuffer + m_Length;
    // The label is whatever comes before the first '='.
    const Unit* p = std::find(static_cast<const Unit*>(m_InputBuffer), pEnd, Unit('='));
    const bool found = p != pEnd;
    while (p < pEnd && *p == Unit('='))
        ++p;
    while (p < pEnd && *p == Unit(' '))
        ++p;
    pBegin = p;
    return found;
}

// ---- Values and arrays ----------------------------------------------------------------

template <class Unit> template <class T> void TextReaderSerializer<Unit>::ReadScalar(T& value)
{
    const Unit* pBegin = nullptr;
    const Unit* pEnd = nullptr;
    const bool found = ReadValueLine(pBegin, pEnd);
    if (!TextFormat::ParseValue(pBegin, pEnd, value, TextFormat::BoolRule::TrueUnlessFalse) || !found)
        SetFailed();
}

template <class Unit> template <class T> void TextReaderSerializer<Unit>::ReadArray(T* pData, U32 count)
{
    if (!pData && count != 0)
        ReportAssert("pData", "", __FILE__, __LINE__, 0);
    const Unit* pCursor = nullptr;
    const Unit* pEnd = nullptr;
    bool closed = false;
    bool shaped = ReadValueLine(pCursor, pEnd) && TextFormat::OpenArray(pCursor, pEnd);
    U32 read = 0;
    if (shaped)
    {
        for (; read < count; ++read)
        {
            const Unit* pElement = nullptr;
            const Unit* pElementEnd = nullptr;
            if (!NextElementAcrossLines(pCursor, pEnd, pElement, pElementEnd, closed))
                break;
            T value{};
            if (!TextFormat::ParseValue(pElement, pElementEnd, value, TextFormat::BoolRule::TrueUnlessFalse))
                SetFailed();
            if (pData)
                pData[read] = value;
        }
        bool extra = false;
        if (read == count)
            closed = SkipToArrayEnd(pCursor, pEnd, extra);
        shaped = closed && !extra;
    }
    if (read < count || !shaped)
        SetFailed();
    if (pData)
        std::fill(pData + read, pData + count, T{});
}

template <class Unit>
bool TextReaderSerializer<Unit>::NextElementAcrossLines(const Unit*& pCursor, const Unit*& pEnd, const Unit*& pBegin,
                                                        const Unit*& pElementEnd, bool& closed)
{
    for (;;)
    {
        switch (TextFormat::NextElement(pCursor, pEnd, pBegin, pElementEnd))
        {
        case TextFormat::ElementScan::Element:
            return true;
        case TextFormat::ElementScan::Closed:
            closed = true;
            return false;
        case TextFormat::ElementScan::EndOfText:
            break;
        }
        if (!TextFormat::EndsInsideArray(static_cast<const Unit*>(m_InputBuffer), pEnd))
            return false;
        ReadLine();
        pCursor = m_InputBuffer;
        pEnd = m_InputBuffer + m_Length;
        if (m_Length == 0)
            return false;
    }
}

template <class Unit>
bool TextReaderSerializer<Unit>::SkipToArrayEnd(const Unit* pCursor, const Unit* pEnd, bool& extra)
{
    bool closed = false;
    const Unit* pElement = nullptr;
    const Unit* pElementEnd = nullptr;
    while (NextElementAcrossLines(pCursor, pEnd, pElement, pElementEnd, closed))
        extra = true;
    return closed;
}

// ---- Objects ----------------------------------------------------------------------------

template <class Unit> void TextReaderSerializer<Unit>::BeginObject()
{
    if (m_Depth >= 0)
    {
        SkipBlankUnits();
        Unit first = 0;
        if (!PeekUnit(first))
        {
            SetFailed(); // the data has ended
        }
        else if (first != Unit('['))
        {
            // A value line: left for the members.
            ReportAssert("Zar::Find(m_InputBuffer, ('[')) != 0 && Zar::Find(m_InputBuffer, (']')) != 0", "", __FILE__,
                         __LINE__, 0);
            SetFailed();
        }
        else
        {
            ReadLine();
            if (Zar::Find(m_InputBuffer, Unit(']')) == nullptr)
            {
                ReportAssert("Zar::Find(m_InputBuffer, ('[')) != 0 && Zar::Find(m_InputBuffer, (']')) != 0", "",
                             __FILE__, __LINE__, 0);
                SetFailed();
            }
        }
    }
    ++m_Depth;
}

template <class Unit> void TextReaderSerializer<Unit>::EndObject()
{
    if (VIMBLE_VERIFY(m_Depth >= 0))
        --m_Depth;
}

// ---- Strings ------------------------------------------------------------------------------

template <class Unit> void TextReaderSerializer<Unit>::SerializeString(const WChar* /*pString*/)
{
    VIMBLE_FREE(ReadWideString(nullptr, NoLimit));
}

template <class Unit> void TextReaderSerializer<Unit>::SerializeString(const Char* /*pString*/)
{
    VIMBLE_FREE(ReadString(nullptr, NoLimit));
}

template <class Unit> Char* TextReaderSerializer<Unit>::ReadString(Char* pData, U32 maxCount)
{
    U32 length = 0;
    return ReadStoredString(pData, maxCount, length);
}

template <class Unit> WChar* TextReaderSerializer<Unit>::ReadWideString(WChar* pData, U32 maxCount)
{
    U32 length = 0;
    Char* const pText = ReadStoredString(nullptr, NoLimit, length);
    WChar* const pResult = DecodeWideText(pText ? pText : "", length, TextFormat::TextCodeOffset, pData, maxCount);
    VIMBLE_FREE(pText);
    return pResult;
}

template <class Unit> bool TextReaderSerializer<Unit>::ReadStringHead(U32& length)
{
    length = 0;
    SkipBlankUnits();
    Unit unit = 0;
    for (U32 labelLength = 0;; ++labelLength)
    {
        if (!ReadUnit(unit) || IsLineEnd(unit))
            return false;
        if (unit == Unit('='))
            break;
        if (labelLength == LineCapacity - 1)
        {
            SkipRestOfLine();
            return false;
        }
    }
    if (!ReadUnit(unit) || unit != Unit(' '))
    {
        if (!IsLineEnd(unit))
            SkipRestOfLine();
        return false;
    }
    // The length: four raw bytes, two units in the 16-bit form.
    for (U32 shift = 0; shift < 32; shift += 8 * sizeof(Unit))
    {
        if (!ReadUnit(unit))
            return false;
        length |= static_cast<U32>(static_cast<std::make_unsigned_t<Unit>>(unit)) << shift;
    }
    return true;
}

template <class Unit> Char* TextReaderSerializer<Unit>::ReadStoredString(Char* pData, U32 maxCount, U32& length)
{
    U32 stored = 0;
    const bool found = ReadStringHead(length);
    if (!found)
    {
        SetFailed();
        length = 0;
    }
    U32 capacity = pData ? maxCount : std::min(FirstStringCapacity, maxCount);
    Char* pText = pData ? pData : AllocateText<Char>(capacity);
    U32 read = 0;
    Unit unit = 0;
    for (; read < length && ReadUnit(unit); ++read)
    {
        if (stored == capacity && !pData && capacity < maxCount && pText)
        {
            const U32 grown = static_cast<U32>(std::min<U64>(U64{capacity} * 2, maxCount));
            if (Char* const pGrown = MemReallocTyped(pText, grown + 1, m_pAllocator, __LINE__, __FILE__))
            {
                pText = pGrown;
                capacity = grown;
            }
        }
        if (stored < capacity && pText)
            pText[stored++] = static_cast<Char>(unit); // the 16-bit form keeps the low byte
    }
    if (read < length)
        SetFailed(); // the data ended inside the string
    else if (found)
        EndStringLine();
    if (stored < read && pText)
        ReportAssert(StringTooLong, "", __FILE__, __LINE__, 0);
    if (pText)
        pText[stored] = 0;
    length = stored;
    return pText;
}

template <class Unit> void TextReaderSerializer<Unit>::EndStringLine()
{
    Unit unit = 0;
    if (!ReadUnit(unit))
        return;
    if (unit == Unit('\r'))
    {
        if (PeekUnit(unit) && unit == Unit('\n'))
            m_HasPeekedUnit = false;
        return;
    }
    if (unit != Unit('\n'))
    {
        // The line holds more than the stored length says.
        SetFailed();
        SkipRestOfLine();
    }
}

template <class Unit> template <class C> C* TextReaderSerializer<Unit>::AllocateText(U32 count)
{
    if (count == NoLimit)
        return nullptr;
    return MemAllocTyped<C>(VIMBLE_MEMOP_ALLOC, count + 1, m_pAllocator, nullptr, StringTag, "T", __LINE__, __FILE__);
}

template <class Unit>
template <class C>
WChar* TextReaderSerializer<Unit>::DecodeWideText(const C* pText, U32 length, U8 codeOffset, WChar* pData, U32 maxCount)
{
    U32 codeBegin = 0;
    U32 codeLength = 0;
    bool hasBlank = false;
    if (!TextFormat::FindWideCode(pText, length, codeBegin, codeLength, hasBlank))
    {
        if (length > 0 && !hasBlank)
            ReportAssert("*p == ' '", "", __FILE__, __LINE__, 0);
        SetFailed();
        codeLength = 0;
    }
    const U32 stored = TextFormat::WideCountOfCode(codeLength);
    const U32 count = std::min(stored, maxCount);
    WChar* const pResult = pData ? pData : AllocateText<WChar>(count);
    if (!pResult)
        return nullptr;
    if (count < stored)
        ReportAssert(StringTooLong, "", __FILE__, __LINE__, 0);
    TextFormat::DecodeWideString(pText + codeBegin, count, codeOffset, pResult);
    pResult[count] = 0;
    return pResult;
}

template class TextReaderSerializer<Char>;
template class TextReaderSerializer<WChar>;
template WChar* TextReaderSerializer<Char>::DecodeWideText(const Char*, U32, U8, WChar*, U32);
template WChar* TextReaderSerializer<WChar>::DecodeWideText(const WChar*, U32, U8, WChar*, U32);
template Char* TextReaderSerializer<Char>::AllocateText(U32);
template Char* TextReaderSerializer<WChar>::AllocateText(U32);
template WChar* TextReaderSerializer<Char>::AllocateText(U32);
template WChar* TextReaderSerializer<WChar>::AllocateText(U32);
} // namespace Vimble
