#include "vimble/serialization/BinaryWriterSerializerSwap.h"

#include "vimble/core/Endian.h"

namespace Vimble
{
BinaryWriterSerializerSwap::BinaryWriterSerializerSwap()
    : BinaryWriterSerializer(nullptr, BinarySerializer::BigEndianMark)
{
}

BinaryWriterSerializerSwap::BinaryWriterSerializerSwap(const Char* pFileName, U32 mode)
    : BinaryWriterSerializerSwap()
{
    if (pFileName)
        Open(pFileName, mode);
}

template <class T> void BinaryWriterSerializerSwap::WriteReversed(T value)
{
    WriteValue(Endian::Reversed(value));
}

template <class T> void BinaryWriterSerializerSwap::WriteArrayReversed(const T* pData, U32 count)
{
    if (!CheckArray(pData, count))
        return;
    for (U32 i = 0; i < count; ++i)
        WriteReversed(pData[i]);
}

void BinaryWriterSerializerSwap::Serialize(F64& value)
{
    WriteReversed(value);
}

void BinaryWriterSerializerSwap::Serialize(F32& value)
{
    WriteReversed(value);
}

void BinaryWriterSerializerSwap::Serialize(S64& value)
{
    WriteReversed(value);
}

void BinaryWriterSerializerSwap::Serialize(U64& value)
{
    WriteReversed(value);
}

void BinaryWriterSerializerSwap::Serialize(S32& value)
{
    WriteReversed(value);
}

void BinaryWriterSerializerSwap::Serialize(U32& value)
{
    WriteReversed(value);
}

void BinaryWriterSerializerSwap::Serialize(S16& value)
{
    WriteReversed(value);
}

void BinaryWriterSerializerSwap::Serialize(U16& value)
{
    WriteReversed(value);
}

void BinaryWriterSerializerSwap::SerializeArray(F64* pData, U32 count)
{
    WriteArrayReversed(pData, count);
}

void BinaryWriterSerializerSwap::SerializeArray(F32* pData, U32 count)
{
    WriteArrayReversed(pData, count);
}

void BinaryWriterSerializerSwap::SerializeArray(S64* pData, U32 count)
{
    WriteArrayReversed(pData, count);
}

void BinaryWriterSerializerSwap::SerializeArray(U64* pData, U32 count)
{
    WriteArrayReversed(pData, count);
}

void BinaryWriterSerializerSwap::SerializeArray(S32* pData, U32 count)
{
    WriteArrayReversed(pData, count);
}

void BinaryWriterSerializerSwap::SerializeArray(U32* pData, U32 count)
{
    WriteArrayReversed(pData, count);
}

void BinaryWriterSerializerSwap::SerializeArray(S16* pData, U32 count)
{
    WriteArrayReversed(pData, count);
}

void BinaryWriterSerializerSwap::SerializeArray(U16* pData, U32 count)
{
    WriteArrayReversed(pData, count);
}
} // namespace Vimble
