#include "rulekeep/network/GameCommandText.h"

#include "rulekeep/log/GameplayReport.h"
#include "vimble/string/Zar.h"

#include <limits>

using Vimble::S32;
using Vimble::S64;
using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The white space that the scanf conversions skip.
bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A sign and digits after white space into number; its magnitude stops
// growing past every 32-bit value, so nothing overflows. False when the text
// does not start with a number.
bool ReadLeadingNumber(const char* text, S64& number)
{
    constexpr S64 Ceiling = S64(1) << 33;
    if (text == nullptr)
        return false;
    while (IsWhiteSpace(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (!IsDigit(*text))
        return false;
    S64 magnitude = 0;
    for (; IsDigit(*text); ++text)
    {
        if (magnitude < Ceiling)
            magnitude = magnitude * 10 + (*text - '0');
    }
    number = negative ? -magnitude : magnitude;
    return true;
}

template <class Integer> GameCommandText::NumberRead ReadInRange(const char* text, Integer& value)
{
    S64 number = 0;
    if (!ReadLeadingNumber(text, number))
        return GameCommandText::Number_Missing;
    if (number < std::numeric_limits<Integer>::min() || number > std::numeric_limits<Integer>::max())
        return GameCommandText::Number_OutOfRange;
    value = static_cast<Integer>(number);
    return GameCommandText::Number_Read;
}

// Characters collected for one string, which is then made at once.
using CharacterBuffer = Vector<char>;

void Append(CharacterBuffer& buffer, const char* text, U32 count)
{
    for (U32 index = 0; index < count; ++index)
        buffer.PushBack(text[index]);
}

VimbleStringA ToText(const CharacterBuffer& buffer)
{
    return buffer.IsEmpty() ? VimbleStringA() : VimbleStringA(buffer.Begin(), buffer.Size());
}

// text without every pair of from, each pair written once as to.
VimbleStringA ReplacePairs(const VimbleStringA& text, const char (&from)[3], char to)
{
    const char* const characters = text.CZar();
    const U32 length = text.Length();
    CharacterBuffer buffer;
    buffer.Reserve(length);
    for (U32 index = 0; index < length; ++index)
    {
        if (index + 1 < length && characters[index] == from[0] && characters[index + 1] == from[1])
        {
            buffer.PushBack(to);
            ++index;
            continue;
        }
        buffer.PushBack(characters[index]);
    }
    return ToText(buffer);
}
} // namespace

namespace GameCommandText
{
VimbleStringA CleanLine(const char* line)
{
    CharacterBuffer buffer;
    for (const char* c = line ? line : ""; *c != '\0'; ++c)
    {
        if (*c != '\n' && *c != '\r')
            buffer.PushBack(*c);
    }
    return ToText(buffer);
}

void SplitFields(const VimbleStringA& cleanLine, Vector<VimbleStringA>& fields, char separator)
{
    fields.Clear();
    const char* const text = cleanLine.CZar();
    U32 start = 0;
    for (U32 index = 0; index <= cleanLine.Length(); ++index)
    {
        if (index == cleanLine.Length() || text[index] == separator)
        {
            fields.PushBack(VimbleStringA(text + start, index - start));
            start = index + 1;
        }
    }
}

VimbleStringA ArgumentText(const VimbleStringA& cleanLine)
{
    const U32 blank = cleanLine.Find(' ', 0);
    return blank == VimbleStringA::NPos ? VimbleStringA() : cleanLine.SubString(blank + 1, cleanLine.Length());
}

VimbleStringA Concatenate(const Vector<VimbleStringA>& parts)
{
    CharacterBuffer buffer;
    for (U32 index = 0; index < parts.Size(); ++index)
        Append(buffer, parts[index].CZar(), parts[index].Length());
    return ToText(buffer);
}

bool Equals(const VimbleStringA& text, const char* other)
{
    return Vimble::Zar::StringCompare(text.CZar(), other) == 0;
}

NumberRead ReadNumber(const char* text, S32& value)
{
    return ReadInRange(text, value);
}

NumberRead ReadNumber(const char* text, U32& value)
{
    return ReadInRange(text, value);
}

bool ReadNumbers(const Vector<VimbleStringA>& fields, U32 first, U32 count, S32* numbers)
{
    if (first > fields.Size() || fields.Size() - first < count)
        return false;
    for (U32 index = 0; index < count; ++index)
    {
        if (ReadNumber(fields[first + index].CZar(), numbers[index]) != Number_Read)
            return false;
    }
    return true;
}

VimbleStringA EscapeToken(const VimbleStringA& value)
{
    // Each '\\' becomes two, each blank "/ ": the two steps touch different
    // characters, so one pass does both.
    const char* const text = value.CZar();
    CharacterBuffer buffer;
    buffer.Reserve(value.Length());
    for (U32 index = 0; index < value.Length(); ++index)
    {
        if (text[index] == '\\')
            Append(buffer, "\\\\", 2);
        else if (text[index] == ' ')
            Append(buffer, "/ ", 2);
        else
            buffer.PushBack(text[index]);
    }
    return ToText(buffer);
}

VimbleStringA UnescapeToken(const VimbleStringA& token)
{
    return ReplacePairs(ReplacePairs(token, "\\\\", '\\'), "/ ", ' ');
}

void RefuseLine(const char* reason, const char* line)
{
    const char* const text = line ? line : "";
    U32 length = 0;
    while (text[length] != '\0' && text[length] != '\n' && text[length] != '\r' && length < LineEchoLength)
        ++length;
    GameplayReport::Warning("Game command refused (%s): %.*s", reason, static_cast<int>(length), text);
}
} // namespace GameCommandText
