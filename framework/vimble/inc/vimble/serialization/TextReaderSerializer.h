// Reads the framework's text serialization format back (see
// TextWriterSerializer): checks the header lines, then reads the values line
// by line in the order in which they were written, passing over each label
// without comparing it, so the types and array sizes must be those written.
// TextReaderSerializerA reads the 8-bit form, TextReaderSerializerW the 16-bit
// form. The XML readers derive from it. Reads through an input stream of one
// page that it owns; one thread.
//
// Data that ends early or is not shaped as asked never draws the reader into
// the text of what follows: the value reads as 0 (false, an empty text), an
// array stops at its '}', a line too long for the line buffer is passed over
// whole, and HasFailed tells.
#pragma once

#include "vimble/serialization/RefSerializer.h"
#include "vimble/stream/InputStream.h"

#include <type_traits>

namespace Vimble
{
// Unit is the character of the file: Char (8-bit form) or WChar (16-bit form).
template <class Unit> class TextReaderSerializer : public RefSerializer
{
    static_assert(std::is_same_v<Unit, Char> || std::is_same_v<Unit, WChar>, "text files hold 8-bit or 16-bit units");

public:
    // The line buffer: a line holds at most LineCapacity - 1 units.
    static constexpr U32 LineCapacity = 512;
    // Texts read without a buffer start with room for this many characters.
    static constexpr U32 FirstStringCapacity = std::is_same_v<Unit, Char> ? 140 : 280;
    // Tag of the texts the reader allocates.
    static constexpr const char* StringTag = "Vimble::TextReaderSerializer::String";

    // Null: the framework's default allocator (texts read without a buffer).
    explicit TextReaderSerializer(MemInterface* allocator = nullptr);
    ~TextReaderSerializer() override;

    // Opens pFileName for reading (mode is not used) and takes the versions
    // from the second header line, "// Version <format>.<data>". A line of
    // another shape answers false with the framework error Corrupted, a
    // format version above 3 with WrongVersion; the file then stays open
    // until Close. Starts at the outermost level, also when used before.
    Bool Open(const Char* pFileName, U32 mode) override;
    void Close() override;

    // Whether a read since the last Open found the data ended, or not shaped
    // as asked (no " = ", a bad or out-of-range number, an array of another
    // size or without its braces, a string cut short, a missing object header).
    bool HasFailed() const { return m_Failed; }

    // The const forms pass over the stored text. The buffer forms read at
    // most count characters (a longer text is reported and cut); without
    // pData the text is allocated from the allocator (pass NoLimit) and the
    // caller frees it with VIMBLE_FREE.
    void SerializeString(const WChar* pString) override;
    WChar* SerializeString(WChar* pData, U32 count) override { return ReadWideString(pData, count); }
    void SerializeString(const Char* pString) override;
    Char* SerializeString(Char* pData, U32 count) override { return ReadString(pData, count); }

    // Any Bool text but FALSE (letter case aside) reads as true.
    void Serialize(Bool& value) override { ReadScalar(value); }
    void Serialize(F64& value) override { ReadScalar(value); }
    void Serialize(F32& value) override { ReadScalar(value); }
    void Serialize(S64& value) override { ReadScalar(value); }
    void Serialize(U64& value) override { ReadScalar(value); }
    void Serialize(S32& value) override { ReadScalar(value); }
    void Serialize(U32& value) override { ReadScalar(value); }
    void Serialize(S16& value) override { ReadScalar(value); }
    void Serialize(U16& value) override { ReadScalar(value); }
    void Serialize(S8& value) override { ReadScalar(value); }
    void Serialize(U8& value) override { ReadScalar(value); }

    // Elements the array text does not hold read as 0. A null pData with a
    // count is reported; the array is passed over.
    void SerializeArray(Bool* pData, U32 count) override { ReadArray(pData, count); }
    void SerializeArray(F64* pData, U32 count) override { ReadArray(pData, count); }
    void SerializeArray(F32* pData, U32 count) override { ReadArray(pData, count); }
    void SerializeArray(S64* pData, U32 count) override { ReadArray(pData, count); }
    void SerializeArray(U64* pData, U32 count) override { ReadArray(pData, count); }
    void SerializeArray(S32* pData, U32 count) override { ReadArray(pData, count); }
    void SerializeArray(U32* pData, U32 count) override { ReadArray(pData, count); }
    void SerializeArray(S16* pData, U32 count) override { ReadArray(pData, count); }
    void SerializeArray(U16* pData, U32 count) override { ReadArray(pData, count); }
    void SerializeArray(S8* pData, U32 count) override { ReadArray(pData, count); }
    void SerializeArray(U8* pData, U32 count) override { ReadArray(pData, count); }

    void SerializeBuffer(void* pData, U32 size) override { ReadArray(static_cast<U8*>(pData), size); }

    // Labels are not compared: reading is positional.
    void SetLabel(const WChar* /*pLabel*/) override {}
    void SetLabel(const Char* /*pLabel*/) override {}
    // A nested object reads its header line "[label]"; a line that is not
    // one is reported and left for the members.
    void BeginObject() override;
    // An EndObject without its BeginObject is reported and changes nothing.
    void EndObject() override;

    MemInterface* GetAllocator() const override { return m_pAllocator; }

    // ---- Strings (slots after GetAllocator) -----------------------------------

    virtual WChar* ReadWideString(WChar* pData, U32 maxCount);
    virtual Char* ReadString(Char* pData, U32 maxCount);

protected:
    void SetFailed() { m_Failed = true; }
    void ClearFailed() { m_Failed = false; }
    // count + 1 characters from the allocator, tagged StringTag; null when
    // there is no memory or the size does not fit in 32 bits.
    template <class C> C* AllocateText(U32 count);
    // The wide string whose stored text (see TextWriterSerializer) is the
    // length characters of pText, its code starting at codeOffset: into pData
    // (at most maxCount characters; a longer one is reported and cut) or into
    // an allocated text. A text without the code reads as an empty string.
    template <class C> WChar* DecodeWideText(const C* pText, U32 length, U8 codeOffset, WChar* pData, U32 maxCount);

    MemInterface* m_pAllocator;

private:
    template <class T> void ReadScalar(T& value);
    template <class T> void ReadArray(T* pData, U32 count);
    // The next array element [pBegin, pElementEnd) after pCursor, going on
    // to the next line while the line ends inside the array (in ',' or '{').
    // False when there is none: closed tells whether the '}' was reached.
    bool NextElementAcrossLines(const Unit*& pCursor, const Unit*& pEnd, const Unit*& pBegin, const Unit*& pElementEnd,
                                bool& closed);
    // Passes over what is left of an array up to its '}'; false when the
    // array text ends without it. extra tells whether elements were left.
    bool SkipToArrayEnd(const Unit* pCursor, const Unit* pEnd, bool& extra);

    // Reads the next line (blank lines and leading blanks skipped) into the
    // line buffer; empty at the end of the data.
    void ReadLine();
    // Reads a line and finds its value text after the label, the '=' signs
    // and the blanks; false when the line holds no '='.
    bool ReadValueLine(const Unit*& pBegin, const Unit*& pEnd);
    // The label up to " = " and the stored length of a string value; false
    // when the data ends or the line is not so shaped.
    bool ReadStringHead(U32& length);
    // A stored string into pData (at most maxCount characters) or into an
    // allocated text; length gets the characters stored.
    Char* ReadStoredString(Char* pData, U32 maxCount, U32& length);
    // The line end after a string's characters.
    void EndStringLine();

    // One unit from the data; false at its end.
    bool ReadUnit(Unit& unit);
    // The next unit without taking it; false at the end of the data.
    bool PeekUnit(Unit& unit);
    // Passes over units from 1 to 32.
    void SkipBlankUnits();
    // Passes over the rest of the line and its line end.
    void SkipRestOfLine();

    // The line being parsed, zero-terminated, and its length.
    Unit m_InputBuffer[LineCapacity] = {};
    U32 m_Length = 0;
    InputStream m_Stream;
    // Open objects less one: -1 outside the outermost object.
    S32 m_Depth = -1;
    Unit m_PeekedUnit = 0;
    bool m_HasPeekedUnit = false;
    bool m_Failed = false;
};

using TextReaderSerializerA = TextReaderSerializer<Char>;
using TextReaderSerializerW = TextReaderSerializer<WChar>;

extern template class TextReaderSerializer<Char>;
extern template class TextReaderSerializer<WChar>;
} // namespace Vimble
