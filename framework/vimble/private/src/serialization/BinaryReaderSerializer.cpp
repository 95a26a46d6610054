#include "vimble/serialization/BinaryReaderSerializer.h"

#include "vimble/core/Assert.h"
#include "vimble/core/Endian.h"
#include "vimble/core/Error.h"
#include "vimble/memory/MemDefaultAllocator.h"

#include <algorithm>
#include <cstring>

namespace Vimble
{
namespace
{
// Runs of at most 1 GB keep byte counts within 32 bits.
constexpr U32 MaxRunBytes = 1u << 30;
} // namespace

BinaryReaderSerializer::BinaryReaderSerializer(MemInterface* allocator)
    : RefSerializer(Reading)
    , m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
{
}

BinaryReaderSerializer::~BinaryReaderSerializer()
{
    Close();
}

template <class T> void BinaryReaderSerializer::ReadValue(T& value)
{
    T stored;
    if (m_Stream.ReadBlock(&stored, sizeof(T)) < sizeof(T))
    {
        m_RanDry = true;
        return;
    }
    value = m_Swap ? Endian::Reversed(stored) : stored;
}

template <class T> void BinaryReaderSerializer::ReadArray(T* pData, U32 count)
{
    if (!CheckArray(pData, count))
        return;
    constexpr U32 MaxRun = MaxRunBytes / sizeof(T);
    U32 read = 0;
    while (read < count)
    {
        const U32 run = std::min(count - read, MaxRun);
        const U32 bytes = m_Stream.ReadBlock(pData + read, run * static_cast<U32>(sizeof(T)));
        read += bytes / static_cast<U32>(sizeof(T));
        if (bytes < run * sizeof(T))
        {
            m_RanDry = true;
            std::fill(pData + read, pData + count, T{});
            break;
        }
    }
    if (m_Swap)
    {
        for (U32 i = 0; i < read; ++i)
            pData[i] = Endian::Reversed(pData[i]);
    }
}

template <class C> C* BinaryReaderSerializer::ReadString(C* pData, U32 count)
{
    bool complete = true;
    C* const pText = BinarySerializer::ReadCountedString(m_Stream, m_pAllocator, pData, count, complete);
    if (!complete)
        m_RanDry = true;
    return pText;
}

template <class C> void BinaryReaderSerializer::SkipString()
{
    if (!BinarySerializer::SkipCountedString<C>(m_Stream))
        m_RanDry = true;
}

Bool BinaryReaderSerializer::Open(const Char* pFileName, U32 /*mode*/)
{
    if (!VIMBLE_VERIFY(pFileName))
        return false;
    m_RanDry = false;
    if (!m_Stream.Open(pFileName))
        return false;
    // Every header is 20 bytes long: a file cut inside it is refused too.
    U8 bytes[BinarySerializer::HeaderSize] = {};
    const bool whole = m_Stream.ReadBlock(bytes, sizeof bytes) == sizeof bytes;
    BinarySerializer::Header header;
    if (!whole || !BinarySerializer::ReadHeader(bytes, header))
    {
        Error::Set(Error::Corrupted);
        return false;
    }
    m_Swap = header.m_ByteOrderMark == BinarySerializer::BigEndianMark;
    SetVersion(header.m_Version);
    SetDataVersion(header.m_DataVersion);
    return true;
}

bool BinaryReaderSerializer::OpenRaw(const Char* pFileName, U8 byteOrder, U32 headerSize)
{
    if (!VIMBLE_VERIFY(pFileName))
        return false;
    SetVersion(0);
    m_RanDry = false;
    if (!m_Stream.Open(pFileName))
        return false;
    const U32 skipped = std::min(headerSize, MaxRawHeaderSize);
    if (m_Stream.Skip(skipped) < skipped)
        m_RanDry = true;
    m_Swap = byteOrder == BigEndian;
    return true;
}

void BinaryReaderSerializer::Close()
{
    m_Stream.Close();
}

void BinaryReaderSerializer::SerializeString(const WChar* /*pString*/)
{
    SkipString<WChar>();
}

WChar* BinaryReaderSerializer::SerializeString(WChar* pData, U32 count)
{
    return ReadString(pData, count);
}

void BinaryReaderSerializer::SerializeString(const Char* /*pString*/)
{
    SkipString<Char>();
}

Char* BinaryReaderSerializer::SerializeString(Char* pData, U32 count)
{
    return ReadString(pData, count);
}

void BinaryReaderSerializer::Serialize(Bool& value)
{
    U8 stored = 0;
    if (m_Stream.Read8(stored) < 1)
    {
        m_RanDry = true;
        return;
    }
    value = stored != 0;
}

void BinaryReaderSerializer::Serialize(F64& value)
{
    ReadValue(value);
}

void BinaryReaderSerializer::Serialize(F32& value)
{
    ReadValue(value);
}

void BinaryReaderSerializer::Serialize(S64& value)
{
    ReadValue(value);
}

void BinaryReaderSerializer::Serialize(U64& value)
{
    ReadValue(value);
}

void BinaryReaderSerializer::Serialize(S32& value)
{
    ReadValue(value);
}

void BinaryReaderSerializer::Serialize(U32& value)
{
    ReadValue(value);
}

void BinaryReaderSerializer::Serialize(S16& value)
{
    ReadValue(value);
}

void BinaryReaderSerializer::Serialize(U16& value)
{
    ReadValue(value);
}

void BinaryReaderSerializer::Serialize(S8& value)
{
    ReadValue(value);
}

void BinaryReaderSerializer::Serialize(U8& value)
{
    ReadValue(value);
}

void BinaryReaderSerializer::SerializeArray(Bool* pData, U32 count)
{
    if (!CheckArray(pData, count))
        return;
    for (U32 i = 0; i < count; ++i)
    {
        U8 stored = 0;
        if (m_Stream.Read8(stored) < 1)
        {
            m_RanDry = true;
            std::fill(pData + i, pData + count, false);
            return;
        }
        pData[i] = stored != 0;
    }
}

void BinaryReaderSerializer::SerializeArray(F64* pData, U32 count)
{
    ReadArray(pData, count);
}

void BinaryReaderSerializer::SerializeArray(F32* pData, U32 count)
{
    ReadArray(pData, count);
}

void BinaryReaderSerializer::SerializeArray(S64* pData, U32 count)
{
    ReadArray(pData, count);
}

void BinaryReaderSerializer::SerializeArray(U64* pData, U32 count)
{
    ReadArray(pData, count);
}

void BinaryReaderSerializer::SerializeArray(S32* pData, U32 count)
{
    ReadArray(pData, count);
}

void BinaryReaderSerializer::SerializeArray(U32* pData, U32 count)
{
    ReadArray(pData, count);
}

void BinaryReaderSerializer::SerializeArray(S16* pData, U32 count)
{
    ReadArray(pData, count);
}

void BinaryReaderSerializer::SerializeArray(U16* pData, U32 count)
{
    ReadArray(pData, count);
}

void BinaryReaderSerializer::SerializeArray(S8* pData, U32 count)
{
    ReadArray(pData, count);
}

void BinaryReaderSerializer::SerializeArray(U8* pData, U32 count)
{
    ReadArray(pData, count);
}

void BinaryReaderSerializer::SerializeBuffer(void* pData, U32 size)
{
    ReadArray(static_cast<U8*>(pData), size);
}

bool BinaryReaderSerializer::CheckArray(const void* pData, U32 count)
{
    if (pData || count == 0)
        return true;
    ReportAssert("pData", "", __FILE__, __LINE__, 0);
    return false;
}
} // namespace Vimble
