// Reads the framework's XML serialization format back (see
// XMLWriterSerializer): loads the whole file into the framework's XML
// document, then takes the elements of each object in document order,
// whatever their names; a value's text is its attribute Data. A pending label
// is only checked against the element's name. XMLReaderSerializerA reads
// narrow files, XMLReaderSerializerW files of 16-bit units; the input layer
// loads its controller schemes with the latter. One thread.
//
// Reads past an object's last member, or into an object that is not there,
// take nothing: values read as 0 (false, an empty text), array elements keep
// what they held, and HasFailed tells.
#pragma once

#include "vimble/serialization/TextReaderSerializer.h"
#include "vimble/string/VimbleBasicString.h"
#include "vimble/xml/VimbleXmlDocument.h"

namespace Vimble
{
template <class Unit> class XMLReaderSerializer : public TextReaderSerializer<Unit>
{
    using Base = TextReaderSerializer<Unit>;

public:
    // Null: the framework's default allocator (texts read without a buffer).
    explicit XMLReaderSerializer(MemInterface* allocator = nullptr);
    ~XMLReaderSerializer() override;

    // Loads pFileName (mode is not used) and takes the versions from its
    // comment "<!-- Version <format>.<data> ... -->". False, with no framework
    // error of its own, when the file cannot be read, the comment is missing
    // or not so shaped, the text does not parse, or the root element
    // vimble_xmlserializer is missing or empty. The document stays loaded
    // until the next Open.
    Bool Open(const Char* pFileName, U32 mode) override;

    // A Bool text reads as true only when it is TRUE (letter case aside).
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

    // Elements the attribute does not hold keep what they held.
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

    // Names the next item for the check of its element's name; a label
    // already pending stays until an item consumes it.
    void SetLabel(const WChar* pLabel) override;
    void SetLabel(const Char* pLabel) override;
    // Moves into the next element and reads its members from then on.
    void BeginObject() override;
    // Moves on to the element after the object. An EndObject without its
    // BeginObject is reported and changes nothing.
    void EndObject() override;

    WChar* ReadWideString(WChar* pData, U32 maxCount) override;
    Char* ReadString(Char* pData, U32 maxCount) override;

private:
    using String = VimbleBasicString<Unit>;
    using Node = VimbleXmlNode<Unit>;

    template <class T> void ReadScalar(T& value);
    template <class T> void ReadArray(T* pData, U32 count);
    // The Data text of the next element, which is checked against the
    // pending label; moves on and consumes the label. False when there is no
    // next element.
    bool TakeData(String& text);
    // Takes the versions from the comment in text.
    bool ReadVersionComment(const String& text);
    template <class C> void SetPendingLabel(const C* pLabel);

    static Node* FirstElement(const Node* pParent);
    static Node* NextElement(const Node* pNode);

    // The label of the next item; empty when none.
    String m_StringTag;
    VimbleXmlDocument<Unit> m_Document;
    Node* m_pRootNode = nullptr;
    // The object whose members are read, and the member the next read takes
    // (null past the last one).
    Node* m_pObjectNode = nullptr;
    Node* m_currentXmlNode = nullptr;
    // Objects entered where there was no element to enter.
    U32 m_MissingObjects = 0;
};

using XMLReaderSerializerA = XMLReaderSerializer<Char>;
using XMLReaderSerializerW = XMLReaderSerializer<WChar>;

extern template class XMLReaderSerializer<Char>;
extern template class XMLReaderSerializer<WChar>;
} // namespace Vimble
