// Writes the framework's text serialization format: two header lines, then a
// line "label = text" per value, a header line "[label]" per nested object
// whose members go two blanks deeper, arrays in braces wrapped near column 70,
// and strings as their length in four raw bytes followed by their characters.
// TextWriterSerializerA writes bytes; TextWriterSerializerW writes the same
// text in 16-bit units (little-endian). The XML writers derive from it. It
// writes through an output stream of one page that it owns; one thread.
#pragma once

#include "vimble/serialization/RefSerializer.h"
#include "vimble/stream/OutputStream.h"

#include <type_traits>

namespace Vimble
{
// Unit is the character of the file: Char (8-bit form) or WChar (16-bit form).
template <class Unit> class TextWriterSerializer : public RefSerializer
{
    static_assert(std::is_same_v<Unit, Char> || std::is_same_v<Unit, WChar>, "text files hold 8-bit or 16-bit units");

public:
    // Null: the framework's default allocator.
    explicit TextWriterSerializer(MemInterface* allocator = nullptr);
    // Closes: writes out what is buffered.
    ~TextWriterSerializer() override;

    // The data version that writers of this width (text and XML) constructed
    // afterwards write; 0 at start. Set it before writers are made.
    static void SetDefaultDataVersion(U32 version) { ms_DefaultDataVersion = version; }
    static U32 GetDefaultDataVersion() { return ms_DefaultDataVersion; }

    // Opens pFileName with mode plus WRITE and CREATE and writes the header
    // lines; true when the file opened and took them. Starts at the outermost
    // level with no label pending, also when the writer was used before.
    Bool Open(const Char* pFileName, U32 mode) override;
    void Close() override;

    // Whether a write failed since the last Open, the closing write-out
    // included: the file then lacks data that was handed over.
    bool HasFailed() const { return m_CloseFailed || m_Stream.HasFailed(); }

    // Texts are written up to their terminator; the buffer forms' count is
    // only checked to be at least that long, and they answer pData.
    void SerializeString(const WChar* pString) override;
    WChar* SerializeString(WChar* pData, U32 count) override;
    void SerializeString(const Char* pString) override;
    Char* SerializeString(Char* pData, U32 count) override;

    void Serialize(Bool& value) override { WriteValue(value, "Bool"); }
    void Serialize(F64& value) override { WriteValue(value, "F64"); }
    void Serialize(F32& value) override { WriteValue(value, "F32"); }
    void Serialize(S64& value) override { WriteValue(value, "S64"); }
    void Serialize(U64& value) override { WriteValue(value, "U64"); }
    void Serialize(S32& value) override { WriteValue(value, "S32"); }
    void Serialize(U32& value) override { WriteValue(value, "U32"); }
    void Serialize(S16& value) override { WriteValue(value, "S16"); }
    void Serialize(U16& value) override { WriteValue(value, "U16"); }
    void Serialize(S8& value) override { WriteValue(value, "S8"); }
    void Serialize(U8& value) override { WriteValue(value, "U8"); }

    // An array of no element (or a null pData) is reported and written as "{}".
    void SerializeArray(Bool* pData, U32 count) override { WriteArray(pData, count, "Bool_Array"); }
    void SerializeArray(F64* pData, U32 count) override { WriteArray(pData, count, "F64_Array"); }
    void SerializeArray(F32* pData, U32 count) override { WriteArray(pData, count, "F32_Array"); }
    void SerializeArray(S64* pData, U32 count) override { WriteArray(pData, count, "S64_Array"); }
    void SerializeArray(U64* pData, U32 count) override { WriteArray(pData, count, "U64_Array"); }
    void SerializeArray(S32* pData, U32 count) override { WriteArray(pData, count, "S32_Array"); }
    void SerializeArray(U32* pData, U32 count) override { WriteArray(pData, count, "U32_Array"); }
    void SerializeArray(S16* pData, U32 count) override { WriteArray(pData, count, "S16_Array"); }
    void SerializeArray(U16* pData, U32 count) override { WriteArray(pData, count, "U16_Array"); }
    void SerializeArray(S8* pData, U32 count) override { WriteArray(pData, count, "S8_Array"); }
    void SerializeArray(U8* pData, U32 count) override { WriteArray(pData, count, "U8_Array"); }

    // The bytes as a U8 array labelled "Array".
    void SerializeBuffer(void* pData, U32 size) override;

    // The label names the next item; the caller keeps it alive until then. A
    // label holding '=' would not read back: it is reported and refused, and
    // the item keeps its default label. A null label clears the pending one.
    void SetLabel(const WChar* pLabel) override;
    void SetLabel(const Char* pLabel) override;
    // The outermost object writes nothing; a nested one its header line.
    void BeginObject() override;
    // An EndObject without its BeginObject is reported and changes nothing.
    void EndObject() override;

    MemInterface* GetAllocator() const override { return m_pAllocator; }

    // ---- The layout of one item (slots after GetAllocator) --------------------

    // Indentation, the pending label (else pDefaultLabel) and " = "; the label
    // is consumed and m_CurrentTab becomes the column after " = ".
    virtual void BeginValue(const Char* pDefaultLabel);
    // The line end.
    virtual void EndValue();
    // BeginValue, then "{".
    virtual void BeginArray(const Char* pDefaultLabel);
    // "}" and the line end.
    virtual void EndArray();
    // m_CurrentTab blanks; an odd count is reported.
    virtual void WriteIndentation();
    // The first count characters of pData, up to a terminator, as the narrow
    // text of the wide-string code.
    virtual void WriteWideString(const WChar* pData, U32 count);
    // The first count characters of pData, up to a terminator, labelled
    // "Value" unless a label is pending.
    virtual void WriteString(const Char* pData, U32 count);

protected:
    // Opens the stream as Open does and starts at the outermost level with no
    // label pending; writes nothing. False when the file cannot be opened.
    bool OpenStream(const Char* pFileName, U32 mode);
    // The version text "<format>.<data>".
    void WriteVersion();
    // ASCII text: its bytes, or in the 16-bit form one unit per byte.
    void WriteText(const char* pText, U32 length);
    void WriteText(const char* pText);
    // Wide text: the low byte of each character, or in the 16-bit form the units.
    void WriteWideText(const WChar* pText, U32 length);
    void WriteBlanks(U32 count);
    // Writes the pending label, else pDefaultLabel (reported when null), at
    // most 255 characters; consumes the label and answers the length written.
    U32 WriteLabel(const Char* pDefaultLabel);
    void ClearLabel();
    // 2 blanks per level inside the outermost object.
    S32 GetIndentationWidth() const { return m_Depth > 0 ? 2 * m_Depth : 0; }
    // The length of the text up to its terminator, at most count; a null
    // pData with a count, and a text longer than count, are reported (the
    // latter under condition).
    template <class C> static U32 MeasureString(const C* pData, U32 count, const char* condition);

    MemInterface* m_pAllocator;
    const Char* m_pLabelA = nullptr;
    const WChar* m_pLabelW = nullptr;
    OutputStream m_Stream;
    // Open objects less one: -1 outside the outermost object.
    S32 m_Depth = -1;
    // The column counter of indentation and array wrapping.
    S32 m_CurrentTab = 0;

private:
    template <class T> void WriteValue(T value, const Char* pTypeName);
    template <class T> void WriteArray(const T* pData, U32 count, const Char* pTypeName);
    template <class T> void WriteArrayElements(const T* pData, U32 count);
    // The four bytes of count, little-endian.
    void WriteLength(U32 count);

    static inline U32 ms_DefaultDataVersion = 0;

    bool m_CloseFailed = false;
};

using TextWriterSerializerA = TextWriterSerializer<Char>;
using TextWriterSerializerW = TextWriterSerializer<WChar>;

extern template class TextWriterSerializer<Char>;
extern template class TextWriterSerializer<WChar>;
} // namespace Vimble
