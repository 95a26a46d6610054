#include "vimble/xml/VimbleXmlReader.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Console.h"
#include "vimble/core/SingletonGuard.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/string/ConvertUtf.h"

#include <cstring>

namespace Vimble
{
namespace
{
constexpr const char* SourceFile = "framework/vimble/private/src/xml/VimbleXmlReader.cpp";
// Bytes of each chunk kept free behind the text.
constexpr U32 SpareBytes = 4;

U8* AllocateBuffer(U32 size, const void* parent, const char* objectType)
{
    return MemAllocTyped<U8>(VIMBLE_MEMOP_ALLOC, size, MemDefaultAllocator::GetInstance(), parent,
                             VimbleXmlReader<char>::BufferTag, objectType, __LINE__, SourceFile);
}

void FreeBuffer(U8* buffer)
{
    MemFree(VIMBLE_MEMOP_FREE, buffer, __LINE__, SourceFile);
}

bool IsContinuation(U8 byte)
{
    return (byte & 0xC0) == 0x80;
}

// Bytes at the end of a UTF-8 text that begin a sequence the text cuts.
U32 CutUtf8Sequence(const U8* text, U32 length)
{
    for (U32 back = 1; back <= 4 && back <= length; ++back)
    {
        const U8 byte = text[length - back];
        if (IsContinuation(byte))
            continue;
        const U32 needed = byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        return back < needed ? back : 0;
    }
    return 0;
}

// Bytes at the end of a UTF-16 text (in the file's byte order) that do not
// make a whole character: an odd byte and a high surrogate waiting for its pair.
U32 CutUtf16Sequence(const U8* text, U32 length, bool bigEndian)
{
    const U32 odd = length % 2;
    const U32 whole = length - odd;
    if (whole < 2)
        return odd;
    const U8 highByte = bigEndian ? text[whole - 2] : text[whole - 1];
    return (highByte & 0xFC) == 0xD8 ? odd + 2 : odd;
}

// Turns the chunks of one file into text appended to a string. Each chunk is
// read behind the bytes the previous one left over (a sequence it cut), so
// the buffer holds the text of the chunk from its start.
template <class T> class ChunkDecoder
{
public:
    ChunkDecoder(VimbleBasicString<T>& out, U8* buffer, U32 bufferSize)
        : m_Out(out)
        , m_pBuffer(buffer)
        , m_BufferSize(bufferSize)
        , m_LookForMark(out.Length() == 0)
    {
    }
    ChunkDecoder(const ChunkDecoder&) = delete;
    ChunkDecoder& operator=(const ChunkDecoder&) = delete;
    ~ChunkDecoder() { FreeBuffer(m_pConversion); }

    U8* GetReadPosition() const { return m_pBuffer + m_Carry; }
    U32 GetReadRoom() const { return m_BufferSize - SpareBytes - m_Carry; }

    // Appends the text of the bytes read behind the carried ones; the last
    // chunk leaves nothing over. False when no conversion buffer can be had.
    bool Decode(U32 bytesRead, bool last)
    {
        U8* text = m_pBuffer;
        U32 length = m_Carry + bytesRead;
        if (m_First)
        {
            m_First = false;
            U32 markLength = 0;
            const TextEncoding encoding =
                m_LookForMark && length >= 4 ? DetectEncoding(text, length, &markLength) : TextEncoding::None;
            if (encoding != TextEncoding::None)
            {
                if (!StartConversion(encoding))
                    return false;
                text += markLength;
                length -= markLength;
            }
        }
        const U32 complete = last ? length : length - CutSequence(text, length);
        SwapToNative(text, complete, m_Encoding);
        Emit(text, complete);
        m_Carry = length - complete;
        if (m_Carry != 0)
            std::memmove(m_pBuffer, text + complete, m_Carry);
        return true;
    }

private:
    static constexpr bool Narrow = std::is_same_v<T, char>;

    // The conversion buffer holds the converted text of the largest chunk:
    // UTF-16 may take three UTF-8 bytes a unit on its way to Latin-1, and each
    // UTF-8 byte may become one UTF-16 unit.
    bool StartConversion(TextEncoding encoding)
    {
        const bool utf16 = encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
        U64 size = m_BufferSize;
        if (Narrow && utf16)
            size = size * 3 / 2 + 1;
        else if (!Narrow && encoding == TextEncoding::Utf8)
            size *= 2;
        m_pConversion = size <= 0xFFFFFFFFu ? AllocateBuffer(static_cast<U32>(size), this, "T") : nullptr;
        VIMBLE_ASSERT(m_pConversion);
        if (!m_pConversion)
            return false;
        m_ConversionSize = static_cast<U32>(size);
        m_Encoding = encoding;
        return true;
    }

    U32 CutSequence(const U8* text, U32 length) const
    {
        switch (m_Encoding)
        {
        case TextEncoding::Utf8:
            return CutUtf8Sequence(text, length);
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
            return CutUtf16Sequence(text, length, m_Encoding == TextEncoding::Utf16BE);
        case TextEncoding::Utf32LE:
        case TextEncoding::Utf32BE:
            return length % 4;
        default:
            return Narrow ? 0 : length % 2;
        }
    }

    void Emit(const U8* text, U32 length)
    {
        if (m_Encoding == TextEncoding::None)
        {
            if constexpr (Narrow)
                m_Out.Append(reinterpret_cast<const char*>(text), length);
            else
                AppendUnits(text, length / 2);
            return;
        }
        U32 count = 0;
        if constexpr (Narrow)
            count = ConvertToNarrow(text, length, m_Encoding, reinterpret_cast<char*>(m_pConversion), m_ConversionSize);
        else
            count = ConvertToWide(text, length, m_Encoding, reinterpret_cast<WChar*>(m_pConversion), m_ConversionSize);
        m_Out.Append(reinterpret_cast<const T*>(m_pConversion), count);
    }

    // UTF-16 units straight from the buffer, which a caller may not have aligned.
    void AppendUnits(const U8* bytes, U32 count)
    {
        if (reinterpret_cast<std::uintptr_t>(bytes) % alignof(T) == 0)
        {
            m_Out.Append(reinterpret_cast<const T*>(bytes), count);
            return;
        }
        const U32 base = m_Out.Length();
        m_Out.SetLength(base + count);
        if (m_Out.Length() != base + count)
            return;
        for (U32 i = 0; i < count; ++i)
        {
            T unit;
            std::memcpy(&unit, bytes + 2 * i, sizeof unit);
            m_Out[base + i] = unit;
        }
    }

    VimbleBasicString<T>& m_Out;
    U8* m_pBuffer;
    U32 m_BufferSize;
    U32 m_Carry = 0;
    bool m_LookForMark;
    bool m_First = true;
    TextEncoding m_Encoding = TextEncoding::None;
    U8* m_pConversion = nullptr;
    U32 m_ConversionSize = 0;
};
} // namespace

template <class T>
bool VimbleXmlReader<T>::ReadFile(const char* path, VimbleBasicString<T>& out, void* buffer, U32 bufferSize)
{
    DeviceManager* const manager = DeviceManager::GetInstance();
    File* const file = IsSingletonLive(manager) ? manager->OpenFile(path, File::READ | File::RANDOM) : nullptr;
    if (!file)
        return false;
    const bool result = ReadFromFile(*file, out, buffer, bufferSize);
    manager->CloseFile(file);
    return result;
}

template <class T>
bool VimbleXmlReader<T>::ReadFromFile(File& file, VimbleBasicString<T>& out, void* buffer, U32 bufferSize)
{
    if (buffer && bufferSize == 0)
    {
        if (Trace::IsChannelEnabled(Channel::Error))
            ConsolePrint(Channel::ClassTagged | Channel::Error,
                         "[Vimble::\"VimbleXmlReader\"] ERROR: You can't specify a working buffer without also "
                         "specifying its size.");
        return false;
    }
    VIMBLE_ASSERT(!buffer || bufferSize >= MinimumBufferSize);
    if (buffer && bufferSize < MinimumBufferSize)
        return false;

    U8* ownBuffer = nullptr;
    if (!buffer)
    {
        buffer = ownBuffer = AllocateBuffer(DefaultBufferSize, &file, "U8");
        VIMBLE_ASSERT(buffer);
        if (!buffer)
            return false;
        bufferSize = DefaultBufferSize;
    }

    bool result = true;
    {
        ChunkDecoder<T> decoder(out, static_cast<U8*>(buffer), bufferSize);
        U64 remaining = file.GetSize();
        while (remaining > 0 && result)
        {
            const U32 room = decoder.GetReadRoom();
            const U32 request = remaining < room ? static_cast<U32>(remaining) : room;
            U32 bytesRead = 0;
            file.Read(decoder.GetReadPosition(), request, &bytesRead);
            bytesRead = bytesRead < request ? bytesRead : request;
            remaining -= bytesRead;
            // A short read ends the file early: its text so far is kept.
            const bool shortRead = bytesRead < request;
            result = decoder.Decode(bytesRead, remaining == 0 || shortRead) && !shortRead;
        }
    }
    FreeBuffer(ownBuffer);
    return result;
}

template class VimbleXmlReader<char>;
template class VimbleXmlReader<WChar>;
} // namespace Vimble
