// Writes the binary serializer format: the 20-byte header, then every value
// raw in the order of the calls, numbers little-endian as they lie in memory
// (the file is marked 'L'), strings counted. Labels and objects store
// nothing. Writes through an output stream of one page that it owns; the
// event profiler dumps its results with it. One thread.
#pragma once

#include "vimble/serialization/BinarySerializer.h"
#include "vimble/serialization/RefSerializer.h"
#include "vimble/stream/OutputStream.h"

namespace Vimble
{
class BinaryWriterSerializer : public RefSerializer
{
public:
    // Null: the framework's default allocator.
    explicit BinaryWriterSerializer(MemInterface* allocator = nullptr);
    // Closes: writes out what is buffered.
    ~BinaryWriterSerializer() override;

    // The data version that binary writers constructed afterwards write (0 at
    // start). Set it before writers are made; it is not guarded.
    static void SetDefaultDataVersion(U32 version) { ms_DefaultDataVersion = version; }
    static U32 GetDefaultDataVersion() { return ms_DefaultDataVersion; }

    // Opens pFileName with mode plus WRITE and CREATE and writes the header
    // (also when appending). True when the file opened and took the header.
    Bool Open(const Char* pFileName, U32 mode) override;
    void Close() override;

    // Whether a write failed since the last Open, the closing write-out
    // included: the file then lacks data that was handed over.
    bool HasFailed() const { return m_CloseFailed || m_Stream.HasFailed(); }

    // The const forms write the text's length; the buffer forms write exactly
    // count characters and answer pData.
    void SerializeString(const WChar* pString) override;
    WChar* SerializeString(WChar* pData, U32 count) override;
    void SerializeString(const Char* pString) override;
    Char* SerializeString(Char* pData, U32 count) override;

    void Serialize(Bool& value) override;
    void Serialize(F64& value) override { WriteValue(value); }
    void Serialize(F32& value) override { WriteValue(value); }
    void Serialize(S64& value) override { WriteValue(value); }
    void Serialize(U64& value) override { WriteValue(value); }
    void Serialize(S32& value) override { WriteValue(value); }
    void Serialize(U32& value) override { WriteValue(value); }
    void Serialize(S16& value) override { WriteValue(value); }
    void Serialize(U16& value) override { WriteValue(value); }
    void Serialize(S8& value) override { WriteValue(value); }
    void Serialize(U8& value) override { WriteValue(value); }

    // Each writes count elements in one block (a null pData with a count is
    // reported and writes nothing); Bool elements as the bytes 0 and 1.
    void SerializeArray(Bool* pData, U32 count) override;
    void SerializeArray(F64* pData, U32 count) override;
    void SerializeArray(F32* pData, U32 count) override;
    void SerializeArray(S64* pData, U32 count) override;
    void SerializeArray(U64* pData, U32 count) override;
    void SerializeArray(S32* pData, U32 count) override;
    void SerializeArray(U32* pData, U32 count) override;
    void SerializeArray(S16* pData, U32 count) override;
    void SerializeArray(U16* pData, U32 count) override;
    void SerializeArray(S8* pData, U32 count) override;
    void SerializeArray(U8* pData, U32 count) override;

    void SerializeBuffer(void* pData, U32 size) override;

    void SetLabel(const WChar* /*pLabel*/) override {}
    void SetLabel(const Char* /*pLabel*/) override {}
    void BeginObject() override {}
    void EndObject() override {}

    MemInterface* GetAllocator() const override { return m_pAllocator; }

protected:
    // A writer whose file carries byteOrderMark.
    BinaryWriterSerializer(MemInterface* allocator, Char byteOrderMark);

    // The bytes of value as they lie in memory.
    template <class T> void WriteValue(const T& value) { m_Stream.WriteBlock(&value, sizeof(T)); }
    // False (reported) for a null pData with a count.
    static bool CheckArray(const void* pData, U32 count);

private:
    template <class T> void WriteArray(const T* pData, U32 count);

    static U32 ms_DefaultDataVersion;

    MemInterface* m_pAllocator;
    Char m_ByteOrderMark;
    OutputStream m_Stream;
    bool m_CloseFailed = false;
};
} // namespace Vimble
