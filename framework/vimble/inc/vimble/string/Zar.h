// Text helpers of namespace Vimble::Zar: length, copy, concatenation,
// comparison, search, wildcard matching, case mapping and character classes
// on zero-terminated narrow (char) and wide (WChar) texts. Every framework
// unit uses them; they hold no state and may be called from any thread.
// Number conversion lives beside them in ZarNumber.h.
//
// Index
//   [Types]       the character types and what policies and transforms are
//   [Classes]     character classes, case mapping, policies and transforms
//   [Copy]        length, copies and concatenation
//   [Compare]     comparisons
//   [Search]      character and substring search
//   [Path]        replace, path and wildcard helpers
//   [Width]       narrow <-> wide copies
#pragma once

#include "vimble/core/Assert.h"
#include "vimble/core/Platform.h"
#include "vimble/core/Types.h"

#include <array>
#include <concepts>
#include <cstring>
#include <type_traits>

namespace Vimble::Zar
{
// ---------------------------------------------------------------------------
// [Types]
// ---------------------------------------------------------------------------

// The character types of framework texts.
template <typename C>
concept TextChar = std::same_as<C, char> || std::same_as<C, WChar>;

// A text character that may be const; searches return a pointer of the same
// constness as the text they were given.
template <typename C>
concept ConstOrMutableTextChar = TextChar<std::remove_const_t<C>>;

template <typename C> using CharOf = std::remove_const_t<C>;

// Decides the order of two characters (neither of them the terminator):
// -1, 0 or 1.
template <typename Policy, typename C>
concept CharacterPolicy = std::is_invocable_r_v<S32, Policy, C, C>;

// Replaces a character in a transformed copy.
template <typename Transform, typename C>
concept CharacterTransform = std::is_invocable_r_v<C, Transform, C>;

namespace Private
{
// Class bits of the 8-bit characters (Latin-1).
enum CharacterClassBit : U8
{
    ClassBinaryDigit = 0x01,
    ClassDecimalDigit = 0x02,
    ClassHexDigit = 0x04,
    ClassLetter = 0x08,
    ClassSpace = 0x10,
    ClassLowerCase = 0x20,
    ClassUpperCase = 0x40,
    ClassPrintable = 0x80,
};

// Class bits, lower-case and upper-case forms of the 8-bit characters.
extern const std::array<U8, 256> g_CharacterClass;
extern const std::array<U8, 256> g_LowerCase;
extern const std::array<U8, 256> g_UpperCase;

inline U8 ClassOf(char c)
{
    return g_CharacterClass[static_cast<U8>(c)];
}

// Wide characters up to 0xFF share the 8-bit tables; the ones above have
// no digit class and take their Unicode letter and printable classes.
inline bool IsLatin1(WChar c)
{
    return c <= 0xFF;
}

template <typename T> S32 Order(T lhs, T rhs)
{
    return (lhs > rhs) - (lhs < rhs);
}

// Narrow characters order as signed 8-bit values, wide ones as unsigned.
inline S32 OrderCharacters(char lhs, char rhs)
{
    return Order(static_cast<S8>(lhs), static_cast<S8>(rhs));
}

inline S32 OrderCharacters(WChar lhs, WChar rhs)
{
    return Order(lhs, rhs);
}

template <TextChar C> C SlashAsBackslash(C c)
{
    return c == C('/') ? C('\\') : c;
}

template <TextChar C> C FoldAsciiUpper(C c)
{
    return (c >= C('A') && c <= C('Z')) ? C(c - C('A') + C('a')) : c;
}

// Number of characters before the terminator, at most limit; never reads
// past text[limit - 1].
template <TextChar C> U32 BoundedLength(const C* text, U32 limit)
{
    U32 length = 0;
    while (length < limit && text[length] != C(0))
        ++length;
    return length;
}
} // namespace Private

// ---------------------------------------------------------------------------
// [Classes]
// ---------------------------------------------------------------------------

inline bool IsDigit(char c)
{
    return (Private::ClassOf(c) & Private::ClassDecimalDigit) != 0;
}

inline bool IsHexDigit(char c)
{
    return (Private::ClassOf(c) & Private::ClassHexDigit) != 0;
}

inline bool IsAlpha(char c)
{
    return (Private::ClassOf(c) & Private::ClassLetter) != 0;
}

inline bool IsPrint(char c)
{
    return (Private::ClassOf(c) & Private::ClassPrintable) != 0;
}

inline char ToLower(char c)
{
    return static_cast<char>(Private::g_LowerCase[static_cast<U8>(c)]);
}

inline char ToUpper(char c)
{
    return static_cast<char>(Private::g_UpperCase[static_cast<U8>(c)]);
}

inline bool IsDigit(WChar c)
{
    return Private::IsLatin1(c) && IsDigit(static_cast<char>(c));
}

inline bool IsHexDigit(WChar c)
{
    return Private::IsLatin1(c) && IsHexDigit(static_cast<char>(c));
}

inline bool IsAlpha(WChar c)
{
    return Private::IsLatin1(c) ? IsAlpha(static_cast<char>(c)) : Platform::UnicodeIsAlpha(c);
}

inline bool IsPrint(WChar c)
{
    return Private::IsLatin1(c) ? IsPrint(static_cast<char>(c)) : Platform::UnicodeIsPrint(c);
}

inline WChar ToLower(WChar c)
{
    if (Private::IsLatin1(c))
        return static_cast<U8>(ToLower(static_cast<char>(c)));
    const U32 lower = Platform::UnicodeToLower(c);
    return lower <= 0xFFFF ? static_cast<WChar>(lower) : c;
}

inline WChar ToUpper(WChar c)
{
    if (Private::IsLatin1(c))
        return static_cast<U8>(ToUpper(static_cast<char>(c)));
    const U32 upper = Platform::UnicodeToUpper(c);
    return upper <= 0xFFFF ? static_cast<WChar>(upper) : c;
}

// Character policies (empty objects passed by value).

// Equal characters match: the default of every comparison and search.
struct ExactPolicy
{
    S32 operator()(char lhs, char rhs) const { return Private::OrderCharacters(lhs, rhs); }
    S32 operator()(WChar lhs, WChar rhs) const { return Private::OrderCharacters(lhs, rhs); }
};

// Characters match when their lower-case forms are equal.
struct CaseInsensitivePolicy
{
    S32 operator()(char lhs, char rhs) const { return Private::OrderCharacters(ToLower(lhs), ToLower(rhs)); }
    S32 operator()(WChar lhs, WChar rhs) const { return Private::OrderCharacters(ToLower(lhs), ToLower(rhs)); }
};

// Device and path names: '/' reads as '\'.
struct PathPolicy
{
    template <TextChar C> S32 operator()(C lhs, C rhs) const
    {
        return Private::OrderCharacters(Private::SlashAsBackslash(lhs), Private::SlashAsBackslash(rhs));
    }
};

// Device and path names ignoring the case of 'A'-'Z': '/' reads as '\'.
struct PathCaseInsensitivePolicy
{
    template <TextChar C> S32 operator()(C lhs, C rhs) const
    {
        return Private::OrderCharacters(Private::SlashAsBackslash(Private::FoldAsciiUpper(lhs)),
                                        Private::SlashAsBackslash(Private::FoldAsciiUpper(rhs)));
    }
};

// Copies characters in upper case.
struct UpperCaseTransform
{
    char operator()(char c) const { return ToUpper(c); }
    WChar operator()(WChar c) const { return ToUpper(c); }
};

// ---------------------------------------------------------------------------
// [Copy]
// ---------------------------------------------------------------------------

// Narrow texts are measured by the C library: a vectorised scan of aligned
// blocks that the sanitizers understand.
inline U32 StringLength(const char* string)
{
    VIMBLE_ASSERT(string);
    return string ? static_cast<U32>(std::strlen(string)) : 0;
}

inline U32 StringLength(const WChar* string)
{
    VIMBLE_ASSERT(string);
    if (!string)
        return 0;
    U32 length = 0;
    while (string[length] != 0)
        ++length;
    return length;
}

// Copies the whole text and its terminator; returns the characters copied.
// The target must hold them.
template <TextChar C> U32 StringCopy(C* target, const C* source)
{
    VIMBLE_ASSERT(target);
    VIMBLE_ASSERT(source);
    if (!target || !source)
    {
        if (target)
            target[0] = C(0);
        return 0;
    }
    U32 count = 0;
    while ((target[count] = source[count]) != C(0))
        ++count;
    return count;
}

// Copies at most min(maxCount, bufferSize - 1) characters and always
// terminates inside the buffer; returns the characters copied.
template <TextChar C> U32 StringCopy(C* target, const C* source, U32 maxCount, U32 bufferSize)
{
    VIMBLE_ASSERT(target);
    VIMBLE_ASSERT(source);
    VIMBLE_ASSERT(bufferSize != 0);
    if (!target || bufferSize == 0)
        return 0;
    U32 count = 0;
    if (source)
    {
        const U32 limit = maxCount < bufferSize - 1 ? maxCount : bufferSize - 1;
        while (count < limit && source[count] != C(0))
        {
            target[count] = source[count];
            ++count;
        }
    }
    target[count] = C(0);
    return count;
}

// Copies at most bufferSize - 1 characters and always terminates.
template <TextChar C> U32 Copy(C* target, const C* source, U32 bufferSize)
{
    VIMBLE_ASSERT(target);
    VIMBLE_ASSERT(source);
    if (!target || !source)
    {
        if (target && bufferSize != 0)
            target[0] = C(0);
        return 0;
    }
    return StringCopy(target, source, bufferSize, bufferSize);
}

// Appends source after the target's text; returns the characters appended.
// The target must hold them.
template <TextChar C> U32 Concat(C* target, const C* source)
{
    VIMBLE_ASSERT(target);
    VIMBLE_ASSERT(source);
    if (!target || !source)
        return 0;
    return StringCopy(target + StringLength(target), source);
}

// Appends at most maxCount characters of source into the room the buffer has
// left after the target's text, and terminates; returns the characters
// appended. A target not terminated inside its buffer is reported and cut
// to bufferSize - 1 characters.
template <TextChar C> U32 Concat(C* target, const C* source, U32 maxCount, U32 bufferSize)
{
    VIMBLE_ASSERT(target);
    VIMBLE_ASSERT(source);
    if (!target || !source || bufferSize == 0)
        return 0;
    const U32 length = Private::BoundedLength(target, bufferSize);
    VIMBLE_ASSERT_MSG(length < bufferSize, "Target text is not terminated inside its buffer");
    if (length == bufferSize)
    {
        target[bufferSize - 1] = C(0);
        return 0;
    }
    return StringCopy(target + length, source, maxCount, bufferSize - length);
}

// Appends as much of source as the buffer holds, and terminates; returns the
// characters appended.
template <TextChar C> U32 Concat(C* target, const C* source, U32 bufferSize)
{
    VIMBLE_ASSERT(target);
    VIMBLE_ASSERT(source);
    if (!target || !source)
        return 0;
    return Concat(target, source, bufferSize, bufferSize);
}

// Copies source1, then appends as much of source2 as the buffer holds;
// returns the length of the result.
template <TextChar C> U32 Concat(C* target, const C* source1, const C* source2, U32 bufferSize)
{
    VIMBLE_ASSERT(target);
    VIMBLE_ASSERT(source1);
    VIMBLE_ASSERT(source2);
    if (!target || !source1 || !source2 || bufferSize == 0)
        return 0;
    const U32 length = Copy(target, source1, bufferSize);
    return length + StringCopy(target + length, source2, bufferSize, bufferSize - length);
}

// Copies the whole text through transform and terminates; returns the
// characters copied. Target and source may be the same text.
template <TextChar C, CharacterTransform<C> Transform>
U32 CopyTransformed(C* target, const C* source, Transform transform)
{
    VIMBLE_ASSERT(target);
    VIMBLE_ASSERT(source);
    if (!target || !source)
        return 0;
    U32 count = 0;
    for (; source[count] != C(0); ++count)
        target[count] = transform(source[count]);
    target[count] = C(0);
    return count;
}

// Copies at most count characters through transform; terminates only when
// source ended first, so a copy of exactly count characters is not
// terminated. Returns the characters copied.
template <TextChar C, CharacterTransform<C> Transform>
U32 CopyTransformedN(C* target, const C* source, U32 count, Transform transform)
{
    VIMBLE_ASSERT(target);
    VIMBLE_ASSERT(source);
    if (!target || !source)
        return 0;
    U32 copied = 0;
    for (; copied < count && source[copied] != C(0); ++copied)
        target[copied] = transform(source[copied]);
    if (copied < count)
        target[copied] = C(0);
    return copied;
}

// Turns the text into upper case in place.
template <TextChar C> C* MakeUpper(C* text)
{
    VIMBLE_ASSERT(text);
    if (text)
        CopyTransformed(text, text, UpperCaseTransform{});
    return text;
}

// ---------------------------------------------------------------------------
// [Compare]
// ---------------------------------------------------------------------------

// Compares two texts through policy: -1, 0 or 1. A text that ends first
// orders before the one that continues it. A null text counts as empty.
template <TextChar C, CharacterPolicy<C> Policy = ExactPolicy>
S32 StringCompare(const C* lhs, const C* rhs, Policy policy = {})
{
    VIMBLE_ASSERT(lhs);
    VIMBLE_ASSERT(rhs);
    const C empty[1] = {C(0)};
    lhs = lhs ? lhs : empty;
    rhs = rhs ? rhs : empty;
    for (;; ++lhs, ++rhs)
    {
        if (*lhs == C(0) || *rhs == C(0))
            return Private::Order(*lhs != C(0), *rhs != C(0));
        const S32 order = policy(*lhs, *rhs);
        if (order != 0)
            return order;
    }
}

// The same over at most count characters.
template <TextChar C, CharacterPolicy<C> Policy = ExactPolicy>
S32 StringCompareN(const C* lhs, const C* rhs, U32 count, Policy policy = {})
{
    VIMBLE_ASSERT(lhs);
    VIMBLE_ASSERT(rhs);
    const C empty[1] = {C(0)};
    lhs = lhs ? lhs : empty;
    rhs = rhs ? rhs : empty;
    for (; count != 0; --count, ++lhs, ++rhs)
    {
        if (*lhs == C(0) || *rhs == C(0))
            return Private::Order(*lhs != C(0), *rhs != C(0));
        const S32 order = policy(*lhs, *rhs);
        if (order != 0)
            return order;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// [Search]
// ---------------------------------------------------------------------------

// First occurrence of character, or null. The narrow form finds the
// terminator when asked for the zero character; the wide form answers null.
template <ConstOrMutableTextChar C> C* Find(C* source, CharOf<C> character)
{
    VIMBLE_ASSERT(source);
    if (!source)
        return nullptr;
    if constexpr (std::same_as<CharOf<C>, char>)
    {
        return std::strchr(source, character);
    }
    else
    {
        for (; *source != 0; ++source)
        {
            if (*source == character)
                return source;
        }
        return nullptr;
    }
}

// First occurrence of character among the first count characters, or null.
template <ConstOrMutableTextChar C> C* FindN(C* source, CharOf<C> character, U32 count)
{
    VIMBLE_ASSERT(source);
    if (!source)
        return nullptr;
    for (; count != 0 && *source != 0; --count, ++source)
    {
        if (*source == character)
            return source;
    }
    return nullptr;
}

// Last position from end down to begin (both included) whose character
// matches through policy, or null.
template <ConstOrMutableTextChar C, CharacterPolicy<CharOf<C>> Policy = ExactPolicy>
C* ReverseFind(C* begin, C* end, CharOf<C> character, Policy policy = {})
{
    VIMBLE_ASSERT(begin);
    VIMBLE_ASSERT(end);
    if (!begin || !end || end < begin)
        return nullptr;
    for (C* position = end;; --position)
    {
        if (policy(*position, character) == 0)
            return position;
        if (position == begin)
            return nullptr;
    }
}

// Last occurrence of character in the whole text, or null.
template <ConstOrMutableTextChar C, CharacterPolicy<CharOf<C>> Policy = ExactPolicy>
C* ReverseFind(C* text, CharOf<C> character, Policy policy = {})
{
    VIMBLE_ASSERT(text);
    if (!text || *text == 0)
        return nullptr;
    return ReverseFind(text, text + StringLength(text) - 1, character, policy);
}

// First position where the whole substring matches through policy, or null;
// an empty substring matches at the start.
template <ConstOrMutableTextChar C, CharacterPolicy<CharOf<C>> Policy = ExactPolicy>
C* Find(C* string, const CharOf<C>* substring, Policy policy = {})
{
    VIMBLE_ASSERT(string);
    VIMBLE_ASSERT(substring);
    if (!string || !substring)
        return nullptr;
    for (;; ++string)
    {
        U32 matched = 0;
        while (substring[matched] != 0 && string[matched] != 0 && policy(string[matched], substring[matched]) == 0)
            ++matched;
        if (substring[matched] == 0)
            return string;
        if (string[matched] == 0)
            return nullptr;
    }
}

// ---------------------------------------------------------------------------
// [Path]
// ---------------------------------------------------------------------------

// Replaces every from character by to, in place.
template <TextChar C> C* Replace(C* text, std::type_identity_t<C> from, std::type_identity_t<C> to)
{
    VIMBLE_ASSERT(text);
    if (!text)
        return nullptr;
    for (C* position = text; *position != C(0); ++position)
    {
        if (*position == from)
            *position = to;
    }
    return text;
}

// The part of a path after its last '\' or '/'.
template <ConstOrMutableTextChar C> C* SkipPath(C* text)
{
    VIMBLE_ASSERT(text);
    if (!text)
        return nullptr;
    C* name = text;
    for (; *text != 0; ++text)
    {
        if (*text == '\\' || *text == '/')
            name = text + 1;
    }
    return name;
}

// Matches text against a pattern where '*' stands for any run of characters
// (also none) and '?' for any one character. Other characters match exactly,
// or through the lower-case mapping when caseSensitive is false.
template <TextChar C> bool WildcardMatch(const C* pattern, const C* text, bool caseSensitive)
{
    VIMBLE_ASSERT(pattern);
    VIMBLE_ASSERT(text);
    if (!pattern || !text)
        return false;
    const auto matches = [caseSensitive](C patternChar, C textChar)
    {
        return patternChar == C('?') || patternChar == textChar ||
               (!caseSensitive && ToLower(patternChar) == ToLower(textChar));
    };

    while (*text != C(0) && *pattern != C('*'))
    {
        if (!matches(*pattern, *text))
            return false;
        ++pattern;
        ++text;
    }

    // Past the first '*': on a mismatch, let the last '*' swallow one more
    // character and try again from just after it.
    const C* restartPattern = pattern;
    const C* restartText = text;
    while (*text != C(0))
    {
        if (*pattern == C('*'))
        {
            if (*++pattern == C(0))
                return true;
            restartPattern = pattern;
            restartText = text + 1;
        }
        else if (*pattern != C(0) && matches(*pattern, *text))
        {
            ++pattern;
            ++text;
        }
        else
        {
            pattern = restartPattern;
            text = restartText++;
        }
    }
    while (*pattern == C('*'))
        ++pattern;
    return *pattern == C(0);
}

// ---------------------------------------------------------------------------
// [Width]
// ---------------------------------------------------------------------------

namespace Private
{
// Copies at most count characters through their low 8 bits and terminates.
template <TextChar To, TextChar From> U32 CopyLatin1(To* target, const From* source, U32 count)
{
    VIMBLE_ASSERT(target);
    VIMBLE_ASSERT(source);
    if (!target)
        return 0;
    U32 copied = 0;
    for (; source && copied < count && source[copied] != 0; ++copied)
        target[copied] = static_cast<To>(static_cast<U8>(source[copied]));
    target[copied] = To(0);
    return copied;
}
} // namespace Private

// Copies at most count characters keeping the low 8 bits of each, and
// terminates; the target holds count + 1 characters. Returns the count copied.
inline U32 WideToNarrowCopy(char* target, const WChar* source, U32 count)
{
    return Private::CopyLatin1(target, source, count);
}

// Copies at most count characters, each byte widened to the character of the
// same code (0xE9 gives U+00E9), and terminates; the target holds count + 1
// characters. Returns the count copied.
inline U32 NarrowToWideCopy(WChar* target, const char* source, U32 count)
{
    return Private::CopyLatin1(target, source, count);
}
} // namespace Vimble::Zar
