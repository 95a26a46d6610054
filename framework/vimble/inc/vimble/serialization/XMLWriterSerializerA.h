// Writes the framework's XML serialization format, 8-bit characters: one root
// element; every value an empty element named by its label with its text in a
// "Data" attribute; objects as elements around their members. Texts, labels,
// indentation and arrays are the text writer's. One thread at a time.
#pragma once

#include "vimble/container/VimbleStack.h"
#include "vimble/serialization/TextWriterSerializerA.h"

namespace Vimble
{
class XMLWriterSerializerA : public TextWriterSerializerA
{
public:
    static constexpr const char* RootElement = "vimble_xmlserializer";

    // Null allocator: the framework's default one.
    explicit XMLWriterSerializerA(MemInterface* allocator = nullptr);
    // Ends the root element when the file is still open.
    ~XMLWriterSerializerA() override;

    // Opens the file for writing and writes the declaration, the version
    // comment and the root start tag.
    Bool Open(const Char* pFileName, U32 mode) override;
    // Writes the root end tag and closes the file.
    void Close() override;
    void BeginObject() override;
    void EndObject() override;

    void WriteLabel(const char* pDefaultLabel) override;
    void EndValue() override;
    void BeginArray(const char* pDefaultLabel) override;
    void EndArray() override;
    void WriteWideString(const WChar* pData, U32 NbElement) override;
    void WriteString(const char* pData, U32 NbElement) override;

private:
    // Code characters of a wide string start here (XML format).
    static constexpr char XmlCodeOffset = 35;

    // The name of an open element whose end tag repeats it: the caller's
    // label (narrow or wide) or the fixed "SubObject".
    struct ElementName
    {
        const char* m_pNameA;
        const WChar* m_pNameW;
    };

    // The pending label, reported when it holds a blank; null when none.
    const char* TakeTagLabel(char (&buffer)[256]);
    void WriteTag(const char* pOpening, const char* pName);

    VimbleStack<ElementName> m_Elements;
};
} // namespace Vimble
