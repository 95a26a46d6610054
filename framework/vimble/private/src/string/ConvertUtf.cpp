#include "vimble/string/ConvertUtf.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Endian.h"

#include <cstring>

namespace Vimble
{
namespace
{
constexpr U32 ReplacementCharacter = 0xFFFD;
constexpr U32 MaxLegalUtf32 = 0x10FFFF;
constexpr U32 MaxBmp = 0xFFFF;
constexpr U32 HighSurrogateStart = 0xD800;
constexpr U32 LowSurrogateStart = 0xDC00;
constexpr U32 SurrogateEnd = 0xDFFF;

bool IsHighSurrogate(U32 unit)
{
    return unit >= HighSurrogateStart && unit < LowSurrogateStart;
}
bool IsLowSurrogate(U32 unit)
{
    return unit >= LowSurrogateStart && unit <= SurrogateEnd;
}
bool IsContinuation(U8 byte)
{
    return (byte & 0xC0) == 0x80;
}

// Sources are read through copies of their bytes: the text of a file buffer
// need not be aligned for its units.
template <class Unit> Unit LoadUnit(const U8* bytes)
{
    Unit unit;
    std::memcpy(&unit, bytes, sizeof unit);
    return unit;
}

// One character read from a source: its code point and the source units it
// took, or why there is none (then length is the size of the ill-formed part).
struct Decoded
{
    enum Status
    {
        Ok,
        Truncated,
        Illegal
    };
    Status status;
    U32 codePoint;
    U32 length;
};

// Well-formed UTF-8 after the Unicode standard's table: the second byte's
// range depends on the lead (no overlong forms, surrogates or values above
// U+10FFFF); an ill-formed sequence's length is its longest valid prefix.
Decoded DecodeUtf8(const U8* source, U32 available)
{
    const U8 lead = source[0];
    if (lead < 0x80)
        return {Decoded::Ok, lead, 1};
    U32 length = 0;
    U32 value = 0;
    U8 low = 0x80;
    U8 high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        value = lead & 0x1Fu;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        value = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        value = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    }
    else
        return {Decoded::Illegal, 0, 1};

    for (U32 i = 1; i < length; ++i)
    {
        if (i >= available)
            return {Decoded::Truncated, 0, i};
        const U8 next = source[i];
        if (next < low || next > high)
            return {Decoded::Illegal, 0, i};
        value = (value << 6) | (next & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {Decoded::Ok, value, length};
}

// Readers walk a source by byte position; Peek reads the character at the
// position (AtEnd must be false), Advance moves past length units.
class Utf8Reader
{
public:
    Utf8Reader(const U8* begin, const U8* end)
        : m_pPosition(begin)
        , m_pEnd(end)
    {
    }
    bool AtEnd() const { return m_pPosition >= m_pEnd; }
    Decoded Peek() const { return DecodeUtf8(m_pPosition, static_cast<U32>(m_pEnd - m_pPosition)); }
    void Advance(U32 length) { m_pPosition += length; }
    const U8* Position() const { return m_pPosition; }

private:
    const U8* m_pPosition;
    const U8* m_pEnd;
};

class Utf16Reader
{
public:
    Utf16Reader(const U8* begin, const U8* end)
        : m_pPosition(begin)
        , m_pEnd(end)
    {
    }
    bool AtEnd() const { return m_pEnd - m_pPosition < 2; }
    Decoded Peek() const
    {
        const U32 unit = LoadUnit<WChar>(m_pPosition);
        if (IsLowSurrogate(unit))
            return {Decoded::Illegal, 0, 1};
        if (!IsHighSurrogate(unit))
            return {Decoded::Ok, unit, 1};
        if (m_pEnd - m_pPosition < 4)
            return {Decoded::Truncated, 0, 1};
        const U32 next = LoadUnit<WChar>(m_pPosition + 2);
        if (!IsLowSurrogate(next))
            return {Decoded::Illegal, 0, 1};
        return {Decoded::Ok, 0x10000 + ((unit - HighSurrogateStart) << 10) + (next - LowSurrogateStart), 2};
    }
    void Advance(U32 length) { m_pPosition += 2 * length; }
    const U8* Position() const { return m_pPosition; }

private:
    const U8* m_pPosition;
    const U8* m_pEnd;
};

class Utf32Reader
{
public:
    Utf32Reader(const U8* begin, const U8* end)
        : m_pPosition(begin)
        , m_pEnd(end)
    {
    }
    bool AtEnd() const { return m_pEnd - m_pPosition < 4; }
    Decoded Peek() const
    {
        const U32 value = LoadUnit<U32>(m_pPosition);
        if (value > MaxLegalUtf32 || (value >= HighSurrogateStart && value <= SurrogateEnd))
            return {Decoded::Illegal, 0, 1};
        return {Decoded::Ok, value, 1};
    }
    void Advance(U32 length) { m_pPosition += 4 * length; }
    const U8* Position() const { return m_pPosition; }

private:
    const U8* m_pPosition;
    const U8* m_pEnd;
};

// Writers put one whole character or nothing: Put is false when it does not fit.
class Utf8Writer
{
public:
    Utf8Writer(U8* begin, U8* end)
        : m_pPosition(begin)
        , m_pEnd(end)
    {
    }
    bool Put(U32 codePoint)
    {
        const U32 length = codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
        if (m_pEnd - m_pPosition < static_cast<std::ptrdiff_t>(length))
            return false;
        static constexpr U8 LeadMarks[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
        for (U32 i = length - 1; i > 0; --i)
        {
            m_pPosition[i] = static_cast<U8>(0x80 | (codePoint & 0x3F));
            codePoint >>= 6;
        }
        m_pPosition[0] = static_cast<U8>(LeadMarks[length] | codePoint);
        m_pPosition += length;
        return true;
    }
    U8* Position() const { return m_pPosition; }

private:
    U8* m_pPosition;
    U8* m_pEnd;
};

class Utf16Writer
{
public:
    Utf16Writer(WChar* begin, WChar* end)
        : m_pPosition(begin)
        , m_pEnd(end)
    {
    }
    bool Put(U32 codePoint)
    {
        const std::ptrdiff_t room = m_pEnd - m_pPosition;
        if (codePoint <= MaxBmp)
        {
            if (room < 1)
                return false;
            *m_pPosition++ = static_cast<WChar>(codePoint);
            return true;
        }
        if (room < 2)
            return false;
        codePoint -= 0x10000;
        *m_pPosition++ = static_cast<WChar>(HighSurrogateStart + (codePoint >> 10));
        *m_pPosition++ = static_cast<WChar>(LowSurrogateStart + (codePoint & 0x3FF));
        return true;
    }
    WChar* Position() const { return m_pPosition; }

private:
    WChar* m_pPosition;
    WChar* m_pEnd;
};

class Utf32Writer
{
public:
    Utf32Writer(U32* begin, U32* end)
        : m_pPosition(begin)
        , m_pEnd(end)
    {
    }
    bool Put(U32 codePoint)
    {
        if (m_pPosition >= m_pEnd)
            return false;
        *m_pPosition++ = codePoint;
        return true;
    }
    U32* Position() const { return m_pPosition; }

private:
    U32* m_pPosition;
    U32* m_pEnd;
};

template <class Reader, class Writer> ConversionResult Convert(Reader& reader, Writer& writer, ConversionFlags flags)
{
    while (!reader.AtEnd())
    {
        const Decoded decoded = reader.Peek();
        U32 codePoint = decoded.codePoint;
        if (decoded.status == Decoded::Truncated)
            return ConversionResult::SourceExhausted;
        if (decoded.status == Decoded::Illegal)
        {
            if (flags == ConversionFlags::StrictConversion)
                return ConversionResult::SourceIllegal;
            codePoint = ReplacementCharacter;
        }
        if (!writer.Put(codePoint))
            return ConversionResult::TargetExhausted;
        reader.Advance(decoded.length);
    }
    return ConversionResult::ConversionOk;
}

// The typed reference interface over the byte readers.
template <class Reader, class Writer, class SourceUnit, class TargetUnit>
ConversionResult ConvertTyped(const SourceUnit** sourceStart, const SourceUnit* sourceEnd, TargetUnit** targetStart,
                              TargetUnit* targetEnd, ConversionFlags flags)
{
    Reader reader(reinterpret_cast<const U8*>(*sourceStart), reinterpret_cast<const U8*>(sourceEnd));
    Writer writer(*targetStart, targetEnd);
    const ConversionResult result = Convert(reader, writer, flags);
    *sourceStart = reinterpret_cast<const SourceUnit*>(reader.Position());
    *targetStart = writer.Position();
    return result;
}

// Lenient conversion of a whole source into [target, targetEnd); answers the
// units written.
template <class Reader, class Writer, class TargetUnit>
U32 ConvertLenient(const void* source, U32 sourceBytes, TargetUnit* target, TargetUnit* targetEnd)
{
    const U8* const begin = static_cast<const U8*>(source);
    Reader reader(begin, begin + sourceBytes);
    Writer writer(target, targetEnd);
    Convert(reader, writer, ConversionFlags::LenientConversion);
    return static_cast<U32>(writer.Position() - target);
}

template <class Value> void SwapEach(U8* data, U32 count)
{
    for (U32 i = 0; i < count; ++i, data += sizeof(Value))
    {
        Value value = LoadUnit<Value>(data);
        if constexpr (sizeof(Value) == 2)
            Endian::Swap16(value);
        else
            Endian::Swap32(value);
        std::memcpy(data, &value, sizeof value);
    }
}
} // namespace

ConversionResult ConvertUtf32ToUtf16(const U32** sourceStart, const U32* sourceEnd, WChar** targetStart,
                                     WChar* targetEnd, ConversionFlags flags)
{
    return ConvertTyped<Utf32Reader, Utf16Writer>(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

ConversionResult ConvertUtf16ToUtf32(const WChar** sourceStart, const WChar* sourceEnd, U32** targetStart,
                                     U32* targetEnd, ConversionFlags flags)
{
    return ConvertTyped<Utf16Reader, Utf32Writer>(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

ConversionResult ConvertUtf16ToUtf8(const WChar** sourceStart, const WChar* sourceEnd, U8** targetStart, U8* targetEnd,
                                    ConversionFlags flags)
{
    return ConvertTyped<Utf16Reader, Utf8Writer>(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

ConversionResult ConvertUtf8ToUtf16(const U8** sourceStart, const U8* sourceEnd, WChar** targetStart, WChar* targetEnd,
                                    ConversionFlags flags)
{
    return ConvertTyped<Utf8Reader, Utf16Writer>(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

ConversionResult ConvertUtf32ToUtf8(const U32** sourceStart, const U32* sourceEnd, U8** targetStart, U8* targetEnd,
                                    ConversionFlags flags)
{
    return ConvertTyped<Utf32Reader, Utf8Writer>(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

ConversionResult ConvertUtf8ToUtf32(const U8** sourceStart, const U8* sourceEnd, U32** targetStart, U32* targetEnd,
                                    ConversionFlags flags)
{
    return ConvertTyped<Utf8Reader, Utf32Writer>(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

bool IsLegalUtf8Sequence(const U8* source, const U8* sourceEnd)
{
    if (!source || source >= sourceEnd)
        return false;
    return DecodeUtf8(source, static_cast<U32>(sourceEnd - source)).status == Decoded::Ok;
}

TextEncoding DetectEncoding(const void* buffer, U32 bufferSize, U32* bomLength)
{
    VIMBLE_ASSERT(buffer && bufferSize >= 4);
    if (!buffer || bufferSize < 4)
        return TextEncoding::None;

    struct Mark
    {
        U8 bytes[4];
        U32 length;
        TextEncoding encoding;
    };
    // In this order: the UTF-32 little-endian mark begins with the UTF-16 one.
    static constexpr Mark Marks[] = {
        {{0xFF, 0xFE, 0x00, 0x00}, 4, TextEncoding::Utf32LE},
        {{0x00, 0x00, 0xFE, 0xFF}, 4, TextEncoding::Utf32BE},
        {{0xFF, 0xFE}, 2, TextEncoding::Utf16LE},
        {{0xFE, 0xFF}, 2, TextEncoding::Utf16BE},
        {{0xEF, 0xBB, 0xBF}, 3, TextEncoding::Utf8},
    };
    TextEncoding encoding = TextEncoding::None;
    U32 length = 0;
    for (const Mark& mark : Marks)
    {
        if (std::memcmp(buffer, mark.bytes, mark.length) == 0)
        {
            encoding = mark.encoding;
            length = mark.length;
            break;
        }
    }
    if (bomLength)
        *bomLength = length;
    return encoding;
}

void SwapToNative(void* data, U32 byteCount, TextEncoding encoding)
{
    if (!data)
        return;
    if (encoding == TextEncoding::Utf16BE)
        SwapEach<U16>(static_cast<U8*>(data), byteCount / 2);
    else if (encoding == TextEncoding::Utf32BE)
        SwapEach<U32>(static_cast<U8*>(data), byteCount / 4);
}

U32 ConvertUtf8ToLatin1InPlace(char* text, U32 length)
{
    if (!text)
        return 0;
    U8* const bytes = reinterpret_cast<U8*>(text);
    U32 read = 0;
    U32 written = 0;
    while (read < length)
    {
        const U8 lead = bytes[read];
        if (lead < 0x80)
        {
            bytes[written++] = lead;
            ++read;
            continue;
        }
        if (lead < 0xC0)
        {
            bytes[written++] = '?';
            ++read;
            continue;
        }
        if (lead <= 0xC3 && read + 1 == length)
            break;
        const bool followed = read + 1 < length && IsContinuation(bytes[read + 1]);
        if (lead >= 0xC2 && lead <= 0xC3 && followed)
        {
            bytes[written++] = static_cast<U8>((lead << 6) | (bytes[read + 1] & 0x3F));
            read += 2;
            continue;
        }
        // Any other lead, overlong C0 and C1 included: one "?" for the lead
        // and the continuation bytes its sequence may have.
        const U32 sequenceLength = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        bytes[written++] = '?';
        ++read;
        for (U32 i = 1; i < sequenceLength && read < length && IsContinuation(bytes[read]); ++i)
            ++read;
    }
    return written;
}

U32 ConvertToNarrow(const void* source, U32 sourceBytes, TextEncoding encoding, char* target, U32 targetSize)
{
    if (!target || targetSize == 0)
        return 0;
    if (!source)
        sourceBytes = 0;
    U8* const utf8 = reinterpret_cast<U8*>(target);
    U8* const utf8End = utf8 + (targetSize - 1);
    U32 utf8Length = 0;
    switch (encoding)
    {
    case TextEncoding::Utf8:
        utf8Length = sourceBytes < targetSize - 1 ? sourceBytes : targetSize - 1;
        if (utf8Length != 0)
            std::memcpy(utf8, source, utf8Length);
        break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        utf8Length = ConvertLenient<Utf16Reader, Utf8Writer>(source, sourceBytes, utf8, utf8End);
        break;
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE:
        utf8Length = ConvertLenient<Utf32Reader, Utf8Writer>(source, sourceBytes, utf8, utf8End);
        break;
    default:
        break;
    }
    const U32 count = ConvertUtf8ToLatin1InPlace(target, utf8Length);
    target[count] = 0;
    return count;
}

U32 ConvertToWide(const void* source, U32 sourceBytes, TextEncoding encoding, WChar* target, U32 targetBytes)
{
    const U32 capacity = targetBytes / 2;
    if (!target || capacity == 0)
        return 0;
    if (!source)
        sourceBytes = 0;
    WChar* const targetEnd = target + (capacity - 1);
    U32 count = 0;
    switch (encoding)
    {
    case TextEncoding::Utf8:
        count = ConvertLenient<Utf8Reader, Utf16Writer>(source, sourceBytes, target, targetEnd);
        break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        count = sourceBytes / 2 < capacity - 1 ? sourceBytes / 2 : capacity - 1;
        if (count != 0)
            std::memcpy(target, source, count * sizeof(WChar));
        break;
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE:
        count = ConvertLenient<Utf32Reader, Utf16Writer>(source, sourceBytes, target, targetEnd);
        break;
    default:
        break;
    }
    target[count] = 0;
    return count;
}
} // namespace Vimble
