// The one interface through which the framework writes and reads structured
// data, in the binary, text and XML formats. A class serializes itself with a
// single function that makes the same calls in the same order on a writing
// and on a reading serializer: the writer stores each value it is given, the
// reader replaces it with what it reads. The order of the virtual operations
// below is part of the interface. A serializer belongs to one thread.
#pragma once

#include "vimble/core/BaseClass.h"
#include "vimble/core/Types.h"

namespace Vimble
{
class MemInterface;

class Serializer : public BaseClass
{
public:
    enum Mode : U32
    {
        Reading = 0,
        Writing = 1,
    };

    // The format version of everything the framework writes.
    static constexpr U8 CurrentVersion = 3;
    // The largest count of a string read into a buffer the reader allocates.
    static constexpr U32 NoLimit = 0xFFFFFFFFu;

    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    bool IsReading() const { return m_Mode == Reading; }
    bool IsWriting() const { return m_Mode == Writing; }
    // The format version: 0 until a writer sets CurrentVersion or a reader
    // takes it from the file it opened.
    U8 GetVersion() const { return m_Version; }
    // The data version of the file: the writer class's default, or the one a
    // reader found in the file.
    U32 GetDataVersion() const { return m_DataVersion; }

    // ---- Virtual operations, in slot order ----------------------------------

    // Slot 0. The concrete serializers close what is still open.
    virtual ~Serializer() = default;

    // Slot 1: opens pFileName with a file mode and writes (or checks) the
    // format's header. The base opens nothing and answers false.
    virtual Bool Open(const Char* pFileName, U32 mode);
    // Slot 2: writes out what is buffered and closes the file.
    virtual void Close() {}

    // Slots 3 to 6: strings. The const forms are for texts that are only ever
    // written: a reader passes over the stored text and leaves pString alone.
    // The buffer forms write count characters, which the caller vouches for;
    // reading, count is the most characters pData takes (terminator not
    // counted; pData holds count + 1). With pData null the reader allocates
    // the text from its allocator (pass NoLimit) and the caller frees it with
    // VIMBLE_FREE. They answer pData, or the text read.
    virtual void SerializeString(const WChar* pString) = 0;
    virtual WChar* SerializeString(WChar* pData, U32 count) = 0;
    virtual void SerializeString(const Char* pString) = 0;
    virtual Char* SerializeString(Char* pData, U32 count) = 0;

    // Slots 7 to 17: one value, stored or replaced.
    virtual void Serialize(Bool& value) = 0;
    virtual void Serialize(F64& value) = 0;
    virtual void Serialize(F32& value) = 0;
    virtual void Serialize(S64& value) = 0;
    virtual void Serialize(U64& value) = 0;
    virtual void Serialize(S32& value) = 0;
    virtual void Serialize(U32& value) = 0;
    virtual void Serialize(S16& value) = 0;
    virtual void Serialize(U16& value) = 0;
    virtual void Serialize(S8& value) = 0;
    virtual void Serialize(U8& value) = 0;

    // Slots 18 to 28: count values of one type. No count is stored: the
    // caller serializes it first when it is not fixed.
    virtual void SerializeArray(Bool* pData, U32 count) = 0;
    virtual void SerializeArray(F64* pData, U32 count) = 0;
    virtual void SerializeArray(F32* pData, U32 count) = 0;
    virtual void SerializeArray(S64* pData, U32 count) = 0;
    virtual void SerializeArray(U64* pData, U32 count) = 0;
    virtual void SerializeArray(S32* pData, U32 count) = 0;
    virtual void SerializeArray(U32* pData, U32 count) = 0;
    virtual void SerializeArray(S16* pData, U32 count) = 0;
    virtual void SerializeArray(U16* pData, U32 count) = 0;
    virtual void SerializeArray(S8* pData, U32 count) = 0;
    virtual void SerializeArray(U8* pData, U32 count) = 0;

    // Slot 29: size raw bytes.
    virtual void SerializeBuffer(void* pData, U32 size) = 0;

    // Slots 30 and 31: names the next item (value, array, string, buffer or
    // object); the item consumes it, and either form replaces the other.
    virtual void SetLabel(const WChar* pLabel) = 0;
    virtual void SetLabel(const Char* pLabel) = 0;
    // Slots 32 and 33: bracket the members of a nested object named by the
    // label pending at BeginObject. The base does nothing.
    virtual void BeginObject() {}
    virtual void EndObject() {}

    // Slots 34 to 37: the caller's table of references (see RefSerializer).
    virtual U32& SetReference(U32 key, U32 value) = 0;
    virtual U32 GetReference(U32 key) const = 0;
    virtual Bool HasReference(U32 key) const = 0;
    virtual Bool AddReference(U32 key) = 0;

    // Slot 38: the allocator of the texts a reader allocates.
    virtual MemInterface* GetAllocator() const = 0;

protected:
    explicit Serializer(Mode mode)
        : m_Mode(mode)
    {
    }

    void SetVersion(U8 version) { m_Version = version; }
    void SetDataVersion(U32 version) { m_DataVersion = version; }

private:
    const U32 m_Mode;
    U8 m_Version = 0;
    U32 m_DataVersion = 0;
};
} // namespace Vimble
