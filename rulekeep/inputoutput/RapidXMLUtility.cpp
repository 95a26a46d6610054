#include "rulekeep/inputoutput/RapidXMLUtility.h"

#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "vimble/string/Zar.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

using Vimble::S32;
using Vimble::S64;
using Vimble::U32;
using Vimble::U64;

namespace
{
constexpr const char* SourceFile = "inputoutput/rapidxmlutility";

const char* SkipWhiteSpace(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

// Reads an optional sign and decimal digits: false without a digit or beyond
// 2^32 in magnitude.
bool ParseInteger(const char* text, bool& negative, U64& magnitude)
{
    text = SkipWhiteSpace(text);
    negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (*text < '0' || *text > '9')
        return false;
    magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        magnitude = magnitude * 10 + static_cast<U64>(*text - '0');
        if (magnitude > (U64{1} << 32))
            return false;
    }
    return true;
}

bool Convert(const char* text, U32& out)
{
    bool negative = false;
    U64 magnitude = 0;
    if (!ParseInteger(text, negative, magnitude) || magnitude > std::numeric_limits<U32>::max())
        return false;
    out = negative ? static_cast<U32>(0u - static_cast<U32>(magnitude)) : static_cast<U32>(magnitude);
    return true;
}

bool Convert(const char* text, S32& out)
{
    bool negative = false;
    U64 magnitude = 0;
    if (!ParseInteger(text, negative, magnitude))
        return false;
    const S64 value = negative ? -static_cast<S64>(magnitude) : static_cast<S64>(magnitude);
    if (value < std::numeric_limits<S32>::min() || value > std::numeric_limits<S32>::max())
        return false;
    out = static_cast<S32>(value);
    return true;
}

// Decimal notation whatever the process's locale.
bool Convert(const char* text, float& out)
{
    text = SkipWhiteSpace(text);
    if (*text == '+')
        ++text;
    float value = 0.0f;
    const std::from_chars_result result = std::from_chars(text, text + std::strlen(text), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

template <class T> bool Extract(RapidXMLUtility::XmlNode* node, const char* name, T& out)
{
    QUILL_PROFILE_POINT("RapidXMLUtility::ExtractAttribute");
    const char* const value = RapidXMLUtility::GetAttribute(node, name);
    if (!value)
        return false;
    if (Convert(value, out))
        return true;
    QUILL_ERROR(SourceFile, "The attribute %s holds no number of its type: \"%s\"", name, value);
    return false;
}
} // namespace

namespace RapidXMLUtility
{
char* GetAttribute(XmlNode* node, const char* name)
{
    QUILL_PROFILE_POINT("RapidXMLUtility::GetAttribute");
    if (!node || !name)
        return nullptr;
    rapidxml::xml_attribute<char>* const attribute = node->first_attribute(name, 0, true);
    return attribute ? attribute->value() : nullptr;
}

bool CheckAttributeEqual(XmlNode* node, const char* name, const char* value)
{
    QUILL_PROFILE_POINT("RapidXMLUtility::CheckAttributeEqual");
    const char* const attribute = GetAttribute(node, name);
    return attribute && value && std::strcmp(attribute, value) == 0;
}

bool CheckAttributeEqualNoCase(XmlNode* node, const char* name, const char* value)
{
    const char* const attribute = GetAttribute(node, name);
    return attribute && value &&
           Vimble::Zar::StringCompare(attribute, value, Vimble::Zar::CaseInsensitivePolicy{}) == 0;
}

bool ExtractAttribute(XmlNode* node, const char* name, U32& out)
{
    return Extract(node, name, out);
}

bool ExtractAttribute(XmlNode* node, const char* name, S32& out)
{
    return Extract(node, name, out);
}

bool ExtractAttribute(XmlNode* node, const char* name, float& out)
{
    return Extract(node, name, out);
}

void ReportReferenceWithoutRef(const char* kind)
{
    GameplayReport::Warning("XML Parsing: A %s reference has no Ref", kind);
}

void ReportUnknownReference(const char* kind, const char* name)
{
    GameplayReport::Warning("XML Parsing: Unknown %s %s", kind, name);
}
} // namespace RapidXMLUtility
