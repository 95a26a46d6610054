// Attribute readers of every XML reader of the rules data, over RapidXML
// documents parsed in place: names match exactly, case included; a boolean is
// true only for the exact value "True"; an absent number leaves the caller's
// default. A null node reads as a node without attributes. Used on the host's
// calling thread.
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
} // namespace RapidXMLUtility
