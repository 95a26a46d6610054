// Vimble::ParameterParser looks parameters up by name in a parameter line: the
// text between its start and end characters is split at its delimiters, a
// parameter is a token and its value the token after it. Derived classes give
// the syntax (DeviceNameParameterParser: "zlib:<CHUNK,SIZE=1>"). No data: one
// parser may serve any thread.
#pragma once

#include "vimble/core/Types.h"

namespace Vimble
{
class ParameterParser
{
public:
    virtual ~ParameterParser() = 0;

    // True when paramName is among the parameters of paramLine; its value (the
    // token after it, empty when there is none) is then copied into value, cut
    // to valueSize - 1 characters. False when a bracket of the syntax is
    // missing, or for an empty name. A value that equals another parameter's
    // name makes that parameter present too.
    bool GetParameter(const char* paramLine, const char* paramName, char* value, U32 valueSize, bool exact) const;
    bool GetParameter(const WChar* paramLine, const WChar* paramName, WChar* value, U32 valueSize, bool exact) const;

    // The syntax, in wide and narrow form. The parameters lie after the first
    // start character and before the end character that follows it; a zero
    // character means the section starts (or ends) with the line. The base
    // reports the first six as missing and answers zero or null.
    virtual WChar GetStartCharacterW() const;
    virtual char GetStartCharacterA() const;
    virtual WChar GetEndCharacterW() const;
    virtual char GetEndCharacterA() const;
    // Null-terminated lists of delimiter texts.
    virtual const WChar* const* GetDelimitersW() const;
    virtual const char* const* GetDelimitersA() const;
    // Quote-like delimiters (see string::tokenizer); none (null) by default.
    virtual const WChar* const* GetSpecialDelimitersW() const;
    virtual const char* const* GetSpecialDelimitersA() const;
};
} // namespace Vimble
