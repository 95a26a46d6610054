#include "vimble/serialization/BinaryWriterSerializer.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/string/Zar.h"

#include <algorithm>

namespace Vimble
{
U32 BinaryWriterSerializer::ms_DefaultDataVersion = 0;

BinaryWriterSerializer::BinaryWriterSerializer(MemInterface* allocator)
    : BinaryWriterSerializer(allocator, BinarySerializer::LittleEndianMark)
{
}

BinaryWriterSerializer::BinaryWriterSerializer(MemInterface* allocator, Char byteOrderMark)
    : RefSerializer(Writing)
    , m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
    , m_ByteOrderMark(byteOrderMark)
{
    SetVersion(CurrentVersion);
    SetDataVersion(ms_DefaultDataVersion);
}

template <class T> void BinaryWriterSerializer::WriteArray(const T* pData, U32 count)
{
    if (!CheckArray(pData, count))
        return;
    // Runs of at most 1 GB keep byte counts within 32 bits.
    constexpr U32 MaxRun = (1u << 30) / sizeof(T);
    for (U32 written = 0; written < count;)
    {
        const U32 run = std::min(count - written, MaxRun);
        if (m_Stream.WriteBlock(pData + written, run * static_cast<U32>(sizeof(T))) < run * sizeof(T))
            return; // the stream takes nothing more
        written += run;
    }
}

BinaryWriterSerializer::~BinaryWriterSerializer()
{
    Close();
}

Bool BinaryWriterSerializer::Open(const Char* pFileName, U32 mode)
{
    if (!VIMBLE_VERIFY(pFileName))
        return false;
    m_CloseFailed = false;
    if (!m_Stream.Open(pFileName, mode))
        return false;
    BinarySerializer::Header header;
    header.m_ByteOrderMark = m_ByteOrderMark;
    header.m_Version = GetVersion();
    header.m_DataVersion = GetDataVersion();
    U8 bytes[BinarySerializer::HeaderSize];
    BinarySerializer::WriteHeader(header, bytes);
    return m_Stream.WriteBlock(bytes, sizeof bytes) == sizeof bytes;
}

void BinaryWriterSerializer::Close()
{
    if (m_Stream.GetFile())
        m_CloseFailed = !m_Stream.Close();
}

void BinaryWriterSerializer::SerializeString(const WChar* pString)
{
    if (VIMBLE_VERIFY(pString))
        BinarySerializer::WriteCountedString(m_Stream, pString, Zar::StringLength(pString));
}

WChar* BinaryWriterSerializer::SerializeString(WChar* pData, U32 count)
{
    BinarySerializer::WriteCountedString<WChar>(m_Stream, pData, count);
    return pData;
}

void BinaryWriterSerializer::SerializeString(const Char* pString)
{
    if (VIMBLE_VERIFY(pString))
        BinarySerializer::WriteCountedString(m_Stream, pString, Zar::StringLength(pString));
}

Char* BinaryWriterSerializer::SerializeString(Char* pData, U32 count)
{
    BinarySerializer::WriteCountedString<Char>(m_Stream, pData, count);
    return pData;
}

void BinaryWriterSerializer::Serialize(Bool& value)
{
    m_Stream.Write8(value ? 1 : 0);
}

void BinaryWriterSerializer::SerializeArray(Bool* pData, U32 count)
{
    if (!CheckArray(pData, count))
        return;
    for (U32 i = 0; i < count; ++i)
        m_Stream.Write8(pData[i] ? 1 : 0);
}

void BinaryWriterSerializer::SerializeArray(F64* pData, U32 count)
{
    WriteArray(pData, count);
}

void BinaryWriterSerializer::SerializeArray(F32* pData, U32 count)
{
    WriteArray(pData, count);
}

void BinaryWriterSerializer::SerializeArray(S64* pData, U32 count)
{
    WriteArray(pData, count);
}

void BinaryWriterSerializer::SerializeArray(U64* pData, U32 count)
{
    WriteArray(pData, count);
}

void BinaryWriterSerializer::SerializeArray(S32* pData, U32 count)
{
    WriteArray(pData, count);
}

void BinaryWriterSerializer::SerializeArray(U32* pData, U32 count)
{
    WriteArray(pData, count);
}

void BinaryWriterSerializer::SerializeArray(S16* pData, U32 count)
{
    WriteArray(pData, count);
}

void BinaryWriterSerializer::SerializeArray(U16* pData, U32 count)
{
    WriteArray(pData, count);
}

void BinaryWriterSerializer::SerializeArray(S8* pData, U32 count)
{
    WriteArray(pData, count);
}

void BinaryWriterSerializer::SerializeArray(U8* pData, U32 count)
{
    WriteArray(pData, count);
}

void BinaryWriterSerializer::SerializeBuffer(void* pData, U32 size)
{
    if (CheckArray(pData, size))
        m_Stream.WriteBlock(pData, size);
}

bool BinaryWriterSerializer::CheckArray(const void* pData, U32 count)
{
    if (pData || count == 0)
        return true;
    ReportAssert("pData", "", __FILE__, __LINE__, 0);
    return false;
}

} // namespace Vimble
