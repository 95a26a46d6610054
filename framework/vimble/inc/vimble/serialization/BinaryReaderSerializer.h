// Reads the binary serializer format, in either byte order: checks the header
// (or passes over a raw one), then reads the values in the order of the calls
// that wrote them, reversing the numbers of a file marked 'B'. Reads through
// an input stream of one page that it owns; one thread.
//
// Past the end of the data the reader never fails and never reads beyond it:
// a value keeps what it held, array elements and buffer bytes not wholly read
// become 0, a string gives the characters that are there. HasRunDry tells.
#pragma once

#include "vimble/serialization/BinarySerializer.h"
#include "vimble/serialization/RefSerializer.h"
#include "vimble/stream/InputStream.h"

namespace Vimble
{
class BinaryReaderSerializer : public RefSerializer
{
public:
    // The byte orders of OpenRaw.
    enum ByteOrder : U8
    {
        LittleEndian = 1,
        BigEndian = 2,
    };
    // The most header bytes OpenRaw passes over.
    static constexpr U32 MaxRawHeaderSize = 512;

    // Null: the framework's default allocator (texts read without a buffer).
    explicit BinaryReaderSerializer(MemInterface* allocator = nullptr);
    ~BinaryReaderSerializer() override;

    // Opens pFileName for reading (mode is not used) and takes the byte order,
    // the format version and the data version from its header. A header of
    // another format, or one cut short, answers false with the framework
    // error Corrupted; the file then stays open until Close.
    Bool Open(const Char* pFileName, U32 mode) override;
    // For files without that header: format version 0, headerSize bytes (at
    // most MaxRawHeaderSize) passed over, numbers of byteOrder. The data
    // version stays as it was. False when the file cannot be opened.
    bool OpenRaw(const Char* pFileName, U8 byteOrder, U32 headerSize);
    void Close() override;

    // Whether the file's numbers are big-endian.
    bool IsSwapping() const { return m_Swap; }
    // Whether a read since the last Open found the data ended (or the file
    // failing) before it had all its bytes.
    bool HasRunDry() const { return m_RanDry; }

    // The const forms pass over the stored text. The buffer forms read at
    // most count characters (a longer text is reported and cut; the rest is
    // read by what follows); without pData the text is allocated.
    void SerializeString(const WChar* pString) override;
    WChar* SerializeString(WChar* pData, U32 count) override;
    void SerializeString(const Char* pString) override;
    Char* SerializeString(Char* pData, U32 count) override;

    // Any non-zero byte reads as true.
    void Serialize(Bool& value) override;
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

    // A null pData with a count is reported and reads nothing.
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

private:
    template <class T> void ReadValue(T& value);
    template <class T> void ReadArray(T* pData, U32 count);
    template <class C> C* ReadString(C* pData, U32 count);
    template <class C> void SkipString();
    // False (reported) for a null pData with a count.
    static bool CheckArray(const void* pData, U32 count);

    MemInterface* m_pAllocator;
    Bool m_Swap = false;
    InputStream m_Stream;
    bool m_RanDry = false;
};
} // namespace Vimble
