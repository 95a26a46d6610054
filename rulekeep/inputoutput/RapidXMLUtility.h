// Attribute readers of every XML reader of the rules data, over RapidXML
// documents parsed in place: names match exactly, case included; a boolean is
// true only for the exact value "True"; an absent number leaves the caller's
// default. A null node reads as a node without attributes. Also the reader of
// lists of references by name ("Ref"). Used on the host's calling thread.
#pragma once

#include "vimble/core/Types.h"

#include <rapidxml.hpp>

namespace RapidXMLUtility
{
using XmlNode = rapidxml::xml_node<char>;

// The value of the first attribute called name (empty for an empty value),
// or null when there is none.
char* GetAttribute(XmlNode* node, const char* name);

// The attribute exists and its whole value equals value, case included.
bool CheckAttributeEqual(XmlNode* node, const char* name, const char* value);
// The same without regard to letter case.
bool CheckAttributeEqualNoCase(XmlNode* node, const char* name, const char* value);

// Converts the attribute into out and answers true. Leading white space is
// skipped and reading stops at the first character that does not fit (the
// value 3abc gives 3); on the unsigned type a '-' wraps around (-1 gives
// 4294967295). An absent attribute answers false and leaves out unchanged; so
// does a value without a number or out of the type's range, which is also
// reported as a rules error.
bool ExtractAttribute(XmlNode* node, const char* name, Vimble::U32& out);
bool ExtractAttribute(XmlNode* node, const char* name, Vimble::S32& out);
bool ExtractAttribute(XmlNode* node, const char* name, float& out);

// The warnings of ReadReferences.
void ReportReferenceWithoutRef(const char* kind);
void ReportUnknownReference(const char* kind, const char* name);

// Walks the children called element of list in order and hands the "Ref" of
// each to take, which answers whether it names something known (and keeps
// it). A null list gives true. A child without "Ref" ("XML Parsing: A <kind>
// reference has no Ref") or naming nothing known ("XML Parsing: Unknown
// <kind> <name>") is logged and ends the walk with false.
template <class Take> bool ReadReferences(XmlNode* list, const char* element, const char* kind, Take&& take)
{
    if (!list)
        return true;
    for (XmlNode* child = list->first_node(element, 0, true); child; child = child->next_sibling(element, 0, true))
    {
        const char* const name = GetAttribute(child, "Ref");
        if (!name)
        {
            ReportReferenceWithoutRef(kind);
            return false;
        }
        if (!take(name))
        {
            ReportUnknownReference(kind, name);
            return false;
        }
    }
    return true;
}
} // namespace RapidXMLUtility
