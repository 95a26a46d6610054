#include "vimble/string/DeviceNameParameterParser.h"

namespace Vimble
{
namespace
{
const WChar* const g_WideDelimiters[] = {u"=", u",", nullptr};
const char* const g_NarrowDelimiters[] = {"=", ",", nullptr};
} // namespace

bool DeviceNameParameterParser::HasParameter(const char* paramLine, const char* paramName, bool exact) const
{
    char value[1];
    return GetParameter(paramLine, paramName, value, 1, exact);
}

bool DeviceNameParameterParser::HasParameter(const WChar* paramLine, const WChar* paramName, bool exact) const
{
    WChar value[1];
    return GetParameter(paramLine, paramName, value, 1, exact);
}

const WChar* const* DeviceNameParameterParser::GetDelimitersW() const
{
    return g_WideDelimiters;
}

const char* const* DeviceNameParameterParser::GetDelimitersA() const
{
    return g_NarrowDelimiters;
}
} // namespace Vimble
