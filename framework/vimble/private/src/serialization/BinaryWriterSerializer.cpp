#include "vimble/serialization/BinaryWriterSerializer.h"

#include "vimble/core/Assert.h"
#include "vimble/memory/MemDefaultAllocator.h"
#include "vimble/string/Zar.h"

#include <cstring>

namespace Vimble
{
U32 BinaryWriterSerializer::ms_DefaultDataVersion = 0;

BinaryWriterSerializer::BinaryWriterSerializer(MemInterface* allocator)
    : RefSerializer(MODE_WRITE)
    , m_pAllocator(allocator ? allocator : MemDefaultAllocator::GetInstance())
{
    m_Version = CurrentVersion;
    m_DataVersion = ms_DefaultDataVersion;
}

BinaryWriterSerializer::~BinaryWriterSerializer()
{
    Close();
}

void BinaryWriterSerializer::SetDefaultDataVersion(U32 version)
{
    ms_DefaultDataVersion = version;
}

bool BinaryWriterSerializer::Open(const char* pFileName, U32 mode)
{
    if (!VIMBLE_VERIFY(pFileName))
        return false;
    m_Failed = false;
    if (!m_Stream.Open(pFileName, mode))
        return false;
    U8 header[HeaderSize] = {};
    std::memcpy(header, "<Binary>", 8);
    header[14] = static_cast<U8>(m_ByteOrderMark);
    header[15] = m_Version;
    std::memcpy(header + 16, &m_DataVersion, sizeof m_DataVersion);
    return m_Stream.WriteBlock(header, HeaderSize) == HeaderSize;
}

void BinaryWriterSerializer::Close()
{
    if (m_Stream.GetFile() && !m_Stream.Close())
        m_Failed = true;
}

void BinaryWriterSerializer::Write(const void* pData, U32 size)
{
    if (size != 0 && m_Stream.WriteBlock(pData, size) != size)
        m_Failed = true;
}

template <class T> void BinaryWriterSerializer::WriteArray(const T* pData, U32 NbElement)
{
    if (NbElement == 0)
        return;
    if (!VIMBLE_VERIFY(pData))
        return;
    Write(pData, NbElement * static_cast<U32>(sizeof(T)));
}

template <class C> C* BinaryWriterSerializer::WriteCountedString(C* pData, U32 NbElement)
{
    if (!pData && NbElement != 0)
    {
        ReportAssert("pData != 0 || NbElement == 0", "", __FILE__, static_cast<U32>(__LINE__), 0);
        NbElement = 0;
    }
    WriteValue(NbElement);
    if (NbElement == 0)
        return pData;
    if (Zar::StringLength(pData) > NbElement)
        ReportAssert("VIMBLE_NS::Zar::StringLength(pData) <= NbElement", "", __FILE__, static_cast<U32>(__LINE__), 0);
    Write(pData, NbElement * static_cast<U32>(sizeof(C)));
    return pData;
}

void BinaryWriterSerializer::SerializeString(const WChar* pString)
{
    WriteCountedString(pString, pString ? Zar::StringLength(pString) : 0);
}

WChar* BinaryWriterSerializer::SerializeString(WChar* pData, U32 NbElement)
{
    return WriteCountedString(pData, NbElement);
}

void BinaryWriterSerializer::SerializeString(const char* pString)
{
    WriteCountedString(pString, pString ? Zar::StringLength(pString) : 0);
}

char* BinaryWriterSerializer::SerializeString(char* pData, U32 NbElement)
{
    return WriteCountedString(pData, NbElement);
}

void BinaryWriterSerializer::Serialize(bool& value)
{
    WriteValue<U8>(value ? 1 : 0);
}

void BinaryWriterSerializer::Serialize(F64& value)
{
    WriteValue(value);
}

void BinaryWriterSerializer::Serialize(F32& value)
{
    WriteValue(value);
}

void BinaryWriterSerializer::Serialize(S64& value)
{
    WriteValue(value);
}

void BinaryWriterSerializer::Serialize(U64& value)
{
    WriteValue(value);
}

void BinaryWriterSerializer::Serialize(S32& value)
{
    WriteValue(value);
}

void BinaryWriterSerializer::Serialize(U32& value)
{
    WriteValue(value);
}

void BinaryWriterSerializer::Serialize(S16& value)
{
    WriteValue(value);
}

void BinaryWriterSerializer::Serialize(U16& value)
{
    WriteValue(value);
}

void BinaryWriterSerializer::Serialize(S8& value)
{
    WriteValue(value);
}

void BinaryWriterSerializer::Serialize(U8& value)
{
    WriteValue(value);
}

void BinaryWriterSerializer::SerializeArray(bool* pData, U32 NbElement)
{
    if (NbElement == 0 || !VIMBLE_VERIFY(pData))
        return;
    for (U32 i = 0; i < NbElement; ++i)
        WriteValue<U8>(pData[i] ? 1 : 0);
}

void BinaryWriterSerializer::SerializeArray(F64* pData, U32 NbElement)
{
    WriteArray(pData, NbElement);
}

void BinaryWriterSerializer::SerializeArray(F32* pData, U32 NbElement)
{
    WriteArray(pData, NbElement);
}

void BinaryWriterSerializer::SerializeArray(S64* pData, U32 NbElement)
{
    WriteArray(pData, NbElement);
}

void BinaryWriterSerializer::SerializeArray(U64* pData, U32 NbElement)
{
    WriteArray(pData, NbElement);
}

void BinaryWriterSerializer::SerializeArray(S32* pData, U32 NbElement)
{
    WriteArray(pData, NbElement);
}

void BinaryWriterSerializer::SerializeArray(U32* pData, U32 NbElement)
{
    WriteArray(pData, NbElement);
}

void BinaryWriterSerializer::SerializeArray(S16* pData, U32 NbElement)
{
    WriteArray(pData, NbElement);
}

void BinaryWriterSerializer::SerializeArray(U16* pData, U32 NbElement)
{
    WriteArray(pData, NbElement);
}

void BinaryWriterSerializer::SerializeArray(S8* pData, U32 NbElement)
{
    WriteArray(pData, NbElement);
}

void BinaryWriterSerializer::SerializeArray(U8* pData, U32 NbElement)
{
    WriteArray(pData, NbElement);
}

void BinaryWriterSerializer::SerializeBuffer(void* pData, U32 size)
{
    WriteArray(static_cast<const U8*>(pData), size);
}

void BinaryWriterSerializer::SetLabel(const WChar*) {}

void BinaryWriterSerializer::SetLabel(const char*) {}

MemInterface* BinaryWriterSerializer::GetAllocator() const
{
    return m_pAllocator;
}
} // namespace Vimble
