// The text scanners of the game command lines: splitting a line into its
// blank-separated fields, reading numbers as the line's conversions do
// ("%d", "%u") without ever wrapping, the escapes of generic command tokens,
// and the warning that refuses a line from a peer. Lines come from the other
// side of a duel, so nothing here trusts them. Rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

namespace GameCommandText
{
// What reading a number from the start of a field found.
enum NumberRead : Vimble::S32
{
    Number_Read = 0,
    Number_Missing,    // the field does not start with a number
    Number_OutOfRange, // a number the value's 32 bits cannot hold
};

// Every text here is built in one pass: a line from a peer may be long, and
// the framework's string grows exactly on each append.

// The line without its '\n' and '\r' characters (a null line is empty).
Vimble::VimbleStringA CleanLine(const char* line);
// fields = the clean line cut at every separator (a blank unless told);
// empty fields are kept (two separators in a row, one at an end).
void SplitFields(const Vimble::VimbleStringA& cleanLine, Vector<Vimble::VimbleStringA>& fields,
                 char separator = ' ');
// What follows the first blank of the clean line (its fields after the
// keyword, joined again with single blanks); empty without a blank.
Vimble::VimbleStringA ArgumentText(const Vimble::VimbleStringA& cleanLine);
// The parts one after the other.
Vimble::VimbleStringA Concatenate(const Vector<Vimble::VimbleStringA>& parts);
// text holds exactly the characters of other.
bool Equals(const Vimble::VimbleStringA& text, const char* other);

// "%d" and "%u": white space, an optional sign and at least one digit start
// the text; what follows the digits is ignored ("12x" reads 12). A number
// that value's type cannot hold is out of range (so "%u" does not wrap a
// negative number). value changes only when the number is read.
NumberRead ReadNumber(const char* text, Vimble::S32& value);
NumberRead ReadNumber(const char* text, Vimble::U32& value);
// The count fields from fields[first] on, each "%d", into numbers; false when
// fewer fields are there or one does not read (numbers then partly written).
bool ReadNumbers(const Vector<Vimble::VimbleStringA>& fields, Vimble::U32 first, Vimble::U32 count,
                 Vimble::S32* numbers);

// A generic command token as it travels: every '\' doubled, then every blank
// written "/ ". A '/' of the value is left as it is.
Vimble::VimbleStringA EscapeToken(const Vimble::VimbleStringA& value);
// The other way round: every "\\" becomes '\', then every "/ " a blank.
Vimble::VimbleStringA UnescapeToken(const Vimble::VimbleStringA& token);

// Logs "GameplayWarning: Game command refused (reason): " and the line
// without its line ends, cut at LineEchoLength characters.
constexpr Vimble::U32 LineEchoLength = 256;
void RefuseLine(const char* reason, const char* line);
} // namespace GameCommandText
