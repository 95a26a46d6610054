// Test helper: an XML text parsed in place, as the rules data readers parse
// their documents; the nodes live as long as the object.
#pragma once

#include <rapidxml.hpp>

#include <string>

namespace RulekeepTest
{
class ParsedXml
{
public:
    explicit ParsedXml(const std::string& xml)
        : m_Text(xml)
    {
        m_Document.parse<0>(m_Text.data());
    }
    ParsedXml(const ParsedXml&) = delete;
    ParsedXml& operator=(const ParsedXml&) = delete;

    // The first top-level element.
    rapidxml::xml_node<char>* Root() const { return m_Document.first_node(); }

private:
    std::string m_Text;
    rapidxml::xml_document<char> m_Document;
};
} // namespace RulekeepTest
