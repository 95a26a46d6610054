// XmlDataDocument: one XML data document of the rules library ("rules.xml",
// "missionlist.xml", ...) loaded by name through the data file reader and
// parsed in place with RapidXML. The nodes live as long as the document. A
// text that is not well-formed XML is reported and yields no element, never an
// exception. Rules thread only.
#pragma once

#include "rulekeep/inputoutput/FileReader.h"

#include <rapidxml.hpp>

class XmlDataDocument
{
public:
    using XmlNode = rapidxml::xml_node<char>;

    enum class Result
    {
        Parsed,
        NotFound,
        Malformed,
    };

    XmlDataDocument() = default;
    XmlDataDocument(const XmlDataDocument&) = delete;
    XmlDataDocument& operator=(const XmlDataDocument&) = delete;

    // Loads the data text called name and parses it. NotFound leaves nothing
    // to read and reports nothing (the caller knows what a missing document
    // means); Malformed reports the rules error "XML Parsing: <name> is not
    // well-formed XML (<what>) at offset <n>".
    Result Open(const char* name);

    // Open for a document that must exist: a missing one is also reported,
    // as the warning "XML Parsing: <name> cannot be opened". True when parsed.
    bool Load(const char* name);

    // The first top-level element called name (case included), or null.
    XmlNode* GetRoot(const char* name);

private:
    FileReader m_Reader;
    rapidxml::xml_document<char> m_Document;
};
