// Writes the framework's XML serialization format: the values, labels, value
// texts and array layout of the text writer, framed as XML. A value is an
// empty element named by its label with its text in the attribute Data; a
// nested object is an element around its members; everything lies in the
// root element vimble_xmlserializer. XMLWriterSerializerA writes bytes
// (declared ISO-8859-1), XMLWriterSerializerW the same text in 16-bit units.
// The event profiler dumps through it; the input layer saves its controller
// schemes with the 16-bit form. One thread.
#pragma once

#include "vimble/container/VimbleStack.h"
#include "vimble/serialization/TextWriterSerializer.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble
{
template <class Unit> class XMLWriterSerializer : public TextWriterSerializer<Unit>
{
    using Base = TextWriterSerializer<Unit>;

public:
    static constexpr const char* RootName = "vimble_xmlserializer";

    // Null: the framework's default allocator.
    explicit XMLWriterSerializer(MemInterface* allocator = nullptr);
    // Closes: ends the root element when the file is still open.
    ~XMLWriterSerializer() override;

    // Writes the declaration, the version comment and the root start tag. A
    // file still open is closed first, its root element ended.
    Bool Open(const Char* pFileName, U32 mode) override;
    // Ends the objects still open (reported) and the root element, then
    // closes the stream.
    void Close() override;

    // A label names an element: besides '=', one that is empty or holds a
    // blank or a markup character is reported and refused, and the item
    // keeps its default name.
    void SetLabel(const WChar* pLabel) override;
    void SetLabel(const Char* pLabel) override;
    // The start tag, named by the pending label, else "Object" outside any
    // object and "SubObject" within one.
    void BeginObject() override;
    // The end tag of the innermost object, named as its start tag; a pending
    // label is consumed. Without an open object it is reported.
    void EndObject() override;

    // Indentation, "<", the label and " Data = " and the opening quote.
    void BeginValue(const Char* pDefaultLabel) override;
    // The closing quote, " />" and the line end.
    void EndValue() override;
    void BeginArray(const Char* pDefaultLabel) override;
    void EndArray() override;
    // Strings are written as the attribute text, labelled "String" by
    // default; '&', '<', '>' and '"' as their entity references.
    void WriteWideString(const WChar* pData, U32 count) override;
    void WriteString(const Char* pData, U32 count) override;

private:
    using Name = VimbleBasicString<Unit>;

    // The pending label, else pDefaultName; consumes the label.
    Name TakeName(const Char* pDefaultName);
    void WriteName(const Name& name);
    void WriteEndTag();
    // Clears the pending label when it cannot name an element.
    template <class C> void CheckLabel(const C* pLabel);

    // The names of the open objects, innermost on top.
    VimbleStack<Name> m_Elements;
};

using XMLWriterSerializerA = XMLWriterSerializer<Char>;
using XMLWriterSerializerW = XMLWriterSerializer<WChar>;

extern template class XMLWriterSerializer<Char>;
extern template class XMLWriterSerializer<WChar>;
} // namespace Vimble
