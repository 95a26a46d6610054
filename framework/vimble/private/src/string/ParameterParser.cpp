#include "vimble/string/ParameterParser.h"

#include "vimble/core/Assert.h"
#include "vimble/string/Tokenizer.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
namespace
{
constexpr const char* MissingOverride = "Function must be implemented by a derived class.";

template <class T> struct Syntax
{
    T start;
    T end;
    const T* const* delimiters;
    const T* const* specialDelimiters;
};

template <class T>
bool FindParameter(const Syntax<T>& syntax, const T* paramLine, const T* paramName, T* value, U32 valueSize, bool exact)
{
    VIMBLE_ASSERT(paramLine);
    VIMBLE_ASSERT(paramName);
    // An empty name would match the empty tokens of a list such as "<,A>".
    if (!paramLine || !paramName || *paramName == T(0) || !syntax.delimiters)
        return false;

    const T* begin = paramLine;
    if (syntax.start != T(0))
    {
        const T* const start = Zar::Find(paramLine, syntax.start);
        if (!start)
            return false;
        begin = start + 1;
    }
    const T* end = nullptr;
    if (syntax.end != T(0))
    {
        end = Zar::Find(begin, syntax.end);
        if (!end)
            return false;
    }
    else
    {
        end = begin + Zar::StringLength(begin);
    }

    string::tokenizer<T> parameters(begin, static_cast<S32>(end - begin), syntax.delimiters, true);
    if (syntax.specialDelimiters)
        parameters.SetDelimiters(syntax.specialDelimiters, true);
    if (!parameters.FindToken(paramName, exact))
        return false;
    const T noValue[1] = {T(0)};
    const T* const token = parameters.NextToken();
    Zar::Copy(value, token ? token : noValue, valueSize);
    return true;
}
} // namespace

ParameterParser::~ParameterParser() = default;

bool ParameterParser::GetParameter(const char* paramLine, const char* paramName, char* value, U32 valueSize,
                                   bool exact) const
{
    const Syntax<char> syntax{GetStartCharacterA(), GetEndCharacterA(), GetDelimitersA(), GetSpecialDelimitersA()};
    return FindParameter(syntax, paramLine, paramName, value, valueSize, exact);
}

bool ParameterParser::GetParameter(const WChar* paramLine, const WChar* paramName, WChar* value, U32 valueSize,
                                   bool exact) const
{
    const Syntax<WChar> syntax{GetStartCharacterW(), GetEndCharacterW(), GetDelimitersW(), GetSpecialDelimitersW()};
    return FindParameter(syntax, paramLine, paramName, value, valueSize, exact);
}

WChar ParameterParser::GetStartCharacterW() const
{
    VIMBLE_REPORT(MissingOverride);
    return 0;
}

char ParameterParser::GetStartCharacterA() const
{
    VIMBLE_REPORT(MissingOverride);
    return 0;
}

WChar ParameterParser::GetEndCharacterW() const
{
    VIMBLE_REPORT(MissingOverride);
    return 0;
}

char ParameterParser::GetEndCharacterA() const
{
    VIMBLE_REPORT(MissingOverride);
    return 0;
}

const WChar* const* ParameterParser::GetDelimitersW() const
{
    VIMBLE_REPORT(MissingOverride);
    return nullptr;
}

const char* const* ParameterParser::GetDelimitersA() const
{
    VIMBLE_REPORT(MissingOverride);
    return nullptr;
}

const WChar* const* ParameterParser::GetSpecialDelimitersW() const
{
    return nullptr;
}

const char* const* ParameterParser::GetSpecialDelimitersA() const
{
    return nullptr;
}
} // namespace Vimble
