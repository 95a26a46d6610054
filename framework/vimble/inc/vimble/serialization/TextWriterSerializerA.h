// Writes the framework's text serialization format, 8-bit characters: "label =
// text" lines, arrays in braces wrapped near column 70, "[label]" object lines
// indented two spaces per level, floats with their exact bits where the text
// does not read back. The XML writer derives from it and changes only the
// framing. One thread at a time.
#pragma once

#include "vimble/serialization/RefSerializer.h"
#include "vimble/stream/OutputStream.h"

namespace Vimble
{
class TextWriterSerializerA : public RefSerializer
{
public:
    static constexpr S32 TAB_INDENTATION_CHARACTER_SIZE = 2;
    // An array line breaks after the separator that reaches this column.
    static constexpr S32 ArrayLineLimit = 70;

    // Null allocator: the framework's default one.
    explicit TextWriterSerializerA(MemInterface* allocator = nullptr);
    // Closes the file: what is buffered is written.
    ~TextWriterSerializerA() override;

    // The data version of the 8-bit text and XML writers constructed
    // afterwards (0 at start).
    static void SetDefaultDataVersion(U32 version);

    // Opens the file for writing (created when missing) and writes the header.
    Bool Open(const Char* pFileName, U32 mode) override;
    void Close() override;
    // Whether a write failed since the last Open, the closing write-out
    // included: the file then lacks data that was handed over.
    bool HasFailed() const { return m_Failed; }

    void SerializeString(const WChar* pString) override;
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
    // Written as U8 elements labelled "Array".
    void SerializeBuffer(void* pData, U32 size) override;
    // A label holding '=' is reported.
    void SetLabel(const WChar* pLabel) override;
    void SetLabel(const char* pLabel) override;
    void BeginObject() override;
    void EndObject() override;
    MemInterface* GetAllocator() const override;

    // The framing of one value, in table order after the interface's.
    // Indentation, the pending label (else pDefaultLabel) and " = ".
    virtual void WriteLabel(const char* pDefaultLabel);
    virtual void EndValue();
    virtual void BeginArray(const char* pDefaultLabel);
    virtual void EndArray();
    virtual void WriteIndentation();
    // The narrow preview, " {", the characters' bits as printable code and "}".
    virtual void WriteWideString(const WChar* pData, U32 NbElement);
    virtual void WriteString(const char* pData, U32 NbElement);

protected:
    // Code characters of a wide string start here (text format).
    static constexpr char TextCodeOffset = 33;

    S32 GetIndentationWidth() const { return m_Depth > 0 ? m_Depth * TAB_INDENTATION_CHARACTER_SIZE : 0; }
    bool IsOpen() const { return m_Stream.GetFile() != nullptr; }
    void WriteText(const char* pText);
    void WriteText(const char* pText, U32 length);
    // The pending label, narrowed into buffer when it is wide; null when none.
    const char* GetPendingLabel(char (&buffer)[256]) const;
    void ClearLabel();
    // Builds the text of a wide string with the code offset and writes it
    // with WriteString.
    void WriteWideStringWithOffset(const WChar* pData, U32 count, char codeOffset);

    MemInterface* m_pAllocator;
    const char* m_pLabelA = nullptr;
    const WChar* m_pLabelW = nullptr;
    OutputStream m_Stream;
    // Open objects minus one.
    S32 m_Depth = -1;
    // Column of the text being written, for indentation and array wrapping.
    S32 m_CurrentTab = 0;
    bool m_Failed = false;

private:
    template <class T> void WriteValue(T value, const char* pTypeName);
    template <class T> void WriteArray(const T* pData, U32 NbElement, const char* pArrayName);
    template <class T> void WriteArrayElements(const T* pData, U32 NbElement);

    static U32 ms_DefaultDataVersion;
};
} // namespace Vimble
