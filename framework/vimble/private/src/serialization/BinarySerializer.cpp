#include "vimble/serialization/BinarySerializer.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/stream/InputStreamInterface.h"
#include "vimble/stream/OutputStreamInterface.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Vimble::BinarySerializer
{
// The format's counts and characters are little-endian and travel in memory order.
static_assert(std::endian::native == std::endian::little, "counted strings are stored in memory order");

namespace
{
constexpr char Magic[] = "<Binary>";
constexpr U32 MagicLength = sizeof(Magic) - 1;
constexpr char LegacyMagic[] = "<BinarySerializer>";
constexpr U32 LegacyMagicLength = sizeof(LegacyMagic) - 1;
constexpr U32 MarkOffset = 14;
constexpr U32 VersionOffset = 15;
constexpr U32 DataVersionOffset = 16;

// The largest run handed to the stream in one call, so that byte counts of
// long wide texts stay within 32 bits.
constexpr U32 MaxRunBytes = 1u << 30;
// A text the reader allocates starts with room for at most this many bytes
// and grows only as its characters arrive: a stored count beyond the data
// never costs more memory than the data holds, plus this.
constexpr U32 FirstAllocationBytes = 64 * 1024;

bool IsMark(U8 byte)
{
    return byte == static_cast<U8>(LittleEndianMark) || byte == static_cast<U8>(BigEndianMark);
}

// Whether a zero lies within the first count + 1 characters (the text is no
// longer than count); never reads past pData[count].
template <class C> bool FitsCount(const C* pData, U32 count)
{
    for (U64 i = 0; i <= count; ++i)
    {
        if (pData[i] == C(0))
            return true;
    }
    return false;
}

template <class C> void WriteCharacters(OutputStreamInterface& stream, const C* pData, U32 count)
{
    for (U32 written = 0; written < count;)
    {
        const U32 run = std::min<U32>(count - written, MaxRunBytes / sizeof(C));
        if (stream.WriteBlock(pData + written, run * static_cast<U32>(sizeof(C))) < run * sizeof(C))
            return; // the stream takes nothing more
        written += run;
    }
}

// Reads up to count characters into pTarget; answers the whole characters read.
template <class C> U32 ReadCharacters(InputStreamInterface& stream, C* pTarget, U32 count)
{
    U32 read = 0;
    while (read < count)
    {
        const U32 run = std::min<U32>(count - read, MaxRunBytes / sizeof(C));
        const U32 bytes = stream.ReadBlock(pTarget + read, run * static_cast<U32>(sizeof(C)));
        read += bytes / static_cast<U32>(sizeof(C));
        if (bytes < run * sizeof(C))
            break; // the data has ended
    }
    return read;
}

template <class C> bool SkipCharacters(InputStreamInterface& stream, U32 count)
{
    for (U64 left = U64{count} * sizeof(C); left > 0;)
    {
        const U32 run = static_cast<U32>(std::min<U64>(left, MaxRunBytes));
        if (stream.Skip(run) < run)
            return false;
        left -= run;
    }
    return true;
}

// The stored count, or 0 when the data ends inside it.
bool ReadCount(InputStreamInterface& stream, U32& count)
{
    U32 stored = 0;
    const bool whole = stream.Read32(stored) == sizeof(U32);
    count = whole ? stored : 0;
    return whole;
}

template <class C> C* AllocateText(MemInterface* allocator, U32 capacity)
{
    if (U64{capacity} + 1 > 0xFFFFFFFFu)
        return nullptr;
    return MemAllocTyped<C>(VIMBLE_MEMOP_ALLOC, capacity + 1, allocator, nullptr, StringTag, "T", __LINE__, __FILE__);
}

template <class C> C* GrowText(C* pText, MemInterface* allocator, U32 capacity)
{
    if (U64{capacity} + 1 > 0xFFFFFFFFu)
        return nullptr;
    return MemReallocTyped(pText, capacity + 1, allocator, __LINE__, __FILE__);
}

// Reads count characters into a text of its own, grown as they arrive.
template <class C> C* ReadNewText(InputStreamInterface& stream, MemInterface* allocator, U32 count, bool& complete)
{
    U32 capacity = std::min<U32>(count, FirstAllocationBytes / sizeof(C));
    C* pText = AllocateText<C>(allocator, capacity);
    if (!pText)
    {
        complete = SkipCharacters<C>(stream, count) && complete;
        return nullptr;
    }
    U32 read = 0;
    for (;;)
    {
        read += ReadCharacters(stream, pText + read, capacity - read);
        if (read < capacity)
        {
            complete = false; // the data ended first
            break;
        }
        if (capacity == count)
            break;
        // capacity < count / 2 here, so doubling stays within 32 bits.
        const U32 next = count - capacity > capacity ? capacity * 2 : count;
        C* const pGrown = GrowText(pText, allocator, next);
        if (!pGrown)
        {
            complete = SkipCharacters<C>(stream, count - read) && complete;
            break;
        }
        pText = pGrown;
        capacity = next;
    }
    pText[read] = C(0);
    return pText;
}
} // namespace

void WriteHeader(const Header& header, U8 (&bytes)[HeaderSize])
{
    std::memset(bytes, 0, HeaderSize);
    std::memcpy(bytes, Magic, MagicLength);
    bytes[MarkOffset] = static_cast<U8>(header.m_ByteOrderMark);
    bytes[VersionOffset] = header.m_Version;
    for (U32 i = 0; i < 4; ++i)
        bytes[DataVersionOffset + i] = static_cast<U8>(header.m_DataVersion >> (8 * i));
}

bool ReadHeader(const U8 (&bytes)[HeaderSize], Header& header)
{
    if (std::memcmp(bytes, Magic, MagicLength) == 0 && bytes[VersionOffset] <= 3 && IsMark(bytes[MarkOffset]))
    {
        header.m_ByteOrderMark = static_cast<Char>(bytes[MarkOffset]);
        header.m_Version = bytes[VersionOffset];
        header.m_DataVersion = 0;
        for (U32 i = 0; i < 4; ++i)
            header.m_DataVersion |= U32{bytes[DataVersionOffset + i]} << (8 * i);
        return true;
    }
    if (std::memcmp(bytes, LegacyMagic, LegacyMagicLength) == 0 && bytes[LegacyMagicLength] == LegacyVersion &&
        IsMark(bytes[LegacyMagicLength + 1]))
    {
        header.m_ByteOrderMark = static_cast<Char>(bytes[LegacyMagicLength + 1]);
        header.m_Version = LegacyVersion;
        header.m_DataVersion = 0;
        return true;
    }
    return false;
}

template <class C> void WriteCountedString(OutputStreamInterface& stream, const C* pData, U32 count)
{
    if (!pData && count != 0)
    {
        ReportAssert("pData != 0 || NbElement == 0", "", __FILE__, __LINE__, 0);
        count = 0;
    }
    stream.Write32(count);
    if (count == 0)
        return;
    if (!FitsCount(pData, count))
        ReportAssert("VIMBLE_NS::Zar::StringLength(pData) <= NbElement", "", __FILE__, __LINE__, 0);
    WriteCharacters(stream, pData, count);
}

template <class C>
C* ReadCountedString(InputStreamInterface& stream, MemInterface* allocator, C* pData, U32 maxCount, bool& complete)
{
    U32 count = 0;
    complete = ReadCount(stream, count);
    if (pData && maxCount < count)
    {
        ReportAssert("(pData == 0) || (NbElement <= NbMaxElement)",
                     "Can't read the whole string from the stream, you will probably get invalid data from the next "
                     "reads",
                     __FILE__, __LINE__, 0);
    }
    count = std::min(count, maxCount);
    if (!pData)
        return ReadNewText<C>(stream, allocator, count, complete);
    const U32 read = ReadCharacters(stream, pData, count);
    complete = complete && read == count;
    pData[read] = C(0);
    return pData;
}

template <class C> bool SkipCountedString(InputStreamInterface& stream)
{
    U32 count = 0;
    const bool whole = ReadCount(stream, count);
    return SkipCharacters<C>(stream, count) && whole;
}

template void WriteCountedString<Char>(OutputStreamInterface&, const Char*, U32);
template void WriteCountedString<WChar>(OutputStreamInterface&, const WChar*, U32);
template Char* ReadCountedString<Char>(InputStreamInterface&, MemInterface*, Char*, U32, bool&);
template WChar* ReadCountedString<WChar>(InputStreamInterface&, MemInterface*, WChar*, U32, bool&);
template bool SkipCountedString<Char>(InputStreamInterface&);
template bool SkipCountedString<WChar>(InputStreamInterface&);
} // namespace Vimble::BinarySerializer
