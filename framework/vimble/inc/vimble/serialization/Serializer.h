// The one interface through which the framework writes and reads structured
// data (binary, text and XML formats): a class serializes itself by calling
// the same operations whether the data is written or read. Labels and nested
// objects give the text formats their structure; the binary format ignores
// them. A serializer belongs to one thread at a time.
#pragma once

#include "vimble/core/BaseClass.h"
#include "vimble/core/Types.h"

namespace Vimble
{
class MemInterface;

class Serializer : public BaseClass
{
public:
    static constexpr U32 MODE_READ = 0;
    static constexpr U32 MODE_WRITE = 1;
    // The format version every writer writes.
    static constexpr U8 CurrentVersion = 3;

    explicit Serializer(U32 mode)
        : m_Mode(mode)
    {
    }
    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    // Operations in their table order. A writer stores the value it is given;
    // a reader replaces it with what it reads.
    virtual ~Serializer() = default;
    // Binds the serializer to a file (file modes of the device layer); the
    // base has no file and answers false.
    virtual bool Open(const char* pFileName, U32 mode);
    virtual void Close();
    // Texts up to their terminator.
    virtual void SerializeString(const WChar* pString) = 0;
    // Writing: the text of pData, of at most NbElement characters. Reading:
    // into pData (NbElement + 1 characters), or into a new buffer when pData
    // is null. Answers the text.
    virtual WChar* SerializeString(WChar* pData, U32 NbElement) = 0;
    virtual void SerializeString(const char* pString) = 0;
    virtual char* SerializeString(char* pData, U32 NbElement) = 0;
    virtual void Serialize(bool& value) = 0;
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
    virtual void SerializeArray(bool* pData, U32 NbElement) = 0;
    virtual void SerializeArray(F64* pData, U32 NbElement) = 0;
    virtual void SerializeArray(F32* pData, U32 NbElement) = 0;
    virtual void SerializeArray(S64* pData, U32 NbElement) = 0;
    virtual void SerializeArray(U64* pData, U32 NbElement) = 0;
    virtual void SerializeArray(S32* pData, U32 NbElement) = 0;
    virtual void SerializeArray(U32* pData, U32 NbElement) = 0;
    virtual void SerializeArray(S16* pData, U32 NbElement) = 0;
    virtual void SerializeArray(U16* pData, U32 NbElement) = 0;
    virtual void SerializeArray(S8* pData, U32 NbElement) = 0;
    virtual void SerializeArray(U8* pData, U32 NbElement) = 0;
    virtual void SerializeBuffer(void* pData, U32 size) = 0;
    // Names the next value, array, string or object; the caller keeps the
    // text alive until then.
    virtual void SetLabel(const WChar* pLabel) = 0;
    virtual void SetLabel(const char* pLabel) = 0;
    virtual void BeginObject();
    virtual void EndObject();
    // The reference table of RefSerializer.
    virtual U32& SetReference(U32 key, U32 value) = 0;
    virtual U32 GetReference(U32 key) = 0;
    virtual bool HasReference(U32 key) = 0;
    virtual bool AddReference(U32 key) = 0;
    virtual MemInterface* GetAllocator() const = 0;

    bool IsReading() const { return m_Mode == MODE_READ; }
    bool IsWriting() const { return m_Mode == MODE_WRITE; }
    U8 GetVersion() const { return m_Version; }
    U32 GetDataVersion() const { return m_DataVersion; }

    // True once a write did not reach the file whole (a writer checks at
    // Close); cleared by Open.
    bool HasFailed() const { return m_Failed; }

protected:
    U32 m_Mode;
    U8 m_Version = 0;
    U32 m_DataVersion = 0;
    bool m_Failed = false;
};
} // namespace Vimble
