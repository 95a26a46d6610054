// Writes the binary serialization format: a 20-byte header ("<Binary>", six
// zero bytes, the byte-order mark 'L', the format version 3 and the data
// version), then every value raw, little-endian, in call order; strings as a
// 32-bit count and their characters. Labels and objects store nothing. The
// event profiler dumps through it. One thread at a time.
#pragma once

#include "vimble/serialization/RefSerializer.h"
#include "vimble/stream/OutputStream.h"

namespace Vimble
{
class BinaryWriterSerializer : public RefSerializer
{
public:
    static constexpr U32 HeaderSize = 20;

    // Null allocator: the framework's default one.
    explicit BinaryWriterSerializer(MemInterface* allocator = nullptr);
    // Closes the file: what is buffered is written.
    ~BinaryWriterSerializer() override;

    // The data version of the writers constructed afterwards (0 at start).
    static void SetDefaultDataVersion(U32 version);

    // Opens the file for writing (created when missing) and writes the
    // header; true when the file opened and took the whole header.
    bool Open(const char* pFileName, U32 mode) override;
    void Close() override;

    void SerializeString(const WChar* pString) override;
    // Writes NbElement as the count, then NbElement characters.
    WChar* SerializeString(WChar* pData, U32 NbElement) override;
    void SerializeString(const char* pString) override;
    char* SerializeString(char* pData, U32 NbElement) override;
    void Serialize(bool& value) override;
    void Serialize(F64& value) override;
    void Serialize(F32& value) override;
    void Serialize(S64& value) override;
    void Serialize(U64& value) override;
    void Serialize(S32& value) override;
    void Serialize(U32& value) override;
    void Serialize(S16& value) override;
    void Serialize(U16& value) override;
    void Serialize(S8& value) override;
    void Serialize(U8& value) override;
    void SerializeArray(bool* pData, U32 NbElement) override;
    void SerializeArray(F64* pData, U32 NbElement) override;
    void SerializeArray(F32* pData, U32 NbElement) override;
    void SerializeArray(S64* pData, U32 NbElement) override;
    void SerializeArray(U64* pData, U32 NbElement) override;
    void SerializeArray(S32* pData, U32 NbElement) override;
    void SerializeArray(U32* pData, U32 NbElement) override;
    void SerializeArray(S16* pData, U32 NbElement) override;
    void SerializeArray(U16* pData, U32 NbElement) override;
    void SerializeArray(S8* pData, U32 NbElement) override;
    void SerializeArray(U8* pData, U32 NbElement) override;
    void SerializeBuffer(void* pData, U32 size) override;
    void SetLabel(const WChar* pLabel) override;
    void SetLabel(const char* pLabel) override;
    MemInterface* GetAllocator() const override;

protected:
    template <class T> void WriteValue(T value) { Write(&value, sizeof value); }
    template <class T> void WriteArray(const T* pData, U32 NbElement);
    template <class C> C* WriteCountedString(C* pData, U32 NbElement);
    void Write(const void* pData, U32 size);

    MemInterface* m_pAllocator;
    char m_ByteOrderMark = 'L';
    OutputStream m_Stream;

private:
    static U32 ms_DefaultDataVersion;
};
} // namespace Vimble
