// Vimble::DeviceNameParameterParser reads the parameters that follow a device
// name in angle brackets, as in "zlib:<CHUNK,SIZE>disk:name": parameters are
// separated by ',' and a value follows its name after '='. The compressed-file
// devices ask it for "CHUNK", "SIZE" and "SPEED". No data; any thread.
#pragma once

#include "vimble/string/ParameterParser.h"

namespace Vimble
{
class DeviceNameParameterParser : public ParameterParser
{
public:
    // Whether paramName is among the parameters of paramLine, whatever its value.
    bool HasParameter(const char* paramLine, const char* paramName, bool exact) const;
    bool HasParameter(const WChar* paramLine, const WChar* paramName, bool exact) const;

    // '<' and '>'; the delimiters "=" and ",", in that order; no special ones.
    WChar GetStartCharacterW() const override { return u'<'; }
    char GetStartCharacterA() const override { return '<'; }
    WChar GetEndCharacterW() const override { return u'>'; }
    char GetEndCharacterA() const override { return '>'; }
    const WChar* const* GetDelimitersW() const override;
    const char* const* GetDelimitersA() const override;
};
} // namespace Vimble
