#include "rulekeep/inputoutput/XmlDataDocument.h"

#include "rulekeep/log/GameplayReport.h"

namespace
{
constexpr const char* SourceFile = "inputoutput/xmldatadocument";
} // namespace

XmlDataDocument::Result XmlDataDocument::Open(const char* name)
{
    m_Document.clear();
    if (!m_Reader.OpenFile(name))
        return Result::NotFound;
    char* const text = m_Reader.GetBuffer();
    try
    {
        m_Document.parse<0>(text);
    }
    catch (const rapidxml::parse_error& error)
    {
        m_Document.clear();
        const long offset = error.where<char>() ? static_cast<long>(error.where<char>() - text) : -1;
        QUILL_ERROR(SourceFile, "XML Parsing: %s is not well-formed XML (%s) at offset %ld", name, error.what(),
                    offset);
        return Result::Malformed;
    }
    return Result::Parsed;
}

bool XmlDataDocument::Load(const char* name)
{
    const Result result = Open(name);
    if (result == Result::NotFound)
        GameplayReport::Warning("XML Parsing: %s cannot be opened", name);
    return result == Result::Parsed;
}

XmlDataDocument::XmlNode* XmlDataDocument::GetRoot(const char* name)
{
    return m_Document.first_node(name, 0, true);
}
