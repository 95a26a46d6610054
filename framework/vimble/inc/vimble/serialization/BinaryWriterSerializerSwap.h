// The binary writer for big-endian readers: numbers of 2, 4 and 8 bytes, alone
// or in arrays, are written byte-reversed and the file is marked 'B'. Bool,
// S8, U8, raw buffers, strings (counts and characters) and the header's data
// version are written as the plain writer writes them. One thread.
#pragma once

#include "vimble/serialization/BinaryWriterSerializer.h"

namespace Vimble
{
class BinaryWriterSerializerSwap : public BinaryWriterSerializer
{
public:
    // On the framework's default allocator; opens pFileName at once when it is
    // not null.
    BinaryWriterSerializerSwap();
    BinaryWriterSerializerSwap(const Char* pFileName, U32 mode);

    using BinaryWriterSerializer::Serialize;
    using BinaryWriterSerializer::SerializeArray;

    void Serialize(F64& value) override;
    void Serialize(F32& value) override;
    void Serialize(S64& value) override;
    void Serialize(U64& value) override;
    void Serialize(S32& value) override;
    void Serialize(U32& value) override;
    void Serialize(S16& value) override;
    void Serialize(U16& value) override;

    // Element by element.
    void SerializeArray(F64* pData, U32 count) override;
    void SerializeArray(F32* pData, U32 count) override;
    void SerializeArray(S64* pData, U32 count) override;
    void SerializeArray(U64* pData, U32 count) override;
    void SerializeArray(S32* pData, U32 count) override;
    void SerializeArray(U32* pData, U32 count) override;
    void SerializeArray(S16* pData, U32 count) override;
    void SerializeArray(U16* pData, U32 count) override;

private:
    template <class T> void WriteReversed(T value);
    template <class T> void WriteArrayReversed(const T* pData, U32 count);
};
} // namespace Vimble
